import QtQuick
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.Platform
import Nivaro.UiKit as UI

// Announces a newer published version. A forced update cannot be closed: no "Later", and
// neither the barrier nor Escape closes it.
UI.Dialog {
    id: root
    accessibleName: root.tr("New Version (" + root.latestVersion + ") Released!", "نسخه جدید (" + root.latestVersion + ") منتشر شد!")

    property bool isForce: false
    property string latestVersion
    property string winUrl
    signal developerPanelRequested

    function tr(en, fa) {
        return Localization.code === "en" ? en : (Localization.code === "fa" ? fa : "requested language not available!")
    }

    objectName: "updateDialog"
    color: Theme.surface
    radius: 16
    maxWidth: 500
    maxHeight: 200
    barrierDismissible: false
    closePolicy: root.isForce ? QQC2.Popup.NoAutoClose : QQC2.Popup.CloseOnEscape

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        UI.Tomb {
            width: parent.width
            height: title.implicitHeight
            onAction: root.developerPanelRequested()
            UI.Text {
                id: title
                width: parent.width
                wrapMode: Text.WordWrap
                size: TextSize.S16
                weight: TextWeight.Bold
                color: Theme.primary.color
                text: root.tr("New Version (" + root.latestVersion + ") Released!",
                              "نسخه جدید (" + root.latestVersion + ") منتشر شد!")
            }
        }
        UI.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            size: TextSize.S14
            weight: TextWeight.Medium
            text: root.isForce
                  ? root.tr("To use the new Features of the Application, you must Download the new Version.",
                            "برای استفاده از امکانات جدید اپلیکیشن، باید نسخه جدید رو دانلود کنی.")
                  : root.tr("To use the new Features of the Application, Download the new Version.",
                            "برای استفاده از امکانات جدید اپلیکیشن، نسخه جدید رو دانلود کن.")
        }
        Row {
            width: parent.width
            spacing: 0
            UI.Button {
                objectName: "updateNow"
                width: root.isForce ? parent.width : parent.width * 0.7
                buttonColor: ButtonColor.Secondary
                text: root.tr("Update Now", "الان بروزرسانی کن")
                // Opens the download page; the dialog stays.
                action: () => PlatformDialogs.launchUrl(root.winUrl)
            }
            UI.TextButton {
                objectName: "later"
                visible: !root.isForce
                width: parent.width * 0.3
                text: root.tr("Later", "بعدا")
                action: () => root.pop()
            }
        }
    }
}
