import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The course's banner, name and four facts.
Column {
    id: root

    property var detail
    property int meetingsLoaded: 0
    readonly property bool ownsCourse: detail ? detail.studentAccessToCourse.isAccessToEntireCourse : false
    readonly property string meetingCount: {
        if (!detail)
            return ""
        const given = detail.courseMeetingCount
        return given !== undefined && given !== null && given !== "" ? String(given) : String(root.meetingsLoaded)
    }

    signal infoTapped

    objectName: "courseInfoCard"
    spacing: 12

    UI.NetworkImage {
        width: Math.min(root.width, 600)
        height: width / 3.2
        anchors.horizontalCenter: parent.horizontalCenter
        url: root.detail ? root.detail.bannerPicPath : undefined
    }
    Item {
        width: root.width
        height: Math.max(nameText.height, 40)
        UI.Text {
            id: nameText
            objectName: "courseName"
            anchors.left: parent.left
            anchors.right: freeBadge.visible ? freeBadge.left : infoButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: root.detail ? root.detail.name : ""
            type: TextType.H5
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
        }
        Rectangle {
            id: freeBadge
            objectName: "courseFreeBadge"
            visible: root.detail ? root.detail.isFree && !root.ownsCourse : false
            anchors.right: infoButton.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: freeText.width + 16
            height: 24
            radius: 12
            color: Theme.success.color
            UI.Text { id: freeText; anchors.centerIn: parent; text: "رایگان"; color: "#FFFFFF"; type: TextType.CaptionMd }
        }
        UI.IconButton {
            id: infoButton
            objectName: "courseInfoButton"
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
        visible: root.detail ? root.detail.isVIPGift : false
        spacing: 8
        UI.Icon { iconSize: 20; source: UiKitStyle.tint("#E0A100", "assets/icons/bold/star.svg") }
        UI.Text { text: "با خرید این دوره، VIP شوید"; type: TextType.BodyMd; color: "#B07E00" }
    }
    Flow {
        width: root.width
        spacing: 16
        Repeater {
            model: root.detail ? [
                { icon: "book-open", text: "دوره " + root.detail.courseTypeName },
                { icon: "user", text: "استاد " + root.detail.teacherFullName },
                { icon: "squares-four", text: root.meetingCount + " جلسه" },
                { icon: "house", text: "در پلتفرم اسکای روم" }
            ] : []
            Row {
                id: fact
                required property var modelData
                spacing: 6
                UI.Icon { iconSize: 18; source: UiKitStyle.tint(Theme.primary.color, "assets/icons/regular/" + fact.modelData.icon + ".svg") }
                UI.Text { objectName: "courseFact"; text: fact.modelData.text; type: TextType.BodyMd }
            }
        }
    }
}
