import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.UiKit as UI

// The sign-in screen's field: an icon and the text on a light card whose border shows the focus
// and errors, an optional eye that hides the content, and the error line below. Persian digits
// become ASCII first; then the caller's filters (names of Formatter filters) run in order.
QQ.Item {
    id: root

    property string icon: ""
    property string hintText: ""
    property string errorText: ""
    property bool disabled: false
    // Shown, not editable.
    property bool readOnly: false
    property bool obscurable: false
    property bool obscured: obscurable
    property int textAlign: QQ.TextInput.AlignLeft
    // The text (the caller's controller): bind it and take edits from `edited`.
    property string text: ""
    property int keyboardType: Qt.ImhNone
    property var inputFormatters: []
    readonly property bool focused: field.activeFocus
    readonly property QQC2.TextField field: field

    signal edited(string text)
    signal submitted(string text)

    function focusField() { field.forceActiveFocus() }

    implicitWidth: 320
    implicitHeight: card.height + (errorText !== "" ? errorLine.height + 4 : 0)
    opacity: disabled ? 0.6 : 1
    enabled: !disabled

    onTextChanged: if (field.text !== root.text) field.text = root.text
    QQ.Component.onCompleted: {
        field.text = root.text
        field.lastText = root.text
    }

    QQ.Rectangle {
        id: card
        objectName: "authCard"
        width: parent.width
        height: 48
        radius: 8
        color: "#FDFDFD"
        border.color: root.errorText !== "" ? "#ED2E2E" : root.focused ? Theme.primary.color : "transparent"
        border.width: root.focused ? 2 : 1

        UI.Icon {
            id: leading
            visible: root.icon !== ""
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            iconSize: 24
            source: UiKitStyle.tint(root.focused ? Theme.primary.color : Theme.outlineMedium, root.icon)
        }
        QQC2.TextField {
            id: field
            objectName: "authField"
            property string lastText: ""
            anchors.left: leading.visible ? leading.right : parent.left
            anchors.leftMargin: 10
            anchors.right: eye.visible ? eye.left : parent.right
            anchors.rightMargin: 10
            height: card.height
            background: null
            padding: 0
            verticalAlignment: QQ.TextInput.AlignVCenter
            horizontalAlignment: root.textAlign
            placeholderText: root.hintText
            placeholderTextColor: Theme.outlineMedium
            color: "#0C0C0C"
            font.family: Localization.fontFamily
            font.pixelSize: 16
            inputMethodHints: root.keyboardType
            echoMode: root.obscurable && root.obscured ? QQ.TextInput.Password : QQ.TextInput.Normal
            passwordCharacter: "•"
            selectByMouse: true
            readOnly: root.readOnly
            QQ.Accessible.name: root.hintText
            onTextChanged: {
                let t = text
                const names = ["digits"].concat(root.inputFormatters)
                for (let i = 0; i < names.length; ++i)
                    t = Formatter.filter(names[i], lastText, t)
                if (t !== text) {
                    const pos = cursorPosition + t.length - text.length
                    text = t
                    cursorPosition = Math.max(0, Math.min(pos, t.length))
                    return // the change above runs this handler again
                }
                lastText = t
                if (t !== root.text)
                    root.edited(t)
            }
            onAccepted: root.submitted(text)
        }
        UI.Inkwell {
            id: eye
            objectName: "eyeButton"
            visible: root.obscurable
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 16
            color: "transparent"
            accessibleName: root.obscured ? "نمایش" : "پنهان کردن"
            onTapped: root.obscured = !root.obscured
            UI.Icon {
                anchors.centerIn: parent
                iconSize: 22
                source: UiKitStyle.tint(root.obscured ? "#0C0C0C" : Theme.outlineMedium, "assets/icons/regular/eye.svg")
            }
        }
    }

    UI.Text {
        id: errorLine
        objectName: "errorText"
        visible: root.errorText !== ""
        anchors.top: card.bottom
        anchors.topMargin: 4
        text: root.errorText
        size: TextSize.S12
        color: "#ED2E2E"
    }
}
