import QtQuick
import Nivaro.Core
import Nivaro.Course
import Nivaro.UiKit as UI

// The frame the meeting pages and the course lists share: a bar with a back button, for a meeting
// a header (title, count, course), then a skeleton, the error view or the items. In `sections`
// mode each item is a meeting with a header line and its own items.
Item {
    id: root

    required property var cubit
    property string titlePrefix: ""
    property string countSuffix: ""
    property bool sections: false
    property string sectionPrefix: ""
    // Items: a component with a `modelData` property (one item of the state's list).
    property Component itemDelegate: null
    // The items have a `position` property to take their place in the list (from 1).
    property bool numbered: false
    property int columns: 1
    property real cellHeight: 0
    readonly property var state: cubit.state
    // Read once per state; the lists below count it rather than take it as their model, since the
    // state is a new value at every change (a refresh) and a new list would build every item again.
    readonly property var items: state.items
    readonly property bool filled: !state.loading && state.pageStatus === ContentPageStatus.Filled
    readonly property real headerHeight: sections ? 0 : 88
    readonly property real bodyTop: 60 + headerHeight

    Rectangle { anchors.fill: parent; color: Theme.background }

    Flickable {
        id: scroller
        objectName: "contentScroller"
        anchors.fill: parent
        anchors.topMargin: root.bodyTop
        visible: root.filled
        contentHeight: list.height + 100
        boundsBehavior: Flickable.DragOverBounds
        clip: true

        Column {
            id: list
            x: 16
            width: scroller.width - 32
            spacing: root.sections ? 16 : 8
            topPadding: 8
            Repeater {
                model: root.sections ? root.items.length : 0
                Column {
                    id: section
                    required property int index
                    readonly property var meeting: root.items[index]
                    objectName: "contentSection"
                    width: list.width
                    spacing: 8
                    UI.Text { text: root.sectionPrefix + section.meeting.courseMeetingName; type: TextType.H6; maximumLineCount: 1; elide: Text.ElideRight; width: parent.width }
                    Repeater {
                        model: section.meeting.items.length
                        Loader {
                            id: sectionItem
                            required property int index
                            width: section.width
                            sourceComponent: root.itemDelegate
                            Binding {
                                target: sectionItem.item
                                property: "modelData"
                                value: section.meeting.items[sectionItem.index]
                                when: sectionItem.item !== null
                            }
                            Binding {
                                target: root.numbered ? sectionItem.item : null
                                property: "position"
                                value: sectionItem.index + 1
                                when: sectionItem.item !== null
                            }
                        }
                    }
                }
            }
            Grid {
                id: grid
                visible: !root.sections
                width: list.width
                columns: root.columns
                columnSpacing: 16
                rowSpacing: root.columns > 1 ? 16 : 8
                Repeater {
                    model: root.sections ? 0 : root.items.length
                    Loader {
                        id: gridItem
                        required property int index
                        width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
                        height: root.cellHeight > 0 ? root.cellHeight : implicitHeight
                        sourceComponent: root.itemDelegate
                        Binding {
                            target: gridItem.item
                            property: "modelData"
                            value: root.items[gridItem.index]
                            when: gridItem.item !== null
                        }
                        Binding {
                            target: root.numbered ? gridItem.item : null
                            property: "position"
                            value: gridItem.index + 1
                            when: gridItem.item !== null
                        }
                    }
                }
            }
        }
    }

    UI.RefreshIndicator {
        z: 1
        anchors.fill: parent
        edgeOffset: root.bodyTop
        scrollView: scroller
        busy: root.state.refreshing
        refreshAction: () => { root.cubit.onRefresh() }
    }

    Column {
        objectName: "contentShimmer"
        visible: root.state.loading
        x: 16
        y: root.bodyTop + 8
        width: root.width - 32
        spacing: 8
        Repeater {
            model: 5
            UI.Shimmer { width: parent.width; height: 72; box: true; boxWidth: width; boxHeight: height; radius: 8 }
        }
    }

    Column {
        objectName: "contentError"
        visible: !root.state.loading && root.state.pageStatus === ContentPageStatus.Error
        anchors.centerIn: parent
        spacing: 12
        UI.Text { anchors.horizontalCenter: parent.horizontalCenter; text: "مشکلی در بارگیری اطلاعات رخ داده!"; type: TextType.BodyMd; weight: TextWeight.Bold }
        UI.OutlinedButton {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            text: "تلاش مجدد"
            Accessible.name: text
            action: () => root.cubit.onRetry()
        }
    }

    // The bar, and for a meeting its header.
    Rectangle {
        width: root.width
        height: root.bodyTop
        color: root.sections ? "transparent" : Theme.surface
        UI.IconButton {
            objectName: "backButton"
            // At the start of the line: the right in Persian.
            anchors.left: parent.left
            anchors.leftMargin: 12
            y: 8
            icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
            accessibleName: "بازگشت"
            action: () => { AppRouter.pop() }
        }
        Row {
            visible: !root.sections && root.state.pageStatus !== ContentPageStatus.Error
            x: 16
            y: 64
            width: root.width - 32
            spacing: 12
            Rectangle {
                width: 64
                height: 64
                radius: 12
                color: Theme.primary.color
                UI.Icon { anchors.centerIn: parent; iconSize: 32; source: UiKitStyle.tint("#FFFFFF", "assets/icons/regular/book-open.svg") }
            }
            Column {
                width: parent.width - 76
                spacing: 4
                UI.Shimmer { visible: root.state.loading; width: parent.width * 0.6; height: 18; box: true; boxWidth: width; boxHeight: height; radius: 6 }
                UI.Text {
                    objectName: "contentTitle"
                    visible: !root.state.loading
                    width: parent.width
                    text: root.titlePrefix + root.state.courseMeetingName
                    type: TextType.H6
                    maximumLineCount: 2
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                }
                UI.Text {
                    objectName: "contentCount"
                    visible: !root.state.loading
                    text: root.items.length + root.countSuffix
                    type: TextType.CaptionMd
                    color: Theme.outlineBold
                }
                UI.Text {
                    visible: !root.state.loading
                    text: root.state.courseName
                    type: TextType.CaptionMd
                    color: Theme.outlineBold
                }
            }
        }
    }
}
