import QtQuick
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// Offered when start-up could not reach the service: try again, or leave.
UI.Dialog {
    id: root
    accessibleName: root.tr("Internet Connection Error", "مشکل اتصال اینترنت")

    signal developerPanelRequested

    function tr(en, fa) {
        return Localization.code === "en" ? en : (Localization.code === "fa" ? fa : "requested language not available!")
    }

    objectName: "networkDialog"
    color: Theme.surface
    radius: 16
    maxWidth: 400
    maxHeight: 180
    barrierDismissible: false
    closePolicy: QQC2.Popup.NoAutoClose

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
                size: TextSize.S18
                weight: TextWeight.Bold
                color: Theme.primary.color
                text: root.tr("Internet Connection Error", "مشکل اتصال اینترنت")
            }
        }
        UI.Text {
            width: parent.width
            wrapMode: Text.WordWrap
            size: TextSize.S14
            weight: TextWeight.Bold
            text: root.tr("Please Check Network Connection.", "لطفا اتصال دستگاه با شبکه را بررسی نمایید.")
        }
        Row {
            width: parent.width
            UI.TextButton {
                objectName: "exit"
                width: parent.width / 3
                text: root.tr("Exit", "خروج")
                action: () => WindowFrame.close()
            }
            UI.Button {
                objectName: "tryAgain"
                width: parent.width * 2 / 3
                buttonColor: ButtonColor.Secondary
                text: root.tr("Try Again", "تلاش مجدد")
                // Closes first; whoever opened the dialog then runs the retry.
                action: () => root.pop("retry")
            }
        }
    }
}
