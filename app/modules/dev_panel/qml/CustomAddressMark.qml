import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.DevPanel
import Nivaro.UiKit as UI

// A small mark kept on the window while the client talks to an address set in the developer
// panel, so that nobody uses another service without knowing it.
QQ.Rectangle {
    id: root

    objectName: "customAddressMark"
    visible: ServiceAddress.custom
    width: label.implicitWidth + 16
    height: 22
    radius: 11
    color: Theme.warning.color
    opacity: 0.9
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    UI.Text {
        id: label
        anchors.centerIn: parent
        text: "DEV · " + ServiceAddress.address
        size: TextSize.S10
        textFont: TextFont.Outfit
        color: "#1A1A1A"
    }
}
