import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.Course
import Nivaro.UiKit as UI

// The quiz tile's controls that start work stay inert while it runs: "ورود به کوییز" (the
// look-up of the quiz's reference, then the page) and "مشاهده نتایج" (the report's download).
TestCase {
    id: root
    name: "QuizTile"
    when: windowShown
    visible: true
    width: 420
    height: 400

    Component { id: tileComponent; CourseQuizzesContentTile { width: 400 } }
    Component { id: timerComponent; Timer {} }

    function quiz(canJoin) {
        return { name: "کوییز ۱", onlineExamId: 4011, startDateTime: "1402/01/01", endDateTime: "1402/01/02",
                 resAccessTime: "", duration: 10, onlineExamQuestionCount: 5, hasNegativePoint: false,
                 canUserJoinExam: canJoin, canUserAccessRes: true, analysisVideoLink: "" }
    }
    function later(ms) {
        return new Promise((resolve) => {
            const t = createTemporaryObject(timerComponent, root, { interval: ms })
            t.triggered.connect(() => resolve())
            t.start()
        })
    }

    function test_a_running_action_takes_no_second_tap_data() {
        return [ { tag: "enter", canJoin: true, button: "enterQuiz" },
                 { tag: "result report", canJoin: false, button: "resultButton" } ]
    }
    function test_a_running_action_takes_no_second_tap(data) {
        let calls = 0
        const work = () => { ++calls; return root.later(300) }
        const tile = createTemporaryObject(tileComponent, root, { quiz: quiz(data.canJoin), enterAction: work,
                                                                  resultAction: (download) => work() })
        const button = findChild(tile, data.button)
        verify(button && button.visible)
        waitForRendering(tile)
        mouseClick(button)
        mouseClick(button)
        compare(calls, 1, "one tap's work at a time")
        verify(button.busy, "its spinner shows while the work runs")
        tryVerify(() => !button.busy, 2000)
        mouseClick(button)
        compare(calls, 2)
    }
}
