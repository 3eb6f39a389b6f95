import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "Buttons"
    when: windowShown
    visible: true
    width: 500
    height: 300

    Component { id: buttonComponent; UI.Button { text: "Go" } }
    Component { id: outlinedComponent; UI.OutlinedButton { text: "Go" } }
    Component { id: iconComponent; UI.IconButton { icon: "assets/icons/regular/bell.svg"; toolTip: "bell" } }
    Component { id: timerComponent; Timer {} }
    SignalSpy { id: failSpy; signalName: "actionFailed" }

    // A promise settled by a timer, so the action really is asynchronous.
    function later(ms, fail) {
        return new Promise((resolve, reject) => {
            const t = createTemporaryObject(timerComponent, root, { interval: ms })
            t.triggered.connect(() => fail ? reject("boom") : resolve())
            t.start()
        })
    }

    function test_automatic_loading_data() {
        return [ { tag: "Button", comp: buttonComponent }, { tag: "IconButton", comp: iconComponent } ]
    }

    function test_automatic_loading(data) {
        let calls = 0
        const b = createTemporaryObject(data.comp, root, { action: () => { ++calls; return root.later(400) } })
        verify(!b.busy)
        mouseClick(b)
        compare(calls, 1)
        verify(b.busy, "spinner while the action runs")
        mouseClick(b)
        compare(calls, 1, "a second tap while loading is ignored")
        tryCompare(b, "busy", false, 2000)
        mouseClick(b)
        compare(calls, 2)
    }

    function test_failure_stops_spinner_and_reaches_caller() {
        const b = createTemporaryObject(buttonComponent, root, { action: () => root.later(100, true) })
        failSpy.target = b
        failSpy.clear()
        mouseClick(b)
        verify(b.busy)
        failSpy.wait(2000)
        verify(!b.busy)
        compare(failSpy.signalArguments[0][0], "boom")

        const sync = createTemporaryObject(buttonComponent, root, { action: () => { throw new Error("sync") } })
        failSpy.target = sync
        failSpy.clear()
        mouseClick(sync)
        compare(failSpy.count, 1)
        verify(!sync.busy)
    }

    function test_caller_driven_loading() {
        let calls = 0
        const b = createTemporaryObject(buttonComponent, root, { loading: false, action: () => { ++calls; return root.later(50) } })
        mouseClick(b)
        compare(calls, 1)
        verify(!b.busy, "the caller drives the spinner")
        b.loading = true
        verify(b.busy)
        wait(150)
        verify(b.busy, "the spinner stays after the action until the caller says otherwise")
        mouseClick(b)
        compare(calls, 1, "no taps while the spinner shows")
        b.loading = false
        verify(!b.busy)
    }

    // Whatever drives the spinner, a control whose action's work is still running takes no second
    // tap (a double tap on "ورود به کوییز" opened the quiz twice); once the work has ended, it does.
    function test_inert_while_its_work_runs_data() {
        return [
            { tag: "Button, caller's spinner off", comp: buttonComponent, given: { loading: false } },
            { tag: "OutlinedButton, automatic", comp: outlinedComponent, given: {} },
            { tag: "IconButton, caller's spinner off", comp: iconComponent, given: { loading: false } },
            { tag: "Button, failing work", comp: buttonComponent, given: { loading: false }, fail: true }
        ]
    }
    function test_inert_while_its_work_runs(data) {
        let calls = 0
        const props = Object.assign({ action: () => { ++calls; return root.later(300, data.fail === true) } }, data.given)
        const b = createTemporaryObject(data.comp, root, props)
        mouseClick(b)
        mouseClick(b)
        compare(calls, 1, "the second tap of a double tap does nothing")
        wait(100)
        mouseClick(b)
        compare(calls, 1, "still running")
        tryVerify(() => { mouseClick(b); return calls === 2 }, 2000, "taken again once the work has ended")
    }

    function test_disabled_outlined() {
        let calls = 0
        const b = createTemporaryObject(outlinedComponent, root, { disabled: true, action: () => ++calls })
        mouseClick(b)
        compare(calls, 0)
        compare(b.opacity, 0.5)
        compare(b.ink, Theme.primary.color)
        compare(b.border.color, Theme.primary.color)
    }

    function test_trailing_spinner_and_balancing() {
        const b = createTemporaryObject(buttonComponent, root, { width: 320, loading: true, action: () => {} })
        const trailing = findChild(b, "trailingPart")
        verify(trailing.visible, "without a leading icon the spinner trails the label")
        const label = findChild(b, "label")
        waitForRendering(b)
        const centre = label.mapToItem(b, label.width / 2, 0).x
        verify(Math.abs(centre - b.width / 2) < 1.5, "balanced label stays centred: " + centre)
        b.width = 200
        waitForRendering(b)
        const narrowCentre = label.mapToItem(b, label.width / 2, 0).x
        verify(Math.abs(narrowCentre - b.width / 2) > 5, "no balancing below 300 pixels")
    }
}
