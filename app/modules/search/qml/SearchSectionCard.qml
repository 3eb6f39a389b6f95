import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// One hit: the kind's icon on a tile, the title, the level and the price ("Vip", the price, or
// "رایگان"). A tap opens the hit's page; a video goes through the VIP gate first.
UI.Inkwell {
    id: root

    property int hitId: 0
    property int itemType: 0
    property string title: ""
    property string levelName: ""
    property bool isVIP: false
    property var price: 0
    property var applicationModal: undefined
    // Shows a video's notice when the gate refuses it.
    property var modalDialog: null

    readonly property string iconSource: itemType === SearchItemType.Exam ? "assets/icons/regular/check-circle.svg"
                                       : itemType === SearchItemType.Course ? "assets/icons/regular/book-open.svg"
                                       : itemType === SearchItemType.QuestionGroup ? "assets/icons/regular/file-text.svg"
                                       : itemType === SearchItemType.BookletGroup ? "assets/icons/regular/download-simple.svg"
                                       : "assets/icons/regular/play-circle.svg"

    function open() {
        switch (root.itemType) {
        case SearchItemType.Exam:
            AppRouter.openNamed("exam/:examId", { examId: root.hitId })
            break
        case SearchItemType.Course:
            AppRouter.openNamed("course/:CourseId", { CourseId: root.hitId })
            break
        case SearchItemType.QuestionGroup:
            AppRouter.openNamed("question-group/:QuestionGroupId", { QuestionGroupId: root.hitId })
            break
        case SearchItemType.BookletGroup:
            AppRouter.openNamed("booklet-group/:BookletGroupId", { BookletGroupId: root.hitId })
            break
        default: {
            const verdict = LinkRules.gate(root.isVIP, root.applicationModal)
            if (verdict === VipGateResult.Open)
                AppRouter.openNamed("/video/:id", { id: root.hitId })
            else if (verdict === VipGateResult.ShowModal && root.modalDialog)
                root.modalDialog.showModal(root.applicationModal)
            else
                SnackBar.show(LinkRules.noAccessText(), SnackType.Warning)
        }
        }
    }

    objectName: "searchHit"
    height: Math.max(73, row.implicitHeight + 20)
    radius: 8
    color: "#FDFDFD"
    hoverColor: UiKitStyle.alpha(Theme.primary.color, 0.06)
    focusColor: UiKitStyle.alpha(Theme.primary.color, 0.1)
    splashColor: UiKitStyle.alpha(Theme.primary.color, 0.12)
    highlightColor: UiKitStyle.alpha(Theme.primary.color, 0.08)
    accessibleName: root.title
    onTapped: root.open()

    Row {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: 10
        spacing: 12
        Rectangle {
            width: 52
            height: 52
            radius: 8
            color: Theme.background
            UI.Icon {
                anchors.centerIn: parent
                iconSize: 26
                source: UiKitStyle.tint(root.itemType === SearchItemType.Video ? Theme.primary.color : Theme.onSurface,
                                        root.iconSource)
            }
        }
        Column {
            width: row.width - 52 - row.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            UI.Text {
                objectName: "hitTitle"
                width: parent.width
                text: root.title
                type: TextType.H6
                color: "#1E1E1E"
            }
            Row {
                spacing: 14
                Row {
                    spacing: 4
                    UI.Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        iconSize: 16
                        source: UiKitStyle.tint(Theme.outlineBold, "assets/icons/regular/users.svg")
                    }
                    UI.Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.levelName
                        type: TextType.CaptionSm
                        color: "#5A5A5A"
                    }
                }
                Row {
                    spacing: 4
                    UI.Icon {
                        anchors.verticalCenter: parent.verticalCenter
                        iconSize: 16
                        source: UiKitStyle.tint(Theme.outlineBold, "assets/icons/regular/coins.svg")
                    }
                    UI.Text {
                        objectName: "hitPrice"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.isVIP ? "Vip" : Number(root.price) === 0 ? "رایگان" : Formatter.priceToText(String(root.price))
                        type: TextType.CaptionSm
                        color: "#5A5A5A"
                    }
                }
            }
        }
    }
}
