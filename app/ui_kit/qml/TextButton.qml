import QtQuick
import Nivaro.UiKit as UI

// The text button without fill; it has no trailing icon.
UI.ButtonBase {
    id: root
    kind: "text"
    trailingIcon: ""
}
