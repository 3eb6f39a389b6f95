pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// The application root, shown once start-up is complete: the page area (at most 720 wide,
// centred) over the theme background, and the overlay on which snack bars are drawn. It fades
// in over 500 ms.
QQ.Rectangle {
    id: root

    // Content keeps out of the title bar.
    readonly property int topInset: WindowFrame.titleBarHeight

    color: Theme.background
    opacity: 0
    QQ.LayoutMirroring.enabled: Localization.isRtl
    QQ.LayoutMirroring.childrenInherit: true

    QQ.Component.onCompleted: opacity = 1
    QQ.Behavior on opacity {
        QQ.NumberAnimation { duration: 500; easing.type: QQ.Easing.OutCubic }
    }

    QQ.Item {
        id: page
        objectName: "pageArea"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: root.topInset
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)

        UI.Text {
            anchors.centerIn: parent
            type: TextType.H5
            color: Theme.primary.color
            text: Localization.code === "fa" ? "نیوارو" : "Nivaro"
        }
    }

    QQ.Item {
        id: overlay
        objectName: "overlayHost"
        anchors.fill: parent
        z: 100
    }
}
