import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.UiKit as UI

// A picture from the network: a grey box with a small spinner until the first frame is there,
// then the picture (through `builder` when given), or an error box when loading fails. The
// placeholder takes width/height, else preLoadWidth/preLoadHeight, else the space it gets.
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

    implicitWidth: preLoadWidth
    implicitHeight: preLoadHeight

    QQ.Image {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        visible: status === QQ.Image.Ready && !root.builder
        asynchronous: true
        cache: true
        fillMode: root.fit
        // Decoded at about the size shown (rounded up to 64 px so small resizes do not reload):
        // a large poster in a small card would otherwise hold many times the memory.
        sourceSize: width > 0 && height > 0
                    ? Qt.size(Math.ceil(width / 64) * 64 * Screen.devicePixelRatio,
                              Math.ceil(height / 64) * 64 * Screen.devicePixelRatio)
                    : undefined
        source: root.url !== undefined && root.url !== null && root.url !== "" ? root.url : NetworkImages.placeholderUrl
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
        visible: picture.status === QQ.Image.Loading || (picture.status === QQ.Image.Null && String(picture.source) !== "")
        color: Theme.outlineLight
        UI.Loading {
            anchors.centerIn: parent
            small: true
            color: Theme.outlineMedium
        }
    }

    QQ.Loader {
        objectName: "errorBox"
        anchors.fill: parent
        active: picture.status === QQ.Image.Error || String(picture.source) === ""
        sourceComponent: root.errorBuilder ? root.errorBuilder : defaultError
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
