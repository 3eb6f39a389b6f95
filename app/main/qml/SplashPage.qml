pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.Splash
import Nivaro.UiKit as UI

// The animated splash shown while start-up runs; it also hosts the update and connectivity
// dialogs that start-up asks for.
QQ.Rectangle {
    id: root

    readonly property Booststrap booststrap: StartupContext.booststrap
    property bool animationStarted: false
    property bool logoVisible: false
    readonly property bool afterFirstFrame: StartupContext.firstFrameShown

    readonly property color teal: "#17A2B8"
    readonly property color darkTeal: "#003037"
    readonly property color amber: "#FDAB04"
    readonly property var overshoot: QQ.Easing.InOutBack

    color: teal
    QQ.LayoutMirroring.enabled: Localization.isRtl
    QQ.LayoutMirroring.childrenInherit: true

    QQ.Timer {
        interval: 300
        running: true
        onTriggered: root.animationStarted = true
    }
    QQ.Timer {
        interval: 1500
        running: true
        onTriggered: root.logoVisible = true
    }

    QQ.Image {
        id: backTop
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        // Decorative: decoded after the first frame, off its path.
        source: root.afterFirstFrame ? "qrc:/assets/images/splash/splash_back.png" : ""
        fillMode: QQ.Image.PreserveAspectFit
        asynchronous: true
    }

    CurvedBand {
        id: amberBand
        objectName: "amberBand"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 400
        curveDepth: 46
        color: root.amber
    }

    QQ.Item {
        // The pattern again, amber and upside down, reaching 70 pixels below the lower edge.
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: -70
        height: width * 3 / 4
        QQ.Image {
            anchors.fill: parent
            source: root.afterFirstFrame ? "image://tint/FDC655/assets/images/splash/splash_back.png" : ""
            fillMode: QQ.Image.PreserveAspectFit
            asynchronous: true
            rotation: 180
        }
    }

    CurvedBand {
        id: tealBand
        objectName: "tealBand"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.animationStarted ? 200 : 0
        height: 220
        curveDepth: 36
        color: root.darkTeal
        QQ.Behavior on anchors.bottomMargin {
            QQ.NumberAnimation { duration: 900; easing.type: root.overshoot }
        }
    }

    QQ.Image {
        id: picture
        objectName: "splashImage"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.animationStarted ? 370 : 200
        width: 136
        height: 192
        source: "qrc:/assets/images/splash/splash_image.png"
        sourceSize.width: 272
        sourceSize.height: 384
        QQ.Behavior on anchors.bottomMargin {
            QQ.NumberAnimation { duration: 1000; easing.type: root.overshoot }
        }
    }

    QQ.Image {
        id: wordMark
        objectName: "wordMark"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 290
        width: 234
        height: 56
        source: "qrc:/assets/images/splash/splash_type_logo.png"
        // Hidden for the first 1.5 s: decoded off the first frame's path.
        asynchronous: true
        sourceSize.width: 468
        sourceSize.height: 112
        opacity: root.logoVisible ? 1 : 0
        QQ.Behavior on opacity {
            QQ.NumberAnimation { duration: 600 }
        }
    }

    QQ.Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        spacing: 6

        QQ.Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 55
            height: 55
            // The animation is drawn in the band's dark teal already.
            QQ.AnimatedImage {
                anchors.fill: parent
                source: "qrc:/assets/animation/splashLoading.gif"
                playing: true
            }
        }

        // Text needs the fonts, which load right after the first frame.
        QQ.Loader {
            anchors.horizontalCenter: parent.horizontalCenter
            width: (item as QQ.Item)?.implicitWidth ?? 0
            height: (item as QQ.Item)?.implicitHeight ?? 0
            active: root.afterFirstFrame
            // By address: its type (and the text machinery) is not needed for the first frame.
            source: active ? "SplashCredit.qml" : ""
            onLoaded: {
                item.color = root.darkTeal
                item.action.connect(root.openDevPanel)
            }
        }
    }

    // Start-up asks for its dialogs after each build of the splash.
    QQ.Timer {
        id: afterBuild
        interval: 0
        onTriggered: {
            if (root.booststrap)
                root.booststrap.scheduleDialogs()
        }
    }
    QQ.Connections {
        target: root.booststrap
        function onChanged() { afterBuild.restart() }
        function onUpdateDialogRequested(data) {
            const dialog = root.dialogComponent("UpdateDialog").createObject(root, {
                isForce: data.isForce, latestVersion: data.latestVersion, winUrl: data.winUrl })
            dialog.developerPanelRequested.connect(root.openDevPanel)
            dialog.show().then(() => {
                dialog.destroy()
                root.booststrap.onUpdateDialogClosed()
            })
        }
        function onNetworkDialogRequested() {
            const dialog = root.dialogComponent("NetworkDialog").createObject(root)
            dialog.developerPanelRequested.connect(root.openDevPanel)
            dialog.show().then(choice => {
                dialog.destroy()
                root.booststrap.onNetworkDialogClosed()
                if (choice === "retry")
                    root.booststrap.onRetryTapped()
            })
        }
    }
    // The developer panel, by address like the dialogs: it works here before any route exists.
    // By address: the panel's module is loaded only when the gesture asks for it.
    function devPanelComponent() {
        return Qt.createComponent("qrc:/qt/qml/Nivaro/DevPanel/DevPanelHost.qml")
    }
    function openDevPanel() {
        const component = root.devPanelComponent()
        if (component.status !== QQ.Component.Ready) {
            console.error(component.errorString())
            return
        }
        component.createObject(root, { overlayParent: QQC2.Overlay.overlay }).open()
    }
    // The dialogs (and the controls they use) are loaded by address when first asked for, so the
    // splash's first frame does not wait for them.
    function dialogComponent(name) {
        const component = Qt.createComponent("qrc:/qt/qml/Nivaro/Splash/" + name + ".qml")
        if (component.status === QQ.Component.Error)
            console.error(component.errorString())
        return component
    }
    QQ.Component.onCompleted: afterBuild.restart()
}
