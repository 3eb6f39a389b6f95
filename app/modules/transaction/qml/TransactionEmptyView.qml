import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// A tab with nothing to list.
Column {
    id: root

    property string text: "موردی برای نمایش وجود ندارد."

    objectName: "emptyView"
    spacing: 12
    UI.Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 64
        height: 64
        path: "assets/icons/regular/package.svg"
        color: Theme.outlineMedium
    }
    UI.Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: root.text
        type: TextType.BodyMd
        color: Theme.outlineBold
    }
}
