import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// A bundled picture in a rounded card that goes somewhere when tapped. When the picture is not
// bundled, the tile shows its label instead of an empty box.
UI.Card {
    id: root

    property string path: ""
    property string label: ""
    property var action: null

    borderRadius: 16
    clipContent: true
    cornerColor: Theme.background
    color: Theme.outlineLight

    UI.Image {
        id: picture
        anchors.fill: parent
        path: root.path
        fit: QQ.Image.PreserveAspectCrop
    }
    UI.Text {
        anchors.centerIn: parent
        width: parent.width - 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: picture.status !== QQ.Image.Ready
        text: root.label
        type: TextType.H6
        color: Theme.primary.color
    }
    UI.Inkwell {
        anchors.fill: parent
        radius: root.borderRadius
        color: "transparent"
        accessibleName: root.label
        onTapped: if (typeof root.action === "function") root.action.call(null)
    }
}
