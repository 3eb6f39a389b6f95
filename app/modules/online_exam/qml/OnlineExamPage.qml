import QtQuick
import Nivaro.Core
import Nivaro.OnlineExam
import Nivaro.UiKit as UI

// A timed online exam, opened with its reference. Keys: 1 to 4 choose an option, the arrows
// move between questions (mirrored right to left), A opens the answer sheet, Escape goes back.
// Back from a running exam asks first, naming the questions still unanswered.
Rectangle {
    id: root
    objectName: "onlineExamPage"

    property routePage page
    // A state holder made elsewhere (the screenshot tool); normally the page makes its own.
    property OnlineExamCubit givenCubit: null
    readonly property OnlineExamCubit cubit: givenCubit ? givenCubit : ownCubit

    color: "#FBFBFD"
    focus: true
    LayoutMirroring.enabled: Localization.isRtl
    LayoutMirroring.childrenInherit: true

    OnlineExamCubit {
        id: ownCubit
        refId: root.textParam(root.page.params, "refId")
    }
    Component.onCompleted: {
        SnackBar.keepClear(root, root.noticeRoom)
        root.cubit.onInit()
    }
    // The keys work from the start, without a click into the page first (once the page is in
    // its window).
    Timer {
        interval: 0
        running: true
        onTriggered: root.forceActiveFocus()
    }

    // A path value as text ("" when absent).
    function textParam(params, name) { return params[name] !== undefined ? String(params[name]) : "" }
    function closePage() { AppRouter.pop() }
    function requestBack() {
        if (!root.cubit.isRunning()) {
            root.closePage()
            return
        }
        leaveDialog.unanswered = root.cubit.unansweredCount()
        leaveDialog.show().then(leave => { if (leave) root.closePage() })
    }
    function openSheet() {
        if (root.cubit.state.exam)
            sheet.show()
    }

    // The one-shot requests of the state, once each.
    property int seenDescription: 0
    property int seenConfirm: 0
    property int seenFinish: 0
    Connections {
        target: root.cubit
        function onStateChanged() {
            const s = root.cubit.state
            if (s.showDescriptionDialog !== root.seenDescription) {
                root.seenDescription = s.showDescriptionDialog
                if (s.exam) {
                    descriptionDialog.title = s.exam.studentOnlineExam.titleStartOnlineExam
                    descriptionDialog.description = s.exam.studentOnlineExam.descriptionStartOnlineExam
                    descriptionDialog.show()
                }
            }
            if (s.showFinishConfirmDlog !== root.seenConfirm) {
                root.seenConfirm = s.showFinishConfirmDlog
                confirmDialog.show()
            }
            if (s.showFinishDlog !== root.seenFinish) {
                root.seenFinish = s.showFinishDlog
                confirmDialog.close()
                sheet.close()
                finishDialog.show().then(() => root.closePage())
            }
        }
    }

    // Notices keep above the bottom bar while the exam is on screen.
    readonly property real noticeRoom: root.visible && root.cubit.state.hasExam && !root.cubit.state.getDataloading ? 80 : 0
    onNoticeRoomChanged: SnackBar.keepClear(root, noticeRoom)
    Component.onDestruction: SnackBar.keepClear(root, 0)

    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Escape) {
            root.requestBack()
            event.accepted = true
            return
        }
        const s = root.cubit.state
        // Alt with an arrow is the window's back key.
        if (!s.exam || (event.modifiers & Qt.AltModifier))
            return
        const digits = { "1": 1, "2": 2, "3": 3, "4": 4, "۱": 1, "۲": 2, "۳": 3, "۴": 4 }
        const option = digits[event.text]
        const rtl = Localization.isRtl
        if (option !== undefined && s.currentPage < s.exam.questions.length) {
            const q = s.exam.questions[s.currentPage]
            const text = [q.options.option1, q.options.option2, q.options.option3, q.options.option4][option - 1]
            if (text !== "#@#")
                root.cubit.onQuestionAnswered(q.id, option)
            event.accepted = true
        } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
            const forward = (event.key === Qt.Key_Left) === rtl
            if (forward)
                root.cubit.onNextQuestionTapped()
            else if (!s.isFirstQuestion && s.exam.studentOnlineExam.isPossibilityGoBack)
                root.cubit.onPreviosQuestionTapped()
            event.accepted = true
        } else if (event.key === Qt.Key_A || event.text === "ش") {
            root.openSheet()
            event.accepted = true
        }
    }

    UI.SafeArea {
        anchors.fill: parent
        ExamPortraitLayout {
            id: layout
            anchors.fill: parent
            cubit: root.cubit
            closePage: () => root.requestBack()
            openSheet: () => root.openSheet()
        }
    }

    // A closed dialog or sheet hands the keys back to the exam.
    ExamDiscriptionDialog { id: descriptionDialog; onClosed: root.forceActiveFocus() }
    FinishConfirmDialog { id: confirmDialog; cubit: root.cubit; onClosed: root.forceActiveFocus() }
    ExamFinishDialog { id: finishDialog }
    ExamLeaveDialog { id: leaveDialog; onClosed: root.forceActiveFocus() }
    ExamOverviewBottomSheet { id: sheet; cubit: root.cubit; onClosed: root.forceActiveFocus() }
}
