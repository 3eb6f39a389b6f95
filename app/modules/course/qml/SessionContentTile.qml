import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.UiKit as UI

// An opened meeting tile: teacher and start, the four content cards, the price and "خرید جلسه".
Column {
    id: root

    required property var meeting
    property bool busy: false
    property bool waiting: false
    readonly property bool open: meeting.hasAccess

    // The route name of the content to open.
    signal contentTapped(string routeName)
    signal purchaseTapped

    spacing: 12

    Flow {
        width: root.width
        spacing: 16
        Row {
            spacing: 6
            UI.Icon { iconSize: 18; source: UiKitStyle.tint(Theme.primary.color, "assets/icons/regular/user.svg") }
            UI.Text { text: root.meeting.teacherFullName; type: TextType.BodyMd; maximumLineCount: 2; wrapMode: Text.WordWrap }
        }
        Row {
            spacing: 6
            UI.Icon { iconSize: 18; source: UiKitStyle.tint(Theme.primary.color, "assets/icons/regular/calendar.svg") }
            UI.Text { text: root.meeting.startDateTime; type: TextType.BodyMd; maximumLineCount: 1 }
        }
    }

    Row {
        id: cards
        width: root.width
        spacing: 8
        readonly property real cardWidth: (width - 3 * spacing) / 4
        Repeater {
            model: [
                { label: "جزوه", has: root.meeting.hasBooklet, route: "course-meeting-booklet/:CourseMeetingId" },
                { label: "تکلیف", has: root.meeting.hasHomework, route: "Course-meeting-homework/:CourseMeetingId" },
                { label: "ویدیوها", has: root.meeting.hasVideo, route: "Course-meeting-video/:CourseMeetingId" },
                { label: "کوییز", has: root.meeting.hasExam, route: "Course-meeting-quiz/:CourseMeetingId" }
            ]
            UI.Inkwell {
                id: card
                required property var modelData
                objectName: "contentCard"
                width: cards.cardWidth
                height: 64
                radius: 8
                color: Theme.surfaceHigh
                disabled: !(root.open && card.modelData.has)
                accessibleName: card.modelData.label
                onTapped: root.contentTapped(card.modelData.route)
                Column {
                    anchors.centerIn: parent
                    spacing: 4
                    UI.Icon {
                        objectName: "contentMark"
                        anchors.horizontalCenter: parent.horizontalCenter
                        iconSize: 20
                        // On a closed meeting: whether it exists; on an open one: go there.
                        readonly property string mark: !card.modelData.has ? "x-circle" : root.open ? "caret-circle" : "check-circle"
                        source: mark === "caret-circle"
                                ? UiKitStyle.tint(Theme.primary.color, Localization.isRtl ? "assets/icons/bold/caret-left.svg" : "assets/icons/bold/caret-right.svg")
                                : UiKitStyle.tint(mark === "x-circle" ? Theme.error.color : Theme.success.color, "assets/icons/regular/" + mark + ".svg")
                    }
                    UI.Text { anchors.horizontalCenter: parent.horizontalCenter; text: card.modelData.label; type: TextType.CaptionMd }
                }
            }
        }
    }

    Flow {
        id: priceRow
        width: root.width
        spacing: 8
        readonly property bool wide: root.width >= 335
        Row {
            spacing: 6
            height: 40
            UI.Text { anchors.verticalCenter: parent.verticalCenter; text: "قیمت جلسه:"; type: TextType.BodyMd }
            UI.Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.open
                text: "خریداری شده"
                type: TextType.BodyMd
                weight: TextWeight.Bold
                color: Theme.success.color
            }
            PriceText {
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.open
                price: root.meeting.price
                discountPrice: root.meeting.discountPrice
                discountPercent: root.meeting.discountPercent
            }
        }
        Item {
            visible: !root.open
            width: priceRow.wide ? Math.max(0, root.width - priceRow.children[0].width - 106 - 16) : 0
            height: 1
        }
        UI.Button {
            objectName: "meetingPurchaseButton"
            visible: !root.open
            width: priceRow.wide ? 106 : root.width
            size: ButtonSize.Sm
            text: "خرید جلسه"
            // "جلسه 1" after "خرید جلسه" would say the word twice.
            Accessible.name: root.meeting.name.startsWith("جلسه") ? "خرید " + root.meeting.name : text + " " + root.meeting.name
            disabled: root.waiting || root.busy
            loading: root.busy
            action: () => root.purchaseTapped()
        }
    }
}
