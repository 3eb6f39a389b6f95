import QtQuick
import Nivaro.UiKit as UI

// The text button with a 1-pixel outline in its colour.
UI.ButtonBase {
    id: root
    kind: "outlined"
}
