pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A side rail that adapts to the window width (large above 900, dence above 700, minimal below
// 700; exactly 700 keeps the size), with a toggle strip that extends or collapses it, and the
// body beside it with rounded inner corners.
QQ.Item {
    id: root

    property int selectedIndex: 0
    // A list of {title, icon}.
    property var tabs: []
    // Each receives {size, extended, wide} and gives a control.
    property QQ.Component headerBuilder: null
    property QQ.Component footerBuilder: null
    default property alias body: bodyHolder.data
    property real windowWidth: QQ.Window.width > 0 ? QQ.Window.width : width

    property int _size: NavigationRailSize.Large
    property bool _extended: true
    property bool _autoExtend: false
    readonly property var railTheme: NavigationRailRules.railTheme()
    readonly property real railWidth: NavigationRailRules.railWidth(_size, _extended)

    signal tabSelected(int index)

    onWindowWidthChanged: _size = NavigationRailRules.sizeFor(windowWidth, _size)
    QQ.Component.onCompleted: _size = NavigationRailRules.sizeFor(windowWidth, _size)

    QQ.Rectangle {
        anchors.fill: parent
        color: root.railTheme.background
    }

    QQ.Item {
        id: rail
        objectName: "rail"
        anchors.left: parent.left
        width: root.railWidth
        height: parent.height
        clip: true
        QQ.Behavior on width { QQ.NumberAnimation { duration: 200; easing.type: QQ.Easing.OutQuad } }

        QQ.Loader {
            id: header
            width: parent.width
            height: 120
            sourceComponent: root.headerBuilder
            readonly property var railState: ({ size: root._size, extended: root._extended, wide: rail.width > 60 })
        }
        QQ.Column {
            id: tabList
            width: parent.width
            y: Math.max(header.height, rail.height * 0.3)
            QQ.Repeater {
                model: root.tabs
                delegate: UI.Inkwell {
                    id: tab
                    required property var modelData
                    required property int index
                    readonly property bool selected: root.selectedIndex === index
                    readonly property bool large: root._size === NavigationRailSize.Large
                    objectName: "railTab" + index
                    width: tabList.width
                    height: large ? 70 : (root._extended ? 70 : 56)
                    radius: 0
                    color: selected ? root.railTheme.hover : "transparent"
                    hoverColor: root.railTheme.hover
                    focusColor: root.railTheme.hover
                    splashColor: root.railTheme.hover
                    highlightColor: root.railTheme.hover
                    accessibleName: modelData.title
                    onTapped: root.tabSelected(index)

                    QQ.Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 2
                        visible: tab.selected
                        color: root.railTheme.indicator
                    }
                    // Large: icon area and title side by side.
                    QQ.Row {
                        visible: tab.large
                        anchors.verticalCenter: parent.verticalCenter
                        QQ.Item {
                            width: 95
                            height: 40
                            UI.Icon {
                                anchors.centerIn: parent
                                iconSize: 24
                                source: UiKitStyle.tint(root.railTheme.foreground, tab.modelData.icon)
                            }
                        }
                        UI.Text {
                            width: 110
                            anchors.verticalCenter: parent.verticalCenter
                            text: tab.modelData.title
                            size: TextSize.S14
                            weight: tab.selected ? TextWeight.Bold : TextWeight.Medium
                            wrapMode: QQ.Text.WordWrap
                            maximumLineCount: 2
                            color: root.railTheme.foreground
                        }
                    }
                    // Other sizes: icon, and the title under it while extended.
                    QQ.Column {
                        visible: !tab.large
                        anchors.centerIn: parent
                        spacing: 4
                        UI.Icon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            iconSize: 24
                            source: UiKitStyle.tint(root.railTheme.foreground, tab.modelData.icon)
                        }
                        UI.Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: opacity > 0
                            opacity: root._extended ? 1 : 0
                            QQ.Behavior on opacity { QQ.NumberAnimation { duration: 200 } }
                            text: tab.modelData.title
                            size: TextSize.S12
                            color: root.railTheme.foreground
                        }
                    }
                }
            }
        }
        QQ.Loader {
            anchors.bottom: parent.bottom
            width: parent.width
            sourceComponent: root.footerBuilder
            readonly property var railState: ({ size: root._size, extended: root._extended, wide: rail.width > 60 })
        }
    }

    // The toggle strip.
    QQ.Rectangle {
        id: toggle
        objectName: "railToggle"
        anchors.left: rail.right
        width: 70
        height: parent.height
        color: toggleMouse.containsMouse ? root.railTheme.toggleHover : root.railTheme.toggleStrip

        // The keyboard's way to the toggle (Tab, Enter, Space); the pointer drags it below.
        UI.Inkwell {
            objectName: "railToggleKey"
            anchors.fill: parent
            radius: 0
            color: "transparent"
            accessibleName: root._extended ? (Localization.code === "fa" ? "جمع کردن منو" : "Collapse menu") : (Localization.code === "fa" ? "باز کردن منو" : "Expand menu")
            onTapped: root._extended = !root._extended
        }

        UI.Icon {
            anchors.centerIn: parent
            iconSize: 24
            rotation: root._extended ? 180 : 0
            source: UiKitStyle.tint(root.railTheme.toggleIcon, Localization.isRtl ? "assets/icons/regular/caret-left.svg" : "assets/icons/regular/caret-right.svg")
            QQ.Behavior on rotation { QQ.NumberAnimation { duration: 200 } }
        }
        QQ.MouseArea {
            id: toggleMouse
            anchors.fill: parent
            hoverEnabled: true
            property real startX: 0
            property bool dragged: false
            onPressed: (m) => { startX = m.x; dragged = false }
            onPositionChanged: (m) => {
                const dx = (m.x - startX) * (Localization.isRtl ? -1 : 1)
                if (Math.abs(dx) > 5) {
                    dragged = true
                    root._extended = dx > 0
                }
            }
            onClicked: if (!dragged) root._extended = !root._extended
        }
    }

    QQ.Rectangle {
        anchors.left: toggle.right
        anchors.right: parent.right
        height: parent.height
        color: Theme.background
        radius: root.railTheme.bodyRadius
        clip: true
        QQ.Item {
            id: bodyHolder
            anchors.fill: parent
        }
    }
}
