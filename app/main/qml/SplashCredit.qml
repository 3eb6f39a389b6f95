import QtQuick
import Nivaro.UiBase
import Nivaro.UiKit as UI

// The splash's credit line; a secret pattern of taps on it asks for the developer panel.
UI.Tomb {
    id: root

    property color color: "#003037"

    UI.Text {
        text: "Nivaro · made by the Nivaro team"
        size: TextSize.S12
        weight: TextWeight.Medium
        textFont: TextFont.Outfit
        color: root.color
    }
}
