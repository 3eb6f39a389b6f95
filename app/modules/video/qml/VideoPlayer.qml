import QtQuick
import QtQuick.Window
import QtQuick.Controls as QQC2
import QtMultimedia
import Nivaro.Core
import Nivaro.Video
import Nivaro.UiKit as UI

// The application's video card: give it `url` and it plays. It shows a spinner until the media is
// ready, the error face with a retry button when it fails, else the picture with its controls,
// which a tap hides and a pointer movement brings back for five seconds. Full screen moves the
// same player over the whole window, so playback goes on where it was.
//
// Keys (while the card or one of its controls has the focus): Space play or pause, Left and Right
// ten seconds, Up and Down the volume, M mute, F full screen, Escape leaves full screen.
FocusScope {
    id: root

    property string url: ""
    property real radius: 16
    property bool inDialog: false
    readonly property bool fullScreen: stage.parent === fullScreenHolder
    readonly property VideoPlayerState playerState: stateHolder
    // The window's visibility before full screen, to return to it.
    property int visibilityBeforeFullScreen: Window.Windowed

    // Once, right after the player is made, so that the owner can pause it later.
    signal playerReady(var player)

    function enterFullScreen() {
        if (root.fullScreen || !root.Window.window)
            return
        root.visibilityBeforeFullScreen = root.Window.window.visibility
        fullScreenHolder.parent = QQC2.Overlay.overlay
        stage.parent = fullScreenHolder
        fullScreenHolder.visible = true
        fullScreenHolder.forceActiveFocus()
        root.Window.window.showFullScreen()
    }
    function leaveFullScreen() {
        if (!root.fullScreen)
            return
        stage.parent = card
        fullScreenHolder.visible = false
        const win = root.Window.window
        if (win) {
            if (root.visibilityBeforeFullScreen === Window.Maximized)
                win.showMaximized()
            else
                win.showNormal()
        }
        root.forceActiveFocus()
    }
    function toggleFullScreen() {
        if (root.fullScreen)
            root.leaveFullScreen()
        else
            root.enterFullScreen()
    }
    function handleKey(event) {
        // Alt and Ctrl combinations belong to the window (Alt+Left goes back).
        if (event.modifiers & (Qt.AltModifier | Qt.ControlModifier))
            return
        let handled = true
        switch (event.key) {
        case Qt.Key_Space: stateHolder.togglePlay(); break
        case Qt.Key_Left: stateHolder.seekBack(); break
        case Qt.Key_Right: stateHolder.seekForward(); break
        case Qt.Key_Up: stateHolder.changeVolumeBy(10); break
        case Qt.Key_Down: stateHolder.changeVolumeBy(-10); break
        case Qt.Key_M: stateHolder.toggleMute(); break
        case Qt.Key_F: root.toggleFullScreen(); break
        case Qt.Key_Escape: handled = root.fullScreen; root.leaveFullScreen(); break
        default: handled = false
        }
        if (handled) {
            stateHolder.resetHideTimer()
            event.accepted = true
        }
    }

    implicitWidth: 400
    implicitHeight: 225
    activeFocusOnTab: true
    Accessible.name: "پخش‌کننده ویدیو"
    Accessible.role: Accessible.Grouping
    Keys.onPressed: (event) => root.handleKey(event)
    Component.onDestruction: {
        if (root.fullScreen)
            root.leaveFullScreen()
    }

    VideoPlayerState {
        id: stateHolder
        url: root.url
        videoOutput: outputLoader.item
        // Another tab, a page on top or a minimised window: pause.
        active: root.visible && root.Window.visibility !== Window.Minimized && root.Window.visibility !== Window.Hidden
        onPlayerReady: (player) => root.playerReady(player)
    }

    UI.Card {
        id: card
        anchors.fill: parent
        color: "#424242"
        borderRadius: root.radius
        clipContent: root.radius !== 0
        border: root.activeFocus ? CardBorder.Primary : CardBorder.None

        UI.Loading {
            objectName: "videoLoading"
            anchors.centerIn: parent
            visible: stateHolder.isLoading
            color: "white"
        }

        VideoErrorView {
            objectName: "videoError"
            anchors.fill: parent
            visible: !stateHolder.isLoading && stateHolder.hasError
            inDialog: root.inDialog
            onRetry: stateHolder.reload()
        }

        Item {
            id: stage
            objectName: "videoStage"
            anchors.fill: parent
            visible: !stateHolder.isLoading && !stateHolder.hasError

            Rectangle {
                anchors.fill: parent
                color: root.fullScreen ? "black" : "#424242"
            }
            // Only with a player: a surface without a media backend would end the process.
            Loader {
                id: outputLoader
                anchors.fill: parent
                active: stateHolder.player !== null
                sourceComponent: VideoOutput {
                    fillMode: VideoOutput.PreserveAspectFit
                }
            }
            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onPositionChanged: stateHolder.resetHideTimer()
                // The keys work at once after a click on the picture.
                onPressed: (root.fullScreen ? fullScreenHolder : root).forceActiveFocus()
                onClicked: stateHolder.toggleControls()
                onDoubleClicked: root.toggleFullScreen()
            }

            // Where this video was left last time.
            Rectangle {
                objectName: "videoResume"
                visible: stateHolder.resumePosition > 0
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.topMargin: 12
                width: resumeRow.implicitWidth + 24
                height: 40
                radius: 20
                color: Qt.rgba(0, 0, 0, 0.7)
                Row {
                    id: resumeRow
                    anchors.centerIn: parent
                    spacing: 8
                    UI.Text {
                        anchors.verticalCenter: parent.verticalCenter
                        color: "white"
                        text: "ادامه از " + VideoControlsRules.formatTime(stateHolder.resumePosition) + "؟"
                    }
                    UI.TextButton {
                        objectName: "videoResumeYes"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "ادامه"
                        action: () => stateHolder.acceptResume()
                    }
                    UI.TextButton {
                        objectName: "videoResumeNo"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "از ابتدا"
                        action: () => stateHolder.dismissResume()
                    }
                }
            }

            CustomVideoControls {
                id: controls
                objectName: "videoControls"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                playerState: stateHolder
                fullScreen: root.fullScreen
                opacity: stateHolder.controlsVisible ? 1 : 0
                // Hidden controls take no pointer input: a tap only brings them back.
                enabled: stateHolder.controlsVisible
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 300 } }
                onFullScreenToggled: root.toggleFullScreen()
            }
        }
    }

    // The whole window while in full screen; the stage is moved into it.
    FocusScope {
        id: fullScreenHolder
        visible: false
        parent: root
        x: 0
        y: 0
        z: 1000
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        Keys.onPressed: (event) => root.handleKey(event)
    }
}
