import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A picture from the network: a grey box with a small spinner until the first frame is there,
// then the picture (through `builder` when given), or an error box when loading fails. The
// placeholder takes width/height, else preLoadWidth/preLoadHeight, else the space it gets.
//
// One request per picture: the address is asked for once the box has settled on its size, and
// the decode size never changes while a request runs (a new size would cancel the running request
// and start another). A picture that failed is asked for again when it comes back into view, and
// when its error box is tapped (or pressed with Enter or Space).
QQ.Item {
    id: root

    property var url: undefined
    property real preLoadWidth: 0
    property real preLoadHeight: 0
    property int fit: QQ.Image.PreserveAspectCrop
    // A component with a `picture` property receiving the loaded image item.
    property QQ.Component builder: null
    property QQ.Component errorBuilder: null
    readonly property int status: picture.status
    // The address asked for: `url`, or the placeholder picture when there is none.
    readonly property url address: url !== undefined && url !== null && url !== "" ? url : NetworkImages.placeholderUrl
    readonly property bool failed: picture.status === QQ.Image.Error || String(address) === ""

    // Set once the size has settled; the decode size of the running or last request.
    property bool _requested: false
    property var _decodeSize: Qt.size(0, 0)
    // Whether the failed picture was in view when last looked at.
    property bool _wasInView: false
    readonly property var _window: QQ.Window.window

    implicitWidth: preLoadWidth
    implicitHeight: preLoadHeight

    // Asks for a failed picture again.
    function retry() {
        if (!failed || String(address) === "")
            return
        _requested = false
        _decodeSize = _wantedSize()
        _requested = true
    }

    // Decoded at about the size shown (rounded up to 64 px, so small resizes need nothing new): a
    // large poster in a small card would otherwise hold many times the memory. A box without a
    // size yet decodes the picture at its own size.
    function _wantedSize() {
        if (width <= 0 || height <= 0)
            return Qt.size(0, 0)
        const ratio = Screen.devicePixelRatio
        return Qt.size(Math.ceil(width / 64) * 64 * ratio, Math.ceil(height / 64) * 64 * ratio)
    }

    function _sizeChanged() {
        if (!_requested) {
            settle.restart()
            return
        }
        // Grown past the decoded size: decode again, but only once the running request is done.
        const wanted = _wantedSize()
        if (picture.status === QQ.Image.Ready && _decodeSize.width > 0
                && (wanted.width > _decodeSize.width || wanted.height > _decodeSize.height))
            settle.restart()
    }

    // In the window, not hidden, and not clipped away by a list or another clipping parent.
    function _inView() {
        const window = root._window
        if (!window || !root.visible || root.width <= 0 || root.height <= 0)
            return false
        const r = root.mapToItem(null, 0, 0, root.width, root.height)
        let left = Math.max(r.x, 0)
        let top = Math.max(r.y, 0)
        let right = Math.min(r.x + r.width, window.width)
        let bottom = Math.min(r.y + r.height, window.height)
        for (let p = root.parent; p && right > left && bottom > top; p = p.parent) {
            if (!p.clip)
                continue
            const c = p.mapToItem(null, 0, 0, p.width, p.height)
            left = Math.max(left, c.x)
            top = Math.max(top, c.y)
            right = Math.min(right, c.x + c.width)
            bottom = Math.min(bottom, c.y + c.height)
        }
        return right > left && bottom > top
    }

    onWidthChanged: _sizeChanged()
    onHeightChanged: _sizeChanged()
    onFailedChanged: if (failed) _wasInView = _inView()
    QQ.Component.onCompleted: settle.restart()

    // Layouts settle over a few passes; the request waits for the last size.
    QQ.Timer {
        id: settle
        interval: 50
        onTriggered: {
            if (root._requested && picture.status === QQ.Image.Loading)
                return // looked at again when it is done
            root._decodeSize = root._wantedSize()
            root._requested = true
        }
    }

    // Only while a picture has failed: every frame (scrolling, a page or tab shown again) looks
    // whether it came back into view.
    QQ.Connections {
        target: root._window
        enabled: root.failed && root._requested && String(root.address) !== ""
        function onAfterAnimating() {
            const now = root._inView()
            const cameBack = now && !root._wasInView
            root._wasInView = now
            if (cameBack)
                root.retry()
        }
    }

    QQ.Image {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        visible: status === QQ.Image.Ready && !root.builder
        asynchronous: true
        cache: true
        fillMode: root.fit
        sourceSize: root._decodeSize
        source: root._requested ? root.address : ""
        onStatusChanged: if (status === QQ.Image.Ready) root._sizeChanged()
    }

    QQ.Loader {
        anchors.fill: parent
        active: picture.status === QQ.Image.Ready && root.builder !== null
        sourceComponent: root.builder
        onLoaded: if (item.hasOwnProperty("picture")) item.picture = picture
    }

    QQ.Rectangle {
        objectName: "loadingBox"
        anchors.fill: parent
        visible: !root.failed && picture.status !== QQ.Image.Ready
        color: Theme.outlineLight
        UI.Loading {
            anchors.centerIn: parent
            small: true
            color: Theme.outlineMedium
        }
    }

    QQ.Loader {
        id: errorBox
        objectName: "errorBox"
        anchors.fill: parent
        active: root.failed
        sourceComponent: root.errorBuilder ? root.errorBuilder : defaultError
        activeFocusOnTab: active && String(root.address) !== ""
        QQ.Accessible.role: QQ.Accessible.Button
        QQ.Accessible.name: Localization.code === "fa" ? "تلاش مجدد" : "Try again"
        QQ.Accessible.ignored: !active
        QQ.Accessible.onPressAction: root.retry()
        QQ.Keys.onPressed: event => {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                root.retry()
                event.accepted = true
            }
        }
        // Also under a card's own tap area: a handler sees the tap even when the card takes it.
        QQ.TapHandler {
            enabled: errorBox.active
            onTapped: root.retry()
        }
        // The keyboard focus, drawn over the loaded error box.
        QQ.Rectangle {
            anchors.fill: parent
            z: 1
            visible: errorBox.activeFocus
            color: "transparent"
            border.width: 2
            border.color: Theme.primary.color
        }
    }

    QQ.Component {
        id: defaultError
        QQ.Rectangle {
            color: Theme.outlineLight
            UI.Icon {
                anchors.centerIn: parent
                iconSize: 32
                source: UiKitStyle.tint(Theme.outlineBold, "assets/icons/regular/warning-circle.svg")
            }
        }
    }
}
