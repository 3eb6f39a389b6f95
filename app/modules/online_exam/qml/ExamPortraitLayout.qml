import QtQuick
import Nivaro.Core
import Nivaro.OnlineExam
import Nivaro.UiKit as UI
import Nivaro.Timer as Countdown

// The exam in one column for every window shape: the loading frame, the error view, or the
// header, student and time card, question pages and bottom bar.
Item {
    id: root

    required property OnlineExamCubit cubit
    readonly property var state: cubit.state
    readonly property var exam: state.exam
    readonly property var timing: state.examTiming
    property var closePage: null
    property var openSheet: null
    readonly property alias pages: pages

    // The seconds shown by the countdown, chosen by the running booklet (a missing time is 0).
    readonly property int chosenSeconds: {
        const t = root.timing
        if (!t)
            return 0
        const special = t.specializedRemainingTime ?? 0
        const general = t.generalRemainingTime ?? 0
        if (t.questionMode === QuestionMode.Special)
            return special !== 0 ? special : general
        if (t.questionMode === QuestionMode.General)
            return general !== 0 ? general : special
        return t.totalRemainingTime
    }
    readonly property string bookletMark: !root.timing || root.timing.questionMode === QuestionMode.Regular ? ""
                                          : root.timing.questionMode === QuestionMode.Special ? "(اختصاصی) " : "(عمومی) "
    readonly property bool showFinish: root.state.isLastQuestion && root.timing !== undefined && root.timing !== null
                                       && root.state.isFinalBooklet

    OnlineExamPortraitShimmmer {
        anchors.fill: parent
        visible: root.state.getDataloading
    }
    // The loading frame's only live control: the way back.
    UI.IconButton {
        objectName: "examLoadingBack"
        visible: root.state.getDataloading
        anchors.left: parent.left
        anchors.leftMargin: 8
        y: 8
        size: 45
        icon: "assets/icons/bold/arrow-right.svg"
        toolTip: "بازگشت"
        action: () => { if (root.closePage) root.closePage() }
    }

    // The questions could not be loaded.
    Item {
        objectName: "examError"
        anchors.fill: parent
        visible: !root.state.getDataloading && root.state.onlineExamPageStatus === OnlineExamPageStatus.Error
        UI.IconButton {
            // At the start side: the right in a right-to-left page.
            anchors.left: parent.left
            anchors.leftMargin: 8
            y: 8
            size: 45
            icon: "assets/icons/bold/arrow-right.svg"
            toolTip: "بازگشت"
            action: () => { if (root.closePage) root.closePage() }
        }
        Column {
            anchors.centerIn: parent
            spacing: 16
            UI.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "مشکلی در بارگیری اطلاعات رخ داده!"
                size: TextSize.S16
                weight: TextWeight.Bold
            }
            UI.OutlinedButton {
                objectName: "examRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160
                text: "تلاش مجدد"
                Accessible.name: text
                action: () => root.cubit.onRetry()
            }
        }
    }

    Item {
        id: examView
        objectName: "examView"
        anchors.fill: parent
        visible: !root.state.getDataloading && root.state.onlineExamPageStatus !== OnlineExamPageStatus.Error && root.exam !== undefined && root.exam !== null

        // Header.
        Item {
            id: header
            width: parent.width
            height: 64
            UI.IconButton {
                objectName: "examBack"
                // The page is mirrored: the start side is the top right in Persian.
                anchors.left: parent.left
                anchors.leftMargin: 8
                y: 8
                size: 45
                icon: "assets/icons/bold/arrow-right.svg"
                toolTip: "بازگشت"
                action: () => { if (root.closePage) root.closePage() }
            }
            UI.IconButton {
                objectName: "examPdf"
                anchors.right: parent.right
                anchors.rightMargin: 8
                y: 8
                size: 45
                visible: !!root.exam && root.exam.pdfQuestionPath !== ""
                icon: "assets/icons/regular/file-text.svg"
                toolTip: "دریافت سوالات"
                action: () => root.cubit.onPdfDownloadTapped()
            }
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 8
                UI.Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "آزمون آنلاین"
                    size: TextSize.S18
                    weight: TextWeight.Bold
                }
                UI.Text {
                    objectName: "examName"
                    maximumLineCount: 1
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, root.width - 130)
                    elide: Text.ElideRight
                    text: root.exam ? root.exam.studentOnlineExam.name : ""
                    size: TextSize.S12
                }
            }
        }

        // The area under the header: student card, with the question card over its lower part.
        Item {
            id: area
            anchors.top: header.bottom
            anchors.bottom: bottomBar.top
            width: parent.width

            UI.Card {
                id: studentCard
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 24, 600)
                height: 230
                borderRadius: 16
                color: Theme.surface
                shadow: CardShadow.Small

                Row {
                    id: studentRow
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 10
                    Rectangle {
                        width: 60
                        height: 60
                        radius: 30
                        color: Theme.surfaceHigh
                        border.width: 3
                        border.color: Theme.primary.color
                        clip: true
                        UI.NetworkImage {
                            anchors.fill: parent
                            anchors.margins: 3
                            visible: !!(root.exam && root.exam.loginedUsers.personalPicPath)
                            url: root.exam && root.exam.loginedUsers.personalPicPath ? root.exam.loginedUsers.personalPicPath : undefined
                        }
                        UI.Icon {
                            anchors.centerIn: parent
                            iconSize: 30
                            visible: !(root.exam && root.exam.loginedUsers.personalPicPath)
                            source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/user.svg")
                        }
                    }
                    Column {
                        width: parent.width - 60 - 80 - 20
                        spacing: 4
                        UI.Text { objectName: "studentFirstName"; text: "نام: " + (root.exam ? root.exam.loginedUsers.firstName : ""); size: TextSize.S12 }
                        UI.Text { text: "نام خانوادگی: " + (root.exam ? root.exam.loginedUsers.lastName : ""); size: TextSize.S12 }
                        UI.Text { objectName: "questionCount"; text: "تعداد سوالات: " + (root.exam ? root.exam.questions.length : 0); size: TextSize.S12 }
                    }
                    Column {
                        width: 80
                        spacing: 6
                        UI.Button {
                            objectName: "finishExamTop"
                            width: 80
                            size: ButtonSize.Sm
                            buttonColor: ButtonColor.ErrorPrimary
                            text: "پایان آزمون"
                            Accessible.name: text
                            action: () => root.cubit.onFinishExamTapped()
                        }
                        UI.Button {
                            objectName: "descriptionButton"
                            width: 80
                            size: ButtonSize.Sm
                            text: " توضیحات "
                            Accessible.name: "توضیحات"
                            disabled: root.exam ? !root.exam.studentOnlineExam.hasDescription : true
                            action: () => root.cubit.onShowDescriptionsTapped()
                        }
                    }
                }

                // Time card.
                Rectangle {
                    x: 12
                    y: studentRow.y + 84
                    width: parent.width - 24
                    height: 64
                    radius: 10
                    color: Theme.surfaceHigh
                    Column {
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 6
                        Item {
                            width: parent.width
                            height: 20
                            UI.Text {
                                id: startLabel
                                objectName: "startLabel"
                                // At the start side (mirrored), the time at the far end.
                                anchors.left: parent.left
                                text: "زمان شروع : "
                                size: TextSize.S12
                            }
                            UI.Text {
                                objectName: "startTime"
                                // At the far end: the left in a right-to-left page; never over
                                // its label.
                                x: Localization.isRtl ? 0 : parent.width - width
                                width: Math.min(implicitWidth, parent.width - startLabel.implicitWidth - 8)
                                LayoutMirroring.enabled: false
                                text: root.exam ? root.exam.studentOnlineExam.startDateTime.split("ساعت").join("-") : ""
                                size: TextSize.S12
                                textFont: TextFont.IranYekan
                                // Left to right, whatever the page's direction.
                                horizontalAlignment: Text.AlignLeft
                                textFormat: Text.PlainText
                                Accessible.name: text
                            }
                        }
                        Item {
                            width: parent.width
                            height: 22
                            UI.Text {
                                id: remainingLabel
                                objectName: "remainingLabel"
                                // The label first (the right in Persian), the countdown after it
                                // at the far end, as the start time above.
                                anchors.left: parent.left
                                width: parent.width - 110
                                text: "زمان باقیمانده " + root.bookletMark + ":"
                                size: TextSize.S12
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                            Item {
                                objectName: "countdownArea"
                                anchors.right: parent.right
                                width: 100
                                height: parent.height
                                UI.Loading {
                                    anchors.centerIn: parent
                                    small: true
                                    visible: !root.timing
                                }
                                UI.Text {
                                    objectName: "examOverText"
                                    anchors.centerIn: parent
                                    visible: !!root.timing && root.chosenSeconds === 0
                                    text: "آزمون پایان یافت!"
                                    color: Theme.error.color
                                    weight: TextWeight.Bold
                                    size: TextSize.S12
                                }
                                Loader {
                                    anchors.centerIn: parent
                                    // A new booklet starts a countdown of its own.
                                    active: !!root.timing && root.chosenSeconds > 0
                                    sourceComponent: Countdown.Timer {
                                        objectName: "examTimer"
                                        seconds: root.chosenSeconds
                                        syncKey: root.cubit.timingRevision
                                        font: TextFont.IranYekan
                                        onDone: root.cubit.onExamTimerDone()
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // Question pages, moved only by the state holder.
            UI.Card {
                id: questionCard
                anchors.horizontalCenter: parent.horizontalCenter
                y: 181
                width: Math.min(parent.width - 24, 600)
                height: Math.min(parent.height - y - 8, 750)
                borderRadius: 16
                color: Theme.background
                shadow: CardShadow.Medium
                clipContent: true

                // The strip's place is computed from the page shown and the card's width at every
                // moment, so a resize, maximise or full screen always leaves the state's current
                // question on screen, never a neighbour or half of one.
                Item {
                    id: pages
                    objectName: "questionPages"
                    anchors.fill: parent
                    clip: true
                    readonly property int count: root.exam ? root.exam.questions.length : 0
                    // The next question comes from the end side: the left in Persian.
                    readonly property int dir: Localization.isRtl ? -1 : 1
                    // The page on screen: whole at rest, between two only while sliding.
                    property real shown: 0
                    readonly property bool moving: slide.running
                    property int seenJump: 0

                    function itemAtIndex(index) {
                        const slot = strip.itemAt(index) as Loader
                        return slot ? slot.item : null
                    }
                    // Follows the state: a jump (a new booklet, the first load) goes at once, a
                    // move slides over 200 ms.
                    function follow() {
                        const target = root.state.currentPage
                        if (root.state.pageJump !== seenJump) {
                            seenJump = root.state.pageJump
                            slide.stop()
                            shown = target
                            return
                        }
                        if (slide.running ? slide.to === target : shown === target)
                            return
                        slide.stop()
                        slide.from = shown
                        slide.to = target
                        slide.start()
                    }
                    Component.onCompleted: {
                        seenJump = root.state.pageJump
                        shown = root.state.currentPage
                    }
                    Connections {
                        target: root.cubit
                        function onStateChanged() { pages.follow() }
                    }
                    NumberAnimation {
                        id: slide
                        target: pages
                        property: "shown"
                        duration: 200
                        easing.type: Easing.InCubic
                    }

                    Repeater {
                        id: strip
                        // A count, not the list: the pages stay while answers and timings change.
                        model: pages.count
                        delegate: Loader {
                            id: slot
                            required property int index
                            x: pages.dir * (index - pages.shown) * pages.width
                            width: pages.width
                            height: pages.height
                            // Only the pages on screen or sliding in are built.
                            active: Math.abs(index - pages.shown) < 1 || index === root.state.currentPage
                            sourceComponent: QuestionView {
                                number: slot.index + 1
                                question: root.exam && slot.index < root.exam.questions.length ? root.exam.questions[slot.index] : null
                                answer: question ? root.state.answers[String(question.id)] : undefined
                                answerAction: (id, option) => root.cubit.onQuestionAnswered(id, option)
                            }
                        }
                    }
                }
            }
        }

        // Bottom bar.
        Item {
            id: bottomBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: 80
            Row {
                anchors.centerIn: parent
                spacing: Math.max(16, (Math.min(root.width, 600) - 300) / 2)
                UI.Button {
                    objectName: "previousButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 100
                    text: "قبلی"
                    Accessible.name: text
                    disabled: root.state.isFirstQuestion || (root.exam ? !root.exam.studentOnlineExam.isPossibilityGoBack : true)
                    action: () => root.cubit.onPreviosQuestionTapped()
                }
                UI.Inkwell {
                    objectName: "answerSheetEntry"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 80
                    height: 60
                    radius: 8
                    accessibleName: "پاسخ برگ"
                    onTapped: if (typeof root.openSheet === "function") root.openSheet.call(null)
                    Column {
                        anchors.centerIn: parent
                        spacing: 2
                        UI.Icon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            iconSize: 26
                            source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/book-open.svg")
                        }
                        UI.Text { anchors.horizontalCenter: parent.horizontalCenter; text: "پاسخ برگ"; size: TextSize.S12 }
                    }
                }
                UI.Button {
                    objectName: root.showFinish ? "finishButton" : "nextButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 100
                    text: root.showFinish ? "پایان" : "بعدی"
                    Accessible.name: text
                    buttonColor: root.showFinish ? ButtonColor.ErrorPrimary : ButtonColor.Primary
                    action: () => root.showFinish ? root.cubit.onFinishExamTapped() : root.cubit.onNextQuestionTapped()
                }
            }
        }
    }
}
