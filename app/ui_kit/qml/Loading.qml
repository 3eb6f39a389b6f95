pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit

// A circular spinner: 20 px with a 2 px stroke when small, else 40 px with 3 px. Drawn with a
// canvas-free arc of rotating segments so that it also shows on the software renderer.
QQ.Item {
    id: root

    property bool small: false
    property color color: Theme.primary.color
    readonly property int stroke: small ? 2 : 3

    implicitWidth: small ? 20 : 40
    implicitHeight: implicitWidth
    QQ.Accessible.role: QQ.Accessible.Animation
    QQ.Accessible.name: Localization.code === "fa" ? "در حال بارگذاری" : "Loading"

    QQ.Item {
        id: arc
        width: root.implicitWidth
        height: width
        anchors.centerIn: parent

        // Three quarters of a ring made of short dashes; the whole ring turns.
        QQ.Repeater {
            model: 12
            delegate: QQ.Rectangle {
                required property int index
                x: arc.width / 2 - width / 2 + Math.sin(index * Math.PI / 8) * (arc.width / 2 - root.stroke)
                y: arc.height / 2 - height / 2 - Math.cos(index * Math.PI / 8) * (arc.height / 2 - root.stroke)
                width: root.stroke * 1.6
                height: root.stroke * 1.6
                radius: width / 2
                color: root.color
                opacity: 0.3 + 0.7 * index / 11
            }
        }

        QQ.RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: QQ.Animation.Infinite
            running: root.visible
        }
    }
}
