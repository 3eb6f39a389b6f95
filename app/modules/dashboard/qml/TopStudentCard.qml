import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// A top student: the picture in a ringed circle, the name under it.
Column {
    id: root

    property string picture: ""
    property string name: ""

    width: 90
    spacing: 4

    UI.CircleFrame {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 87
        height: 87
        fillColor: "#F9F9F9"
        UI.NetworkImage {
            id: photo
            anchors.fill: parent
            url: root.picture
            errorBuilder: Component {
                Item {
                    UI.Image {
                        anchors.centerIn: parent
                        width: 50
                        height: 50
                        path: "assets/icons/bold/user.svg"
                        color: "#005664"
                    }
                }
            }
        }
    }
    UI.Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: root.name
        type: TextType.CaptionLg
    }
}
