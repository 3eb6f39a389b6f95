import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The group's banner and facts: name, the free badge, the information button, the VIP gift line,
// and whether it is held online or in person, how many exams it has and when it starts.
Column {
    id: root

    property var detail: undefined
    property int examCount: 0
    // The student has the whole group (then it is not offered as free).
    readonly property bool ownsGroup: root.detail ? root.detail.studentAccessToCourse.isAccessToEntireCourse : false
    readonly property bool hasStart: !!root.detail && typeof root.detail.startDate === "string" && root.detail.startDate !== ""

    signal infoTapped

    objectName: "examInfoCard"
    spacing: 12

    UI.Card {
        width: root.width
        height: root.width / 3.2
        borderRadius: 8
        clipContent: true
        color: Theme.outlineLight
        UI.NetworkImage {
            anchors.fill: parent
            url: root.detail ? root.detail.bannerPicPath : ""
        }
    }

    Item {
        width: root.width
        height: Math.max(nameText.height, infoButton.height)
        UI.Text {
            id: nameText
            objectName: "groupName"
            anchors.left: parent.left
            anchors.right: freeBadge.visible ? freeBadge.left : infoButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.detail ? root.detail.name : ""
            type: TextType.H6
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Rectangle {
            id: freeBadge
            objectName: "groupFreeBadge"
            visible: root.detail ? root.detail.isFree && !root.ownsGroup : false
            anchors.right: infoButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: freeText.implicitWidth + 16
            height: 24
            radius: 6
            color: Theme.success.color
            UI.Text { id: freeText; anchors.centerIn: parent; text: "رایگان"; type: TextType.CaptionMd; color: "white" }
        }
        UI.IconButton {
            id: infoButton
            objectName: "infoButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: 36
            iconSize: 20
            icon: "assets/icons/regular/info.svg"
            accessibleName: "اطلاعات بیشتر"
            action: () => root.infoTapped()
        }
    }

    Row {
        objectName: "vipGiftLine"
        visible: root.detail ? root.detail.isVIPGift : false
        spacing: 6
        UI.Image { width: 20; height: 20; path: "assets/icons/bold/star.svg"; color: Theme.warning.color }
        UI.Text { anchors.verticalCenter: parent.verticalCenter; text: "با خرید این آزمون، VIP شوید"; type: TextType.BodyMd; color: Theme.warning.color }
    }

    Flow {
        width: root.width
        spacing: 16
        Row {
            spacing: 4
            UI.Image { width: 18; height: 18; path: "assets/icons/regular/file-text.svg"; color: Theme.primary.color }
            UI.Text { text: " آزمون"; type: TextType.CaptionLg }
            UI.Text {
                objectName: "examKindFact"
                text: root.detail && root.detail.examType === ExamType.Regular ? "حضوری" : "آنلاین"
                type: TextType.CaptionLg
            }
        }
        Row {
            spacing: 4
            UI.Image { width: 18; height: 18; path: "assets/icons/regular/squares-four.svg"; color: Theme.primary.color }
            UI.Text { objectName: "examCountFact"; text: " " + root.examCount + " زیرآزمون"; type: TextType.CaptionLg }
        }
        Row {
            visible: root.hasStart
            spacing: 4
            UI.Image { width: 18; height: 18; path: "assets/icons/regular/calendar.svg"; color: Theme.primary.color }
            UI.Text { objectName: "startFact"; text: "شروع از" + (root.hasStart ? root.detail.startDate : ""); type: TextType.CaptionLg }
        }
    }
}
