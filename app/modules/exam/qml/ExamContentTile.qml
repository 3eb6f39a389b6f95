import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Exam
import Nivaro.UiKit as UI

// The opened exam tile: its dates, three facts, and either the three result buttons (an owned
// exam closed for entry) or the price row with the way in or the purchase button.
Item {
    id: root

    required property ExamCubit cubit
    required property int index
    property var exam: undefined
    // Read again whenever the exam is (a new value at every load): a bare "root.cubit.state;"
    // statement is dropped by the compiler and would leave the action as first computed.
    readonly property int action: root.exam !== undefined ? root.cubit.tileAction(root.index) : ExamTileAction.Buy
    readonly property bool wide: width >= 315
    readonly property bool busy: root.exam !== undefined && root.cubit.state.busyOnlineExamId === root.exam.onlineExamId
    // This exam's purchase is on its way; any purchase makes the button wait.
    readonly property bool buying: root.exam !== undefined && root.cubit.state.purchasing === "5:" + root.exam.id
    readonly property bool anyPurchase: root.cubit.state.purchasing !== ""
    // The entrance card or the report, with its progress on the button that started it.
    function progressText(idle) {
        return !download.running ? idle
               : download.fraction >= 0 ? Math.round(download.fraction * 100) + "٪"
               : Formatter.byteToText(download.received)
    }
    readonly property bool hasQuestionFiles: {
        const e = root.exam
        const given = (v) => typeof v === "string" && v !== ""
        return e ? given(e.questionsPdf) || given(e.questionsPdf_2) || given(e.pdfQuestionAnswer) : false
    }
    readonly property bool hasAnalysis: root.exam !== undefined && typeof root.exam.analysisVideoLink === "string"
                                        && root.exam.analysisVideoLink !== ""
    readonly property bool resultsOpen: root.exam ? root.exam.canUserAccessRes : false

    objectName: "examContentTile"
    implicitHeight: column.height + 24

    FileDownload { id: download }

    Column {
        id: column
        x: 16
        y: 12
        width: root.width - 32
        spacing: 12

        Flow {
            width: parent.width
            spacing: 16
            Repeater {
                model: {
                    const e = root.exam
                    if (!e)
                        return []
                    const out = [{ label: "شروع از ", value: e.startDateTime }, { label: "پایان در ", value: e.endDateTime }]
                    if (typeof e.ressAccessTime === "string" && e.ressAccessTime !== "")
                        out.push({ label: "مشاهده نتایج از", value: " " + e.ressAccessTime })
                    return out
                }
                delegate: Row {
                    id: dateItem
                    required property var modelData
                    spacing: 4
                    UI.Image { width: 16; height: 16; path: "assets/icons/regular/calendar.svg"; color: Theme.primary.color }
                    UI.Text { text: dateItem.modelData.label + dateItem.modelData.value; type: TextType.CaptionLg }
                }
            }
        }

        Row {
            id: facts
            width: parent.width
            spacing: 8
            readonly property real cardWidth: (width - 16) / 3
            Repeater {
                model: [
                    { title: "مدت زمان آزمون:", value: root.exam ? String(root.exam.courseDuration) + " دقیقه" : "", strong: false, highlight: false },
                    { title: "تعداد سوالات آزمون:", value: root.exam ? root.exam.numberQuestions + " سوال" : "", strong: false, highlight: false },
                    { title: "نمره منفی:", value: root.exam && root.exam.hasNegativePoint ? "دارد" : "ندارد", strong: true,
                      highlight: root.exam ? root.exam.hasNegativePoint : false }
                ]
                delegate: UI.Card {
                    id: fact
                    required property var modelData
                    width: facts.cardWidth
                    height: 60
                    color: Theme.surface
                    border: CardBorder.Light
                    Column {
                        anchors.centerIn: parent
                        spacing: 4
                        UI.Text { anchors.horizontalCenter: parent.horizontalCenter; text: fact.modelData.title; type: TextType.CaptionMd; color: Theme.outlineBold }
                        UI.Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: fact.modelData.value
                            type: TextType.CaptionLg
                            weight: TextWeight.Bold
                            color: fact.modelData.strong ? (fact.modelData.highlight ? Theme.primary.color : Theme.outlineMedium)
                                                         : Theme.onSurface
                        }
                    }
                }
            }
        }

        // The three buttons of an owned exam closed for entry; before results are open each
        // only asks the student to wait.
        Row {
            objectName: "resultButtons"
            visible: root.action === ExamTileAction.ResultButtons
            width: parent.width
            spacing: 8
            readonly property real buttonWidth: (width - 16) / 3
            UI.OutlinedButton {
                objectName: "analysisButton"
                width: parent.buttonWidth
                size: ButtonSize.Sm
                text: "تحلیل سوالات"
                Accessible.name: text
                disabled: root.resultsOpen && !root.hasAnalysis
                action: () => { root.cubit.onAnalysisTapped(root.index) }
            }
            UI.OutlinedButton {
                objectName: "questionsButton"
                width: parent.buttonWidth
                size: ButtonSize.Sm
                text: "دانلود سوالات"
                Accessible.name: text
                disabled: root.resultsOpen && !root.hasQuestionFiles
                action: () => { root.cubit.onQuestionsTapped(root.index) }
            }
            UI.Button {
                objectName: "resultButton"
                width: parent.buttonWidth
                size: ButtonSize.Sm
                text: root.progressText("مشاهده نتایج")
                Accessible.name: "مشاهده نتایج"
                loading: root.busy
                disabled: root.busy
                action: () => root.cubit.onResultTapped(root.index, download)
            }
        }

        Item {
            objectName: "priceRow"
            visible: root.action !== ExamTileAction.ResultButtons
            width: parent.width
            height: 40
            UI.Text {
                id: priceLabel
                maximumLineCount: 1
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 120)
                text: "قیمت آزمون:"
                type: TextType.BodyMd
                elide: Text.ElideRight
            }
            UI.Text {
                objectName: "boughtLabel"
                anchors.left: priceLabel.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: root.exam ? root.exam.hasAccess : false
                text: "خریداری شده"
                type: TextType.BodyMd
                weight: TextWeight.Bold
                color: Theme.success.color
            }
            PriceText {
                anchors.left: priceLabel.right
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: root.exam ? !root.exam.hasAccess : false
                price: root.exam ? root.exam.price : 0
                discountPrice: root.exam ? root.exam.discountPrice : 0
                discountPercent: root.exam ? root.exam.discountPercent : 0
            }
            Loader {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                active: root.wide
                sourceComponent: actionButton
            }
        }

        Loader {
            // Narrow tiles: the button stands on its own line.
            active: !root.wide && root.action !== ExamTileAction.ResultButtons
            visible: active
            width: parent.width
            sourceComponent: actionButton
        }

        UI.TextButton {
            objectName: "cancelDownload"
            visible: download.running
            text: "لغو دانلود"
            Accessible.name: text
            action: () => download.cancel()
        }
    }

    Component {
        id: actionButton
        UI.Button {
            objectName: "tileActionButton"
            width: root.wide ? 106 : column.width
            size: ButtonSize.Sm
            buttonColor: root.action === ExamTileAction.Buy ? ButtonColor.Secondary : ButtonColor.Primary
            readonly property string idleText: root.action === ExamTileAction.EnterOnline ? "ورود به آزمون"
                : root.action === ExamTileAction.EntranceCard ? "کارت ورود به جلسه" : "خرید آزمون"
            text: root.action === ExamTileAction.EntranceCard ? root.progressText(idleText) : idleText
            Accessible.name: idleText
            loading: root.action === ExamTileAction.Buy ? root.buying : root.busy
            disabled: root.action === ExamTileAction.Buy ? root.anyPurchase : root.busy
            // The work is handed back, so the button stays inert until it has ended.
            action: () => root.action === ExamTileAction.Buy ? root.cubit.onBuyExamTapped(root.index)
                                                             : root.cubit.onEnterTapped(root.index, download)
        }
    }
}
