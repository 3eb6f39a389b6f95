import QtQuick
import QtQuick as QQ
import Nivaro.UiBase

// The keyboard focus mark of the controls: a 2-px primary outline along the edge of its parent
// with a 1-px light line inside it (so it shows on a primary fill too), drawn while the parent (or
// the item `focused` is bound to) has the focus and the student works the window from the
// keyboard. It stays inside the parent, so lists that clip their rows do not cut it off.
QQ.Rectangle {
    id: root

    // Whose focus it shows: the parent's unless bound to another (a field inside the frame).
    property bool focused: parent ? parent.activeFocus : false
    // How far outside the parent the outline runs (0: on its edge).
    property real gap: 0
    // The corner radius of what it goes around.
    property real parentRadius: 8
    // The mode first: reading it makes the watcher, which must see the key that brings the focus.
    readonly property bool shown: InputMode.keyboard && focused

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -gap
    z: 100
    radius: parentRadius + gap
    color: "transparent"
    border.width: 2
    border.color: Theme.primary.color
    visible: shown
    antialiasing: true

    QQ.Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: Math.max(0, root.radius - 2)
        color: "transparent"
        border.width: 1
        border.color: "#FDFDFD"
        antialiasing: true
    }
}
