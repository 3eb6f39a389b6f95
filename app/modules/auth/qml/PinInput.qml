pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// The five-cell field of the one-time code, always laid out left to right. Digits only; the
// completion fires as soon as the fifth digit is entered.
QQ.Item {
    id: root

    // The code (the caller's controller): bind it and take edits from `edited`.
    property string text: ""
    property bool readOnly: false
    property bool autofocus: true
    readonly property int length: 5
    readonly property bool focused: input.activeFocus

    // A user edit, already filtered.
    signal edited(string text)
    // The fifth digit has just been entered.
    signal codeCompleted(string code)

    function focusField() { input.forceActiveFocus() }

    implicitWidth: cells.width
    implicitHeight: 64
    QQ.LayoutMirroring.enabled: false
    QQ.LayoutMirroring.childrenInherit: true

    onTextChanged: if (input.text !== root.text) input.text = root.text
    QQ.Component.onCompleted: {
        input.text = root.text
        input.lastText = root.text
    }
    // Once the page that holds the field is on screen.
    QQ.Timer {
        interval: 0
        running: root.autofocus && !root.readOnly
        onTriggered: root.focusField()
    }

    QQ.TextInput {
        id: input
        objectName: "pinField"
        property string lastText: ""
        // Takes the keys; the cells draw what it holds.
        anchors.fill: cells
        opacity: 0
        readOnly: root.readOnly
        // A bare text input leaves the Tab chain once left; the code field stays in it.
        activeFocusOnTab: !root.readOnly
        cursorVisible: false
        inputMethodHints: Qt.ImhDigitsOnly
        QQ.Accessible.role: QQ.Accessible.EditableText
        QQ.Accessible.name: "کد یکبار مصرف"
        onTextChanged: {
            // Persian digits count as digits; everything else is refused.
            const filtered = Formatter.filter("number:" + root.length, lastText, Formatter.filter("digits", lastText, text))
            if (filtered !== text) {
                text = filtered
                return // the change above runs this handler again
            }
            const before = lastText
            lastText = text
            if (text === root.text)
                return
            root.edited(text)
            if (text.length === root.length && before.length < root.length)
                root.codeCompleted(text)
        }
    }

    QQ.Row {
        id: cells
        // Narrow windows close the gaps first.
        spacing: Math.max(4, Math.min(12, (root.width - 5 * 64) / 4))
        anchors.horizontalCenter: parent.horizontalCenter

        QQ.Repeater {
            model: root.length
            delegate: QQ.Rectangle {
                id: cell
                required property int index
                readonly property string digit: index < input.text.length ? input.text.charAt(index) : ""
                readonly property bool isNext: root.focused && index === Math.min(input.text.length, root.length - 1)
                                               && input.text.length < root.length
                objectName: "pinCell" + index
                width: 64
                height: 64
                radius: 16
                color: "#F9F9F9"
                border.width: root.readOnly ? 2 : cell.isNext ? 2.5 : 1
                border.color: root.readOnly ? "#ADADAD"
                              : cell.digit !== "" || cell.isNext ? Theme.primary.color : "#909090"

                UI.Text {
                    id: digitText
                    anchors.centerIn: parent
                    text: cell.digit
                    size: TextSize.S18
                    weight: TextWeight.Bold
                    textFont: TextFont.Outfit
                    color: "#0C0C0C"
                    onTextChanged: if (digitText.text !== "") grow.restart()
                    QQ.NumberAnimation on scale {
                        id: grow
                        running: false
                        from: 0.4
                        to: 1
                        duration: 180
                    }
                }
                QQ.Rectangle {
                    objectName: "pinCursor"
                    visible: cell.isNext && !root.readOnly
                    anchors.centerIn: parent
                    width: 2
                    height: 24
                    color: Theme.primary.color
                    opacity: cursorBeat.high ? 1 : 0
                    UI.Pulse { id: cursorBeat; interval: 500; running: cell.isNext }
                }
                QQ.TapHandler {
                    enabled: !root.readOnly
                    onTapped: input.forceActiveFocus()
                }
            }
        }
    }
}
