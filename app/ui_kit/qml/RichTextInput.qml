import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The multi-line form of the text field. Persian digits typed into it arrive as ASCII digits.
QQ.Item {
    id: root

    property string title: ""
    property string hintText: ""
    property string errorText: ""
    property bool isRequired: false
    property bool disabled: false
    property real inputHeight: 120
    property int textAlign: QQ.TextEdit.AlignLeft
    property alias text: area.text
    readonly property bool focused: area.activeFocus
    readonly property QQC2.TextArea field: area

    implicitWidth: 320
    implicitHeight: (title !== "" ? titleRow.height + 8 : 0) + card.height + (errorText !== "" ? errorLine.height + 4 : 0)
    opacity: disabled ? 0.6 : 1
    enabled: !disabled

    QQ.TapHandler { onTapped: area.forceActiveFocus() }

    QQ.Row {
        id: titleRow
        visible: root.title !== ""
        spacing: 4
        height: visible ? titleText.implicitHeight : 0
        UI.Text {
            visible: root.isRequired
            text: "*"
            color: "#ED2E2E"
            font.pixelSize: 10
            anchors.verticalCenter: parent.verticalCenter
        }
        UI.Text {
            id: titleText
            text: root.title
            size: TextSize.S16
            weight: TextWeight.Bold
            color: root.focused ? Theme.primary.color : Theme.onBackground
        }
    }

    QQ.Rectangle {
        id: card
        anchors.top: titleRow.bottom
        anchors.topMargin: root.title !== "" ? 8 : 0
        width: parent.width
        height: Math.max(root.inputHeight, area.implicitHeight + 16)
        radius: 8
        color: Theme.surfaceHigh
        border.width: 1
        border.color: root.errorText !== "" ? "#ED2E2E" : root.focused ? Theme.primary.color : "transparent"

        QQC2.TextArea {
            id: area
            objectName: "field"
            property string lastText: ""
            anchors.fill: parent
            anchors.margins: 8
            background: null
            padding: 0
            wrapMode: QQ.TextEdit.Wrap
            horizontalAlignment: root.textAlign
            placeholderText: root.hintText
            placeholderTextColor: Theme.outlineMedium
            color: "#0C0C0C"
            font.family: Localization.fontFamily
            font.pixelSize: 16
            QQ.Accessible.name: root.title !== "" ? root.title : root.hintText
            onTextChanged: {
                if (!activeFocus) {
                    lastText = text
                    return
                }
                const t = Formatter.filter("digits", lastText, text)
                if (t !== text) {
                    // The caret keeps its place relative to the end of the edit.
                    const pos = cursorPosition + t.length - text.length
                    text = t
                    cursorPosition = Math.max(0, Math.min(pos, t.length))
                }
                lastText = t
            }
        }
        UI.FocusRing { focused: area.activeFocus }
    }

    UI.Text {
        id: errorLine
        visible: root.errorText !== ""
        anchors.top: card.bottom
        anchors.topMargin: 4
        text: root.errorText
        size: TextSize.S12
        color: Theme.error.color
    }
}
