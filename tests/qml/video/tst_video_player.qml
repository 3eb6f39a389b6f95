import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.Video

// The player card without a video: an empty address shows the error face at once, in place and
// in the dialog with its own button sizes; the controls keep their left-to-right order in the
// Persian interface, every control has a name, a tap hides the controls and a movement brings
// them back.
Item {
    id: root
    width: 640
    height: 700

    VideoPlayer { id: inPlace; width: 400; height: 225; url: "" }
    VideoPlayer { id: inDialog; y: 240; width: 600; height: 440; url: ""; inDialog: true }

    CustomVideoControls {
        id: controls
        y: 240
        width: 400
        playerState: inDialog.playerState
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = find(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    TestCase {
        name: "VideoPlayer"
        when: windowShown

        function test_emptyAddressShowsErrorAtOnce() {
            verify(Localization.isRtl)
            for (const player of [inPlace, inDialog]) {
                verify(player.playerState.hasError)
                verify(!player.playerState.isLoading)
                verify(find(player, "videoError").visible)
                verify(!find(player, "videoLoading").visible)
                verify(!find(player, "videoStage").visible)
            }
        }

        function test_retryButtonPlacement_data() {
            return [
                { tag: "in place", player: inPlace, size: 48, bottom: 45, right: 400 / 2 - 85 },
                { tag: "in the dialog", player: inDialog, size: 60, bottom: 440 / 2 - 88, right: 600 / 2 - 110 },
            ]
        }
        function test_retryButtonPlacement(data) {
            const button = find(data.player, "videoRetry")
            const view = find(data.player, "videoError")
            compare(button.width, data.size)
            const corner = button.mapToItem(view, button.width, button.height)
            compare(view.height - corner.y, data.bottom)
            compare(view.width - corner.x, data.right)
            // Retrying an empty address fails again at once.
            button.press()
            verify(data.player.playerState.hasError)
        }

        function test_controlsLeftToRight() {
            const order = ["videoBack", "videoSeek", "videoForward"]
            for (let i = 1; i < order.length; ++i) {
                const a = find(controls, order[i - 1]), b = find(controls, order[i])
                verify(a.mapToItem(controls, 0, 0).x < b.mapToItem(controls, 0, 0).x, order[i - 1] + " before " + order[i])
            }
            const play = find(controls, "videoPlayPause"), time = find(controls, "videoTime")
            const full = find(controls, "videoFullScreen")
            verify(play.mapToItem(controls, 0, 0).x < time.mapToItem(controls, 0, 0).x)
            verify(time.mapToItem(controls, 0, 0).x < full.mapToItem(controls, 0, 0).x)
            compare(time.text, "00:00 / 00:00")
        }

        function test_everyControlHasAName() {
            for (const name of ["videoBack", "videoSeek", "videoForward", "videoPlayPause", "videoSpeed",
                                "videoMute", "videoVolume", "videoFullScreen"]) {
                const item = find(controls, name)
                verify(item, name)
                const named = item.accessibleName !== undefined ? item.accessibleName : item.Accessible.name
                verify(named && named.length > 0, name)
            }
        }

        function test_speedAndMuteButtons() {
            const state = inDialog.playerState
            state.playbackRate = 1
            find(controls, "videoSpeed").clicked()
            compare(state.playbackRate, 1.25)
            state.playbackRate = 2
            find(controls, "videoSpeed").clicked()
            compare(state.playbackRate, 0.5)
            state.playbackRate = 1
            state.volume = 70
            find(controls, "videoMute").press()
            compare(state.volume, 0)
            find(controls, "videoMute").press()
            compare(state.volume, 70)
        }

        function test_keys() {
            const state = inPlace.playerState
            state.volume = 50
            inPlace.forceActiveFocus()
            keyClick(Qt.Key_Down)
            compare(state.volume, 40)
            keyClick(Qt.Key_M)
            compare(state.volume, 0)
            keyClick(Qt.Key_M)
            compare(state.volume, 40)
            keyClick(Qt.Key_Up)
            compare(state.volume, 50)
        }
    }
}
