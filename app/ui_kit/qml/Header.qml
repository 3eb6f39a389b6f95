import QtQuick
import QtQuick as QQ

// A row from the start side: leading (then 6), the title taking the rest, then 8 and trailing.
QQ.Item {
    id: root

    property QQ.Item title: null
    property QQ.Item trailing: null
    property QQ.Item leading: null
    property real horizontalPadding: 20
    property real verticalPadding: 0

    implicitHeight: Math.max(title ? title.implicitHeight : 0, leading ? leading.height : 0, trailing ? trailing.height : 0) + 2 * verticalPadding

    function place(item, holder, fill) {
        if (!item)
            return
        item.parent = holder
        item.anchors.verticalCenter = holder.verticalCenter
        if (fill) {
            item.anchors.left = holder.left
            item.anchors.right = holder.right
        }
    }
    onTitleChanged: place(title, titleHolder, true)
    onLeadingChanged: place(leading, leadingHolder, false)
    onTrailingChanged: place(trailing, trailingHolder, false)
    QQ.Component.onCompleted: {
        place(title, titleHolder, true)
        place(leading, leadingHolder, false)
        place(trailing, trailingHolder, false)
    }

    QQ.Item {
        id: leadingHolder
        anchors.left: parent.left
        anchors.leftMargin: root.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        width: root.leading ? root.leading.width : 0
        height: parent.height
    }
    QQ.Item {
        id: titleHolder
        anchors.left: leadingHolder.right
        anchors.leftMargin: root.leading ? 6 : 0
        anchors.right: trailingHolder.left
        anchors.rightMargin: root.trailing ? 8 : 0
        height: parent.height
    }
    QQ.Item {
        id: trailingHolder
        anchors.right: parent.right
        anchors.rightMargin: root.horizontalPadding
        width: root.trailing ? root.trailing.width : 0
        height: parent.height
    }
}
