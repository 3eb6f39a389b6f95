import QtQuick
import Nivaro.UiKit as UI

// The filled text button.
UI.ButtonBase {
    id: root
    kind: "button"
}
