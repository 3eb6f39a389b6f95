import QtQuick
import QtQuick as QQ
import Nivaro.UiBase

// The loading placeholder (`active` stands for the enabled flag, a name Item already uses): a grey box (`box`) or the child's shape in greys, with a highlight
// sweeping across. Disabled, it is just the child.
QQ.Item {
    id: root

    property bool active: true
    property bool box: false
    property int alignment: Qt.AlignCenter
    property real boxWidth: 0
    property real boxHeight: 0
    property real radius: 0
    default property alias content: holder.data

    implicitWidth: box && enabled ? boxWidth : holder.childrenRect.width
    implicitHeight: box && enabled ? boxHeight : holder.childrenRect.height

    QQ.Item {
        id: holder
        anchors.fill: parent
        visible: !(root.active && root.box)
        // The shape is painted grey instead of in its own colours.
        opacity: root.active ? 0 : 1
    }

    // A content placeholder swallows every tap and pointer movement.
    QQ.MouseArea {
        anchors.fill: parent
        enabled: root.active && !root.box
        visible: enabled
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        preventStealing: true
        onWheel: (wheel) => wheel.accepted = true
    }

    QQ.Rectangle {
        id: shape
        objectName: "shimmerShape"
        visible: root.active
        width: root.box ? root.boxWidth : holder.childrenRect.width
        height: root.box ? root.boxHeight : holder.childrenRect.height
        x: root.box ? ((root.alignment & Qt.AlignLeft) ? 0 : (root.alignment & Qt.AlignRight) ? root.width - width : (root.width - width) / 2) : holder.childrenRect.x
        y: root.box ? ((root.alignment & Qt.AlignTop) ? 0 : (root.alignment & Qt.AlignBottom) ? root.height - height : (root.height - height) / 2) : holder.childrenRect.y
        radius: root.box ? root.radius : 8
        clip: true
        color: UiKitStyle.alpha(Theme.outlineLight, 0.45)

        QQ.Rectangle {
            id: sweep
            width: shape.width * 0.6
            height: shape.height
            gradient: QQ.Gradient {
                orientation: QQ.Gradient.Horizontal
                QQ.GradientStop { position: 0; color: "transparent" }
                QQ.GradientStop { position: 0.5; color: UiKitStyle.alpha(Theme.outlineMedium, 0.35) }
                QQ.GradientStop { position: 1; color: "transparent" }
            }
            QQ.NumberAnimation on x {
                from: -sweep.width
                to: shape.width
                duration: 1200
                loops: QQ.Animation.Infinite
                running: shape.visible
            }
        }
    }
}
