import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// One entry of the profile tab: icon, title and an arrow, 64 high; a tap anywhere (or Enter and
// Space while focused) runs `action`.
UI.Inkwell {
    id: root

    property string title: ""
    property string icon: ""
    property var textColor: undefined
    property var fillColor: undefined
    property var action: null
    readonly property color ink: textColor !== undefined ? textColor : Theme.onSurfaceHigh

    height: 64
    radius: 8
    color: fillColor !== undefined ? fillColor : Theme.surfaceHigh
    hoverColor: UiKitStyle.alpha(Theme.primary.color, 0.08)
    focusColor: UiKitStyle.alpha(Theme.primary.color, 0.12)
    splashColor: UiKitStyle.alpha(Theme.primary.color, 0.16)
    highlightColor: UiKitStyle.alpha(Theme.primary.color, 0.1)
    accessibleName: title
    onTapped: {
        if (typeof root.action === "function")
            root.action.call(null)
    }

    QQ.Row {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: arrow.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        UI.Icon {
            anchors.verticalCenter: parent.verticalCenter
            iconSize: 24
            source: UiKitStyle.tint(root.ink, root.icon)
        }
        UI.Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            type: TextType.BodyMd
            color: root.ink
            maximumLineCount: 1
            elide: QQ.Text.ElideRight
        }
    }
    UI.Icon {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        iconSize: 20
        source: UiKitStyle.tint(root.ink, Localization.isRtl ? "assets/icons/regular/caret-left.svg" : "assets/icons/regular/caret-right.svg")
    }
}
