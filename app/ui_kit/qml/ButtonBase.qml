import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The one design behind Button, OutlinedButton and TextButton: the pressing rules, the row of
// icon, label and spinner, and the balancing blank that keeps the label centred.
UI.Inkwell {
    id: root

    // "button", "outlined" or "text"
    property string kind: "button"
    property string text: ""
    // Absent (undefined): the button shows its spinner while its action runs. A boolean: the
    // caller drives the spinner.
    property var loading: undefined
    property int size: ButtonSize.Md
    property int buttonColor: ButtonColor.Primary
    // The action: a function; when it returns a promise the automatic spinner lasts until it settles.
    property var action: null
    property string trailingIcon: ""
    property string leadingIcon: ""
    property bool flexibleText: false

    readonly property bool busy: gate.loading
    readonly property var metrics: UiKitStyle.metrics(size)
    readonly property color ink: kind === "button" ? UiKitStyle.buttonText(buttonColor)
                               : kind === "outlined" ? UiKitStyle.outlinedColor(buttonColor)
                               : UiKitStyle.textButtonColor(buttonColor)
    readonly property color fill: kind === "button" ? UiKitStyle.buttonFill(buttonColor) : "transparent"
    readonly property bool hasLeading: leadingIcon !== ""
    readonly property bool showTrailingSpinner: !hasLeading && busy
    readonly property bool showTrailingIcon: !busy && trailingIcon !== ""
    readonly property bool balanced: width >= 300

    // A failure of the action, after the spinner has stopped.
    signal actionFailed(var error)

    function press() {
        if (!gate.begin())
            return
        let result
        try {
            result = root.action.call(null)
        } catch (e) {
            gate.finish()
            root.actionFailed(e)
            return
        }
        if (result && typeof result.then === "function") {
            result.then(() => gate.finish(), (e) => { gate.finish(); root.actionFailed(e) })
        } else {
            gate.finish()
        }
    }

    PressGate {
        id: gate
        given: root.loading
        disabled: root.disabled
        hasAction: typeof root.action === "function"
    }

    implicitHeight: metrics.height
    implicitWidth: row.implicitWidth + 32
    height: metrics.height
    radius: 8
    color: fill
    accessibleName: text
    // The disabled look is the kind's own opacity, not the surface's.
    opacity: disabled ? UiKitStyle.disabledOpacity(kind) : 1
    border.width: kind === "outlined" ? 1 : 0
    border.color: kind === "outlined" ? ink : "transparent"
    hoverColor: kind === "button" ? UiKitStyle.alpha(ink, 0.1) : UiKitStyle.alpha(ink, 0.2)
    focusColor: UiKitStyle.alpha(ink, 0.2)
    splashColor: kind === "button" ? UiKitStyle.alpha(ink, 0.4) : kind === "outlined" ? UiKitStyle.alpha(ink, 0.15) : UiKitStyle.alpha(ink, 0.2)
    highlightColor: kind === "button" ? UiKitStyle.alpha(fill, 0.6) : UiKitStyle.alpha(ink, kind === "outlined" ? 0.2 : 0.15)
    onTapped: press()

    QQ.Row {
        id: row
        anchors.centerIn: parent
        spacing: 0
        height: parent.height
        // Laid out explicitly from the start side of the active language.
        QQ.LayoutMirroring.enabled: false
        QQ.LayoutMirroring.childrenInherit: true
        layoutDirection: Localization.isRtl ? Qt.RightToLeft : Qt.LeftToRight

        // Balancing blank opposite a trailing part.
        QQ.Item {
            visible: root.balanced && !root.hasLeading && (root.showTrailingSpinner || root.showTrailingIcon)
            width: root.metrics.iconSize + root.metrics.gap
            height: 1
        }
        QQ.Item {
            objectName: "leadingPart"
            visible: root.hasLeading
            width: root.metrics.iconSize + root.metrics.gap
            height: parent.height
            UI.Loading {
                visible: root.busy
                small: true
                color: root.ink
                width: root.metrics.iconSize
                height: width
                x: Localization.isRtl ? parent.width - width : 0
                anchors.verticalCenter: parent.verticalCenter
            }
            UI.Icon {
                visible: !root.busy && root.hasLeading
                iconSize: root.metrics.iconSize
                x: Localization.isRtl ? parent.width - width : 0
                anchors.verticalCenter: parent.verticalCenter
                source: UiKitStyle.tint(root.ink, root.leadingIcon)
            }
        }
        UI.Text {
            id: label
            objectName: "label"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            size: root.kind === "button" ? root.metrics.filledTextSize : root.metrics.plainTextSize
            weight: TextWeight.Bold
            color: root.ink
            horizontalAlignment: QQ.Text.AlignHCenter
            verticalAlignment: QQ.Text.AlignVCenter
            maximumLineCount: 1
            autoSize: true
            wrapMode: QQ.Text.NoWrap
            height: root.metrics.height
            readonly property real spare: root.width - 32 - (root.hasLeading || root.showTrailingSpinner || root.showTrailingIcon ? (root.metrics.iconSize + root.metrics.gap) * (root.balanced ? 2 : 1) : 0)
            width: root.flexibleText ? Math.max(0, Math.min(implicitWidth, spare)) : implicitWidth
        }
        QQ.Item {
            objectName: "trailingPart"
            visible: root.showTrailingSpinner || root.showTrailingIcon
            width: root.metrics.iconSize + root.metrics.gap
            height: parent.height
            UI.Loading {
                visible: root.showTrailingSpinner
                small: true
                color: root.ink
                width: root.metrics.iconSize
                height: width
                x: Localization.isRtl ? 0 : parent.width - width
                anchors.verticalCenter: parent.verticalCenter
            }
            UI.Icon {
                visible: root.showTrailingIcon
                iconSize: root.metrics.iconSize
                x: Localization.isRtl ? 0 : parent.width - width
                anchors.verticalCenter: parent.verticalCenter
                source: UiKitStyle.tint(root.ink, root.trailingIcon)
            }
        }
        // Balancing blank opposite a leading part.
        QQ.Item {
            visible: root.balanced && root.hasLeading
            width: root.metrics.iconSize + root.metrics.gap
            height: 1
        }
    }
}
