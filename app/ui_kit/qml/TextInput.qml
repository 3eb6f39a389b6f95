import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The single-line text field with its title, icons, trailing text and error line. Persian digits
// become ASCII first; then the caller's filters (names of Formatter filters) run in order.
QQ.Item {
    id: root

    required property string title
    property string hintText: ""
    property string trailingText: ""
    property QQ.Item trailingWidget: null
    property string trailingIcon: ""
    property string leadingIcon: ""
    property string errorText: ""
    property bool isRequired: false
    property bool autofocus: false
    property bool disabled: false
    property int textAlign: QQ.TextInput.AlignLeft
    // The text (the caller's controller): bind and write it like a field's text.
    property alias text: field.text
    property int keyboardType: Qt.ImhNone
    property var inputFormatters: []
    readonly property bool focused: field.activeFocus
    readonly property QQC2.TextField field: field

    signal submitted(string text)

    implicitWidth: 320
    implicitHeight: titleRow.height + 8 + card.height + (errorText !== "" ? errorLine.height + 4 : 0)
    opacity: disabled ? 0.6 : 1
    enabled: !disabled

    QQ.Component.onCompleted: {
        field.lastText = field.text
        if (autofocus)
            field.forceActiveFocus()
    }

    // Tapping anywhere on the control focuses the field.
    QQ.TapHandler { onTapped: field.forceActiveFocus() }

    QQ.Row {
        id: titleRow
        spacing: 4
        height: titleText.implicitHeight
        UI.Text {
            objectName: "requiredMarker"
            visible: root.isRequired
            text: "*"
            color: "#ED2E2E"
            font.pixelSize: 10
            anchors.verticalCenter: parent.verticalCenter
        }
        UI.Text {
            id: titleText
            objectName: "title"
            text: root.title
            size: TextSize.S16
            weight: TextWeight.Bold
            color: root.focused ? Theme.primary.color : Theme.onBackground
        }
    }

    QQ.Rectangle {
        id: card
        objectName: "fieldCard"
        anchors.top: titleRow.bottom
        anchors.topMargin: 8
        width: parent.width
        height: 48
        radius: 8
        color: Theme.surfaceHigh
        border.color: root.errorText !== "" ? "#ED2E2E" : root.focused ? Theme.primary.color : "transparent"
        border.width: root.focused ? 2 : 1

        QQ.Row {
            anchors.fill: parent
            // From the start side: the application mirrors the whole tree in Persian, which turns
            // this row around (a right-to-left direction here would be turned back).
            layoutDirection: Qt.LeftToRight

            QQ.Item { width: root.leadingIcon !== "" ? 10 : 0; height: 1 }
            UI.Icon {
                visible: root.leadingIcon !== ""
                iconSize: 22
                anchors.verticalCenter: parent.verticalCenter
                source: UiKitStyle.tint(root.focused ? Theme.primary.color : Theme.outlineLight, root.leadingIcon)
            }
            QQ.Item { width: 10; height: 1 }
            QQC2.TextField {
                id: field
                objectName: "field"
                property string lastText: ""
                width: card.width - (root.leadingIcon !== "" ? 32 : 0) - 10 - trailing.width - (root.trailingWidget ? root.trailingWidget.width + 8 : 0)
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
                font.weight: 400
                inputMethodHints: root.keyboardType
                selectByMouse: true
                QQ.Accessible.name: root.title
                // Every change made while the field has the focus is the user's edit (typing,
                // pasting, input methods); programmatic text set from outside is taken as it is.
                onTextChanged: {
                    if (!activeFocus) {
                        lastText = text
                        return
                    }
                    let t = text
                    const names = ["digits"].concat(root.inputFormatters)
                    for (let i = 0; i < names.length; ++i)
                        t = Formatter.filter(names[i], lastText, t)
                    if (t !== text) {
                        // The caret keeps its place relative to the end of the edit.
                        const pos = cursorPosition + t.length - text.length
                        text = t
                        cursorPosition = Math.max(0, Math.min(pos, t.length))
                    }
                    lastText = t
                }
                onAccepted: root.submitted(text)
            }
            QQ.Row {
                id: trailing
                height: card.height
                UI.Text {
                    visible: root.trailingText !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.trailingText
                    size: TextSize.S12
                    weight: TextWeight.Bold
                }
                UI.Icon {
                    visible: root.trailingIcon !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    iconSize: 24
                    source: UiKitStyle.tint(root.focused ? "#00404A" : "#0C0C0C", root.trailingIcon)
                }
                QQ.Item {
                    width: root.trailingText !== "" || root.trailingIcon !== "" || root.trailingWidget ? 5 : 0
                    height: 1
                }
            }
        }

        // The caller's control lies over the field, 10 from its left edge in either language.
        QQ.Item {
            id: trailingHolder
            QQ.LayoutMirroring.enabled: false
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8
            width: root.trailingWidget ? root.trailingWidget.width : 0
            height: root.trailingWidget ? root.trailingWidget.height : 0
            data: root.trailingWidget ? [root.trailingWidget] : []
        }
        UI.FocusRing { focused: field.activeFocus }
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
