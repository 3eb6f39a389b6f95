import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A control with a counting badge at a corner; a count of 0 or none shows no badge at all.
QQ.Item {
    id: root

    property var count: undefined
    property int color: BadgeColor.Success
    property int alignment: Qt.AlignTop | Qt.AlignRight
    default property alias content: holder.data
    readonly property bool badgeShown: count !== undefined && count !== null && count !== 0

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    QQ.Item {
        id: holder
        anchors.fill: parent
    }

    QQ.Rectangle {
        objectName: "badge"
        visible: root.badgeShown
        height: 18
        width: Math.max(18, countText.implicitWidth + 8)
        radius: 9
        color: UiKitStyle.badgeFill(root.color)
        x: (root.alignment & Qt.AlignLeft) ? -width / 3 : (root.alignment & Qt.AlignHCenter) ? (root.width - width) / 2 : root.width - width * 2 / 3
        y: (root.alignment & Qt.AlignBottom) ? root.height - height * 2 / 3 : (root.alignment & Qt.AlignVCenter) ? (root.height - height) / 2 : -height / 3
        UI.Text {
            id: countText
            anchors.centerIn: parent
            text: root.badgeShown ? String(root.count) : ""
            size: TextSize.S12
            weight: TextWeight.Bold
            color: UiKitStyle.badgeCount(root.color)
        }
    }
}
