import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A rounded surface that reacts to the pointer; every tappable control rests on one.
QQ.Rectangle {
    id: root

    property bool disabled: false
    property color hoverColor: UiKitStyle.alpha(Theme.secondary.color, 0.35)
    property color focusColor: UiKitStyle.alpha(Theme.secondary.color, 0.35)
    property color splashColor: UiKitStyle.alpha(Theme.secondary.color, 0.35)
    property color highlightColor: UiKitStyle.alpha(Theme.secondary.color, 0.35)
    property string accessibleName: ""
    readonly property bool hovered: mouse.containsMouse
    readonly property bool pressed: mouse.pressed
    default property alias content: holder.data

    signal tapped

    radius: 16
    color: Theme.surfaceHigh
    opacity: disabled ? 0.6 : 1
    activeFocusOnTab: !disabled
    QQ.Accessible.role: QQ.Accessible.Button
    QQ.Accessible.name: accessibleName
    QQ.Accessible.onPressAction: root.tap()
    QQ.Keys.onReturnPressed: root.tap()
    QQ.Keys.onSpacePressed: root.tap()

    function tap() {
        if (!root.disabled)
            root.tapped()
    }

    QQ.Behavior on color { QQ.ColorAnimation { duration: 200 } }

    // The overlay tint: splash while pressed (highlight under it), then hover, then focus (with
    // the focus ring over it when the focus came from the keyboard).
    QQ.Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.disabled ? "transparent"
             : mouse.pressed ? root.splashColor
             : mouse.containsMouse ? root.hoverColor
             : root.activeFocus ? root.focusColor : "transparent"
        QQ.Behavior on color { QQ.ColorAnimation { duration: 200 } }
    }
    QQ.Rectangle {
        anchors.fill: parent
        radius: root.radius
        visible: mouse.pressed && !root.disabled
        color: root.highlightColor
        opacity: 0.5
    }

    QQ.Item {
        id: holder
        anchors.fill: parent
    }

    QQ.MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: !root.disabled
        hoverEnabled: true
        cursorShape: root.disabled ? Qt.ArrowCursor : Qt.PointingHandCursor
        onClicked: root.tap()
    }

    UI.FocusRing { parentRadius: root.radius }
}
