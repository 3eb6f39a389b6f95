import QtQuick
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.Video
import Nivaro.UiKit as UI

// The player's own controls, on a faint black band along the bottom: ten-second steps and the
// seek bar above; play or pause, the time, the speed, the volume and full screen below. Always
// laid out left to right. Every control first keeps the controls on screen for another while.
Rectangle {
    id: root

    required property VideoPlayerState playerState
    property bool fullScreen: false
    // The seek bar's value while the user drags it; -1 when not dragging.
    property real dragValue: -1
    readonly property int seekMaximum: VideoControlsRules.seekBarMaximum(playerState.duration)

    signal fullScreenToggled()

    function interact() { root.playerState.resetHideTimer() }

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    color: Qt.rgba(0, 0, 0, 0.2)
    implicitHeight: column.implicitHeight + 10

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 8
        anchors.rightMargin: 8

        Item {
            width: parent.width
            height: 30

            UI.IconButton {
                id: back
                objectName: "videoBack"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                size: 30
                iconSize: 18
                color: "transparent"
                iconColor: "white"
                icon: "assets/icons/regular/arrow-counter-clockwise.svg"
                toolTip: "۱۰ ثانیه عقب"
                action: () => { root.interact(); root.playerState.seekBack() }
            }
            QQC2.Slider {
                id: seek
                objectName: "videoSeek"
                anchors.left: back.right
                anchors.right: forward.left
                anchors.verticalCenter: parent.verticalCenter
                from: 0
                to: root.seekMaximum
                stepSize: 1
                Accessible.name: "نوار پیشرفت"
                onMoved: { root.interact(); root.dragValue = value }
                onPressedChanged: {
                    root.interact()
                    if (!pressed && root.dragValue >= 0) {
                        const seconds = Math.floor(root.dragValue)
                        root.dragValue = -1
                        root.playerState.seekToSeconds(seconds)
                    }
                }
                Keys.onReleased: (event) => {
                    // Arrow keys move the bar without a drag: seek when they are let go.
                    if (root.dragValue >= 0 && (event.key === Qt.Key_Left || event.key === Qt.Key_Right)) {
                        const seconds = Math.floor(root.dragValue)
                        root.dragValue = -1
                        root.playerState.seekToSeconds(seconds)
                    }
                }
                Binding on value {
                    when: root.dragValue < 0
                    value: VideoControlsRules.seekBarValue(root.playerState.position, root.playerState.duration)
                    restoreMode: Binding.RestoreNone
                }
                background: Rectangle {
                    x: seek.leftPadding
                    y: seek.topPadding + seek.availableHeight / 2 - height / 2
                    width: seek.availableWidth
                    height: 3
                    radius: 1.5
                    color: Qt.rgba(1, 1, 1, 0.35)
                    Rectangle {
                        width: seek.visualPosition * parent.width
                        height: parent.height
                        radius: 1.5
                        color: Theme.primary.color
                    }
                }
                handle: Rectangle {
                    x: seek.leftPadding + seek.visualPosition * (seek.availableWidth - width)
                    y: seek.topPadding + seek.availableHeight / 2 - height / 2
                    width: 12
                    height: 12
                    radius: 6
                    color: Theme.primary.color
                    border.color: seek.activeFocus ? "white" : "transparent"
                }
            }
            UI.IconButton {
                id: forward
                objectName: "videoForward"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                size: 30
                iconSize: 18
                color: "transparent"
                iconColor: "white"
                icon: "assets/icons/regular/arrow-clockwise.svg"
                toolTip: "۱۰ ثانیه جلو"
                action: () => { root.interact(); root.playerState.seekForward() }
            }
        }

        Item {
            width: parent.width
            height: 40

            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 5
                UI.IconButton {
                    objectName: "videoPlayPause"
                    size: 40
                    iconSize: 22
                    color: "transparent"
                    iconColor: "white"
                    icon: root.playerState.playing ? "assets/icons/fill/pause-fill.svg" : "assets/icons/fill/play-fill.svg"
                    toolTip: root.playerState.playing ? "توقف" : "پخش"
                    action: () => { root.interact(); root.playerState.togglePlay() }
                }
                UI.Text {
                    objectName: "videoTime"
                    anchors.verticalCenter: parent.verticalCenter
                    text: VideoControlsRules.timeText(root.playerState.position, root.playerState.duration)
                    color: "white"
                    textFont: TextFont.Outfit
                    size: TextSize.S12
                }
            }

            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                QQC2.AbstractButton {
                    id: speed
                    objectName: "videoSpeed"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 30
                    activeFocusOnTab: true
                    Accessible.name: "سرعت پخش " + root.playerState.playbackRate
                    Accessible.role: Accessible.Button
                    onClicked: {
                        root.interact()
                        const rates = VideoControlsRules.playbackRates()
                        const at = rates.indexOf(root.playerState.playbackRate)
                        root.playerState.playbackRate = rates[(at + 1) % rates.length]
                    }
                    Keys.onReturnPressed: speed.clicked()
                    Keys.onEnterPressed: speed.clicked()
                    background: Rectangle {
                        radius: 6
                        color: speed.hovered || speed.activeFocus ? Qt.rgba(1, 1, 1, 0.2) : "transparent"
                        border.color: Qt.rgba(1, 1, 1, 0.5)
                    }
                    contentItem: UI.Text {
                        text: root.playerState.playbackRate + "×"
                        color: "white"
                        textFont: TextFont.Outfit
                        size: TextSize.S12
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                }
                UI.IconButton {
                    objectName: "videoMute"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 30
                    iconSize: 18
                    color: "transparent"
                    iconColor: "white"
                    icon: VideoControlsRules.volumeIconPath(root.playerState.volume)
                    toolTip: root.playerState.volume === 0 ? "صدا" : "بی‌صدا"
                    action: () => { root.interact(); root.playerState.toggleMute() }
                }
                QQC2.Slider {
                    id: volume
                    objectName: "videoVolume"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 100
                    from: 0
                    to: 100
                    Accessible.name: "میزان صدا"
                    onMoved: { root.interact(); root.playerState.volume = value }
                    Binding on value {
                        when: !volume.pressed
                        value: root.playerState.volume
                        restoreMode: Binding.RestoreNone
                    }
                    background: Rectangle {
                        x: volume.leftPadding
                        y: volume.topPadding + volume.availableHeight / 2 - height / 2
                        width: volume.availableWidth
                        height: 2
                        color: Qt.rgba(1, 1, 1, 0.35)
                        Rectangle {
                            width: volume.visualPosition * parent.width
                            height: parent.height
                            color: "white"
                        }
                    }
                    handle: Rectangle {
                        x: volume.leftPadding + volume.visualPosition * (volume.availableWidth - width)
                        y: volume.topPadding + volume.availableHeight / 2 - height / 2
                        width: 12
                        height: 12
                        radius: 6
                        color: "white"
                        border.color: volume.activeFocus ? Theme.primary.color : "transparent"
                    }
                }
                UI.IconButton {
                    objectName: "videoFullScreen"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 34
                    iconSize: 20
                    color: "transparent"
                    iconColor: "white"
                    icon: root.fullScreen ? "assets/icons/fill/corners-in-fill.svg" : "assets/icons/fill/corners-out-fill.svg"
                    toolTip: root.fullScreen ? "خروج از تمام صفحه" : "تمام صفحه"
                    action: () => { root.interact(); root.fullScreenToggled() }
                }
            }
        }
    }
}
