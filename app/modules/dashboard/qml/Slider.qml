pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The slide carousel: 95 % of the width per slide, the centre slide enlarged, endless, advancing
// by itself every 4 seconds over 800 ms when there is more than one slide.
Item {
    id: root

    // Each slide: { picture: "<url>", tap: function(), name: "<what a screen reader says>" }.
    property var slides: []
    property real aspectRatio: 3.2
    property real fixedHeight: 0
    property bool showDots: false
    readonly property int count: slides ? slides.length : 0
    readonly property real slideWidth: width * 0.95
    readonly property int currentIndex: view.currentIndex

    // Moves the keyboard from slide `from` to its neighbour; false past either end.
    function step(from, by) {
        const to = from + by
        if (to < 0 || to >= root.count)
            return false
        view.currentIndex = to
        if (view.currentItem)
            view.currentItem.forceActiveFocus(by > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        return true
    }

    implicitHeight: (fixedHeight > 0 ? fixedHeight : slideWidth / aspectRatio) + (dots.visible ? 24 : 0)

    PathView {
        id: view
        objectName: "slides"
        width: root.width
        height: root.fixedHeight > 0 ? root.fixedHeight : root.slideWidth / root.aspectRatio
        model: root.count
        interactive: root.count > 1
        pathItemCount: root.count > 1 ? 3 : 1
        preferredHighlightBegin: 0.5
        preferredHighlightEnd: 0.5
        highlightRangeMode: PathView.StrictlyEnforceRange
        highlightMoveDuration: 800
        snapMode: PathView.SnapOneItem
        path: Path {
            startX: root.width / 2 - root.slideWidth * 1.5
            startY: view.height / 2
            PathLine { x: root.width / 2 + root.slideWidth * 1.5; y: view.height / 2 }
        }
        // A focus scope: the slide's focus goes to its tap area.
        delegate: FocusScope {
            id: slide
            required property int index
            width: root.slideWidth
            height: view.height
            // The centre slide full size, its neighbours 30 % smaller.
            readonly property real offCentre: Math.min(1, Math.abs(x + width / 2 - view.width / 2) / root.slideWidth)
            scale: 1 - 0.3 * offCentre
            z: 1 - offCentre
            UI.Card {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                borderRadius: 16
                clipContent: true
                cornerColor: Theme.background
                color: Theme.outlineLight
                UI.NetworkImage {
                    anchors.fill: parent
                    url: root.slides[slide.index].picture
                }
            }
            // The centre slide is the carousel's one Tab stop; Tab and Shift+Tab step through the
            // slides before leaving the carousel.
            UI.Inkwell {
                id: tap
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 16
                color: "transparent"
                focus: true
                activeFocusOnTab: slide.PathView.isCurrentItem
                accessibleName: {
                    const s = root.slides[slide.index]
                    return "اسلاید " + (slide.index + 1) + " از " + root.count + (s && s.name ? "، " + s.name : "")
                }
                Keys.onTabPressed: (event) => { event.accepted = root.step(slide.index, 1) }
                Keys.onBacktabPressed: (event) => { event.accepted = root.step(slide.index, -1) }
                onTapped: {
                    const action = root.slides[slide.index].tap
                    if (typeof action === "function")
                        action()
                }
            }
        }
    }

    Timer {
        objectName: "autoAdvance"
        interval: 4000
        repeat: true
        // Not while no one can see it (a minimised or hidden window does not keep drawing), and
        // held while a slide has the keyboard, so that it does not slide away from under it.
        running: root.count > 1 && root.visible && !view.moving && !view.dragging
                 && root.Window.visibility !== Window.Minimized && root.Window.visibility !== Window.Hidden
                 && !(view.currentItem && view.currentItem.activeFocus)
        onTriggered: view.incrementCurrentIndex()
    }

    Row {
        id: dots
        visible: root.showDots && root.count > 1
        anchors.top: view.bottom
        anchors.topMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        Repeater {
            model: dots.visible ? root.count : 0
            delegate: Rectangle {
                id: dot
                required property int index
                width: view.currentIndex === index ? 16 : 8
                height: 8
                radius: 4
                color: view.currentIndex === index ? Theme.secondary.color : "#FDFDFD"
                border.width: 0.5
                border.color: Theme.outlineLight
                Behavior on width { NumberAnimation { duration: 300 } }
                UI.Inkwell {
                    anchors.fill: parent
                    radius: 4
                    color: "transparent"
                    accessibleName: "اسلاید " + (dot.index + 1)
                    onTapped: view.currentIndex = dot.index
                }
            }
        }
    }
}
