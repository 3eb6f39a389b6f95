import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The frame of every dialog: a card no larger than maxWidth x maxHeight, centred in the window
// with `insetPadding` to its edges, over a barrier. show() opens it and resolves with the value
// it is closed with (pop(result)); a barrier tap or Escape closes it when barrierDismissible.
QQC2.Popup {
    id: root

    property bool fullScreen: false
    property color color: Theme.background
    property real maxWidth: 350
    property real maxHeight: 0 // 0: as high as the content
    property real radius: 16
    property real insetPadding: 16
    property int alignment: Qt.AlignCenter
    property bool safeArea: true
    property color barrierColor: Qt.rgba(0, 0, 0, 0.54)
    property bool barrierDismissible: true
    // Auto and Navigator both open over the current window here: there is no router route to push.
    property int showMethod: DialogShowMethod.Auto
    property var result: undefined
    property var _resolvers: []
    // The dialog's one main button (a Button): Enter presses it. Left empty where there is no
    // single clear choice.
    property QQ.Item mainButton: null
    // What a screen reader calls the dialog: its title.
    property string accessibleName: ""

    function show() {
        root.result = undefined
        root.open()
        return new Promise((resolve) => { root._resolvers.push(resolve) })
    }
    function pop(value) {
        root.result = value
        root.close()
    }

    // The barrier leaves the window's title bar free, so that minimise, maximise and close work
    // while the dialog is open (for dialogs that open by themselves, such as the service's notice).
    property bool keepTitleBar: false

    parent: QQC2.Overlay.overlay
    modal: !keepTitleBar
    dim: !keepTitleBar
    focus: true
    padding: 16
    closePolicy: keepTitleBar ? (barrierDismissible ? QQC2.Popup.CloseOnEscape : QQC2.Popup.NoAutoClose)
                              : barrierDismissible ? (QQC2.Popup.CloseOnPressOutside | QQC2.Popup.CloseOnEscape) : QQC2.Popup.NoAutoClose
    readonly property real roomWidth: parent ? parent.width - 2 * insetPadding : maxWidth
    // The window's title bar lies above every popup: a dialog keeps below it.
    readonly property real roomTop: WindowFrame.titleBarHeight
    readonly property real roomHeight: parent ? parent.height - roomTop - 2 * insetPadding : maxHeight
    width: Math.min(maxWidth, roomWidth)
    height: maxHeight > 0 ? Math.min(maxHeight, roomHeight) : Math.min(implicitHeight, roomHeight)
    x: parent ? ((alignment & Qt.AlignLeft) ? insetPadding : (alignment & Qt.AlignRight) ? parent.width - width - insetPadding : (parent.width - width) / 2) : 0
    y: parent ? ((alignment & Qt.AlignTop) ? roomTop + insetPadding : (alignment & Qt.AlignBottom) ? parent.height - height - insetPadding : roomTop + (parent.height - roomTop - height) / 2) : 0

    onClosed: {
        const waiting = root._resolvers
        root._resolvers = []
        for (let i = 0; i < waiting.length; ++i)
            waiting[i](root.result)
    }

    QQC2.Overlay.modal: QQ.Rectangle { color: root.barrierColor }

    onAboutToShow: if (root.keepTitleBar) barrier.open()
    onAboutToHide: barrier.close()

    // The barrier of a dialog that keeps the title bar free: it covers the window below the bar,
    // takes the pointer there and, when dismissible, closes the dialog on a tap.
    readonly property QQC2.Popup barrier: QQC2.Popup {
        id: barrier
        objectName: "dialogBarrier"
        parent: root.parent
        z: root.z - 0.5
        x: 0
        y: WindowFrame.titleBarHeight
        width: parent ? parent.width : 0
        height: parent ? parent.height - WindowFrame.titleBarHeight : 0
        padding: 0
        modal: false
        dim: false
        focus: false
        closePolicy: QQC2.Popup.NoAutoClose
        background: QQ.Rectangle { color: root.barrierColor }
        contentItem: QQ.Item {
            QQ.TapHandler {
                onTapped: if (root.barrierDismissible) root.pop(undefined)
            }
        }
        enter: QQ.Transition { QQ.NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 } }
        exit: QQ.Transition { QQ.NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 } }
    }

    background: UI.Card {
        color: root.color
        borderRadius: root.radius
    }

    contentItem: QQ.Item {
        implicitHeight: childrenRect.height
        QQ.Accessible.role: QQ.Accessible.Dialog
        QQ.Accessible.name: root.accessibleName
        QQ.LayoutMirroring.enabled: Localization.isRtl
        QQ.LayoutMirroring.childrenInherit: true
        // Keys a focused control leaves unused: Enter presses the main button, the scrolling keys
        // move the dialog's list; Escape goes on to the popup, which closes when dismissible.
        focus: true
        QQ.Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                const main = root.mainButton
                if (main && main.visible && !main.disabled && typeof main.press === "function") {
                    main.press()
                    event.accepted = true
                }
                return
            }
            if (UI.KeyScroll.scroll(UI.KeyScroll.mainOf(root.contentItem), event))
                event.accepted = true
        }
    }

    enter: QQ.Transition {
        QQ.NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200 }
        QQ.NumberAnimation { property: "scale"; from: 0.9; to: 1; duration: 200; easing.type: QQ.Easing.OutCubic }
    }
    exit: QQ.Transition {
        QQ.NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 200 }
        QQ.NumberAnimation { property: "scale"; from: 1; to: 0.9; duration: 200 }
    }
}
