import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// A network picture as high as its width divided by the aspect ratio, with a tap action.
Item {
    id: root

    property string url: ""
    property real aspectRatio: 3.2
    property real radius: 8
    property var action: null
    property string accessibleName: "بنر"

    implicitHeight: width / aspectRatio
    height: implicitHeight

    UI.Card {
        anchors.fill: parent
        borderRadius: root.radius
        clipContent: true
        cornerColor: Theme.background
        color: Theme.outlineLight
        UI.NetworkImage {
            anchors.fill: parent
            url: root.url
        }
    }
    UI.Inkwell {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        accessibleName: root.accessibleName
        onTapped: if (typeof root.action === "function") root.action.call(null)
    }
}
