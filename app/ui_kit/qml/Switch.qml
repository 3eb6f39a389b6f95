import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.UiKit as UI

// The on/off switch: white thumb, primary track when on, light outline colour when off.
QQC2.Switch {
    id: root

    property bool value: false
    property string accessibleName: ""
    signal changed(bool value)

    checked: value
    padding: 0
    implicitWidth: 48
    implicitHeight: 28
    QQ.Accessible.name: accessibleName
    // Space is the control's own; Enter works the same from the keyboard.
    QQ.Keys.onReturnPressed: { root.toggle(); root.toggled() }
    QQ.Keys.onEnterPressed: { root.toggle(); root.toggled() }
    onToggled: {
        const next = checked
        // The caller owns the value; the switch shows what it passes back.
        checked = Qt.binding(() => root.value)
        root.changed(next)
    }

    indicator: QQ.Rectangle {
        implicitWidth: 48
        implicitHeight: 28
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: height / 2
        color: root.checked ? Theme.primary.color : Theme.outlineLight
        QQ.Behavior on color { QQ.ColorAnimation { duration: 150 } }

        QQ.Rectangle {
            width: 22
            height: 22
            radius: 11
            y: 3
            x: root.checked ? parent.width - width - 3 : 3
            color: "#FDFDFD"
            QQ.Behavior on x { QQ.NumberAnimation { duration: 150 } }
        }
        UI.FocusRing { focused: root.activeFocus; parentRadius: height / 2 }
    }
    contentItem: QQ.Item {}
}
