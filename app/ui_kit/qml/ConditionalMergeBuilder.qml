import QtQuick
import QtQuick as QQ

// Shows `builder` wrapped around the child when `condition` holds, else the child as it is. The
// builder is a component whose root has a `child` property taking the wrapped control.
QQ.Item {
    id: root

    property bool condition: false
    property QQ.Component builder: null
    property QQ.Item child: null

    implicitWidth: wrapper.item ? wrapper.implicitWidth : (child ? child.implicitWidth : 0)
    implicitHeight: wrapper.item ? wrapper.implicitHeight : (child ? child.implicitHeight : 0)

    QQ.Item {
        id: plain
        anchors.fill: parent
    }
    QQ.Loader {
        id: wrapper
        anchors.fill: parent
        active: root.condition && root.builder !== null
        sourceComponent: root.builder
        onLoaded: if (root.child) item.child = root.child
    }
    function rehome() {
        if (root.child && !wrapper.active)
            root.child.parent = plain
    }
    onConditionChanged: rehome()
    onChildChanged: rehome()
    QQ.Component.onCompleted: rehome()
}
