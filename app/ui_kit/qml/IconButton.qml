import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A square or circular button around an icon, with the pressing rules of the text buttons and a
// tooltip that stays silent while loading or disabled.
UI.Tooltip {
    id: root

    // A bundled picture path; or put a control of your own inside (`icon` is then left empty).
    property string icon: ""
    property color iconColor: Theme.onPrimary
    property int iconSize: 24
    property string toolTip: ""
    property var loading: undefined
    property bool disabled: false
    property int size: 48
    property color color: Theme.primary.color
    property color loadingColor: "#FDFDFD"
    property int shape: IconButtonShape.Circle
    property var action: null
    property string accessibleName: toolTip
    default property alias iconContent: customIcon.data
    readonly property bool busy: gate.loading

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
        if (result && typeof result.then === "function")
            result.then(() => gate.finish(), (e) => { gate.finish(); root.actionFailed(e) })
        else
            gate.finish()
    }

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    message: busy || disabled ? "" : toolTip

    PressGate {
        id: gate
        given: root.loading
        disabled: root.disabled
        hasAction: typeof root.action === "function"
    }

    UI.Inkwell {
        width: root.size
        height: root.size
        radius: root.shape === IconButtonShape.Circle ? root.size / 2 : 8
        color: root.color
        disabled: false
        opacity: root.disabled ? 0.65 : 1
        accessibleName: root.accessibleName
        hoverColor: UiKitStyle.alpha(Theme.outlineUltraLight, 0.2)
        focusColor: UiKitStyle.alpha(Theme.outlineUltraLight, 0.2)
        splashColor: UiKitStyle.alpha(Theme.outlineUltraLight, 0.3)
        highlightColor: UiKitStyle.alpha(Theme.outlineUltraLight, 0.1)
        onTapped: root.press()

        UI.Loading {
            anchors.centerIn: parent
            visible: root.busy
            small: true
            color: root.loadingColor
        }
        UI.Icon {
            anchors.centerIn: parent
            visible: !root.busy && root.icon !== ""
            iconSize: root.iconSize
            source: UiKitStyle.tint(root.iconColor, root.icon)
        }
        QQ.Item {
            id: customIcon
            anchors.centerIn: parent
            visible: !root.busy
            width: childrenRect.width
            height: childrenRect.height
        }
    }
}
