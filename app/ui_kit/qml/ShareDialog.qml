import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The text to share (with its link) and a copy button that puts it on the clipboard and says so.
// Also offers an address no application opened, for copying into a browser. Escape or a tap
// beside it closes it.
UI.DialogScaffold {
    id: root

    // What is copied: the text with its link.
    property string text: ""
    // A line above the text, saying what to do with it.
    property string hint: ""
    readonly property string copyLabel: root.tr("Copy", "کپی")

    // Bound to the language's code, so that the texts follow a change of language.
    function tr(en, fa) { return Localization.code === "en" ? en : fa }
    function copy() {
        textView.selectAll()
        textView.copy()
        textView.deselect()
        SnackBar.show(root.tr("Copied to the clipboard.", "در حافظه کپی شد."), SnackType.Success)
    }

    objectName: "shareDialog"
    title: root.tr("Share", "اشتراک‌گذاری")
    icon: "assets/icons/regular/paper-plane-tilt.svg"
    maxWidth: 400
    maxHeight: 360

    onOpened: copyButton.forceActiveFocus()

    QQ.Column {
        anchors.fill: parent
        spacing: 12

        UI.Text {
            width: parent.width
            visible: root.hint !== ""
            text: root.hint
            type: TextType.CaptionMd
            color: Theme.outlineMedium
            wrapMode: QQ.Text.Wrap
        }
        UI.Card {
            width: parent.width
            height: parent.height - y - buttons.height - 12
            color: Theme.surface
            borderRadius: 8
            padding: 8
            QQC2.ScrollView {
                anchors.fill: parent
                clip: true
                QQ.TextEdit {
                    id: textView
                    objectName: "shareText"
                    width: parent ? parent.width : 0
                    text: root.text
                    readOnly: true
                    selectByMouse: true
                    wrapMode: QQ.TextEdit.Wrap
                    color: Theme.onSurface
                    font.family: Localization.fontFamily
                    font.pixelSize: 14
                    activeFocusOnTab: false
                }
            }
        }
        QQ.Row {
            id: buttons
            width: parent.width
            spacing: 8
            UI.Button {
                id: copyButton
                objectName: "shareCopyButton"
                width: (parent.width - 8) / 2
                text: root.copyLabel
                size: ButtonSize.Md
                action: () => root.copy()
            }
            UI.OutlinedButton {
                objectName: "shareCloseButton"
                width: (parent.width - 8) / 2
                text: root.tr("Close", "بستن")
                size: ButtonSize.Md
                action: () => root.pop(undefined)
            }
        }
    }
}
