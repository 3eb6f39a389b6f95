import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.UiKit as UI

// Wraps a control and shows `message` in a rounded bubble while the pointer rests on it.
QQ.Item {
    id: root

    property string message: ""
    default property alias content: holder.data
    readonly property bool shown: tip.visible

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    QQ.Item {
        id: holder
        anchors.fill: parent
    }

    QQ.HoverHandler { id: hover }

    QQC2.ToolTip {
        id: tip
        parent: root
        visible: hover.hovered && root.message !== ""
        delay: 500
        padding: 8
        contentItem: UI.Text {
            text: root.message
            color: "#F9F9F9"
            textFont: TextFont.IranSans
            font.pixelSize: 11
        }
        background: QQ.Rectangle {
            radius: 16
            color: UiKitStyle.alpha(Theme.outlineBold, 0.85)
        }
    }
}
