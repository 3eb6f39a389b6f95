import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// Shows the screen of one routed page. A screen whose module is left out of the build (a test that
// links only some features) shows a plain page naming the route, so every location still opens.
Item {
    id: root

    property routePage page

    readonly property url screenUrl: Screens.urlFor(page.module, page.screen)
    readonly property bool built: Screens.has(page.module, page.screen)
    // The screen itself, once loaded (the application's back keys ask it first).
    readonly property var screen: loader.item

    Loader {
        id: loader
        anchors.fill: parent
        // The page goes in as an initial property: a screen has its route values when it is
        // created, before its state holder starts loading.
        Component.onCompleted: {
            if (root.built)
                setSource(root.screenUrl, { page: root.page })
        }
    }

    Rectangle {
        visible: !root.built
        anchors.fill: parent
        color: Theme.background

        Column {
            anchors.centerIn: parent
            spacing: 8
            UI.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                type: TextType.H5
                text: root.page.screen
                textFont: TextFont.Outfit
            }
            UI.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                type: TextType.CaptionMd
                color: Theme.outlineBold
                text: root.page.location
                textFont: TextFont.Outfit
            }
        }
    }
}
