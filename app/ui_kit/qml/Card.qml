pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// The surface every card of the client is made of: fill, rounded corners, an optional border
// (a kind, or an explicit colour and width) and an optional shadow from the fixed scale.
// The shadow is drawn as soft layered rectangles so that it shows on every renderer.
QQ.Item {
    id: root

    property real padding: 0
    property color color: Theme.surface
    property real borderRadius: 8
    property bool animated: false
    property int shadow: CardShadow.None
    property int border: CardBorder.None
    // Explicit border colour and width; a given value replaces the kind's default.
    property var borderColor: undefined
    property var borderWidth: undefined
    property bool clipContent: false
    // The colour behind the card. Given with clipContent, the content's corners are painted over
    // with it so that they look round (clipping itself is rectangular).
    property var cornerColor: undefined
    default property alias content: inner.data
    readonly property QQ.Item contentArea: inner

    readonly property bool hasBorder: border !== CardBorder.None || (borderColor !== undefined && borderWidth !== undefined)
    readonly property color resolvedBorderColor: borderColor !== undefined ? borderColor : UiKitStyle.borderColor(border)
    readonly property real resolvedBorderWidth: !hasBorder ? 0 : (borderWidth !== undefined ? borderWidth : UiKitStyle.borderWidth(border))

    implicitWidth: inner.childrenRect.width + 2 * padding
    implicitHeight: inner.childrenRect.height + 2 * padding

    // Shadow: a few widening, fading copies of the card's shape, offset downwards.
    QQ.Repeater {
        model: root.shadow === CardShadow.None ? 0 : 4
        delegate: QQ.Rectangle {
            required property int index
            readonly property real spread: UiKitStyle.shadowBlur(root.shadow) * (index + 1) / 8
            x: -spread
            y: UiKitStyle.shadowOffset(root.shadow) * 0.4 - spread + 2
            width: root.width + 2 * spread
            height: root.height + 2 * spread
            radius: root.borderRadius + spread
            color: Theme.shadow
            opacity: 0.3 - index * 0.07
        }
    }

    QQ.Rectangle {
        id: surface
        objectName: "cardSurface"
        anchors.fill: parent
        color: root.color
        radius: root.borderRadius
        border.width: root.resolvedBorderWidth
        border.color: root.resolvedBorderColor
        clip: root.clipContent
        QQ.Behavior on color { enabled: root.animated; QQ.ColorAnimation { duration: 200 } }
        QQ.Behavior on radius { enabled: root.animated; QQ.NumberAnimation { duration: 200 } }

        QQ.Item {
            id: inner
            anchors.fill: parent
            anchors.margins: root.padding
        }
        // Made only for the cards that need it: most cards have no corner colour.
        QQ.Repeater {
            model: root.clipContent && root.cornerColor !== undefined && root.borderRadius > 0 ? 1 : 0
            delegate: UI.CornerCutout {
                anchors.fill: parent
                color: root.cornerColor
                radius: root.borderRadius
            }
        }
    }
    // A card the keyboard can reach shows where the focus is.
    UI.FocusRing { parentRadius: root.borderRadius }
    QQ.Behavior on width { enabled: root.animated; QQ.NumberAnimation { duration: 200 } }
    QQ.Behavior on height { enabled: root.animated; QQ.NumberAnimation { duration: 200 } }
}
