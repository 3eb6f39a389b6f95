import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "SharedControls"
    when: windowShown
    visible: true
    width: 400
    height: 400

    Component { id: cardComponent; UI.Card { width: 100; height: 50 } }
    Component {
        id: clippedCardComponent
        Rectangle {
            width: 120
            height: 120
            color: "white"
            property alias card: card
            UI.Card {
                id: card
                x: 10
                y: 10
                width: 100
                height: 100
                borderRadius: 16
                clipContent: true
                Rectangle { anchors.fill: parent; color: "red" }
            }
        }
    }
    Component {
        id: circleComponent
        Rectangle {
            width: 100
            height: 100
            color: "white"
            UI.CircleFrame {
                anchors.fill: parent
                outerColor: "white"
                fillColor: "white"
                ringWidth: 0
                gap: 0
                Rectangle { anchors.fill: parent; color: "red" }
            }
        }
    }
    Component { id: badgeComponent; UI.Badge { Rectangle { width: 40; height: 40 } } }
    Component { id: filterComponent; UI.SelectedFilterItem { label: "Grade" } }
    Component { id: imageComponent; UI.NetworkImage {} }
    Component { id: tileComponent; UI.ExpantionTile { width: 300; title: "T"; Rectangle { width: 10; height: 30 } } }
    Component { id: safeComponent; UI.SafeArea { width: 100; height: 100 } }

    function test_card_border_data() {
        return [
            { tag: "none", props: {}, width: 0 },
            { tag: "kind", props: { border: CardBorder.Medium }, width: 1.5, color: Theme.outlineMedium },
            { tag: "kind with width", props: { border: CardBorder.Primary, borderWidth: 3 }, width: 3, color: Theme.primary.color },
            { tag: "kind with colour", props: { border: CardBorder.Bold, borderColor: "red" }, width: 2, color: "red" },
            { tag: "explicit pair", props: { borderColor: "blue", borderWidth: 2 }, width: 2, color: "blue" },
            { tag: "colour alone", props: { borderColor: "blue" }, width: 0 },
            { tag: "width alone", props: { borderWidth: 2 }, width: 0 },
        ]
    }

    function test_card_border(data) {
        const card = createTemporaryObject(cardComponent, root, data.props)
        const surface = findChild(card, "cardSurface")
        compare(surface.border.width, data.width)
        if (data.color !== undefined)
            compare(surface.border.color, Qt.color(data.color))
    }

    // Content is cut to the card's round corners when the colour behind the card is given, and to
    // a circle in a circle frame, as drawn (the software renderer clips rectangles only).
    function test_round_content_as_drawn() {
        const holder = createTemporaryObject(clippedCardComponent, root)
        waitForRendering(holder)
        let image = grabImage(holder)
        compare(String(image.pixel(11, 11)), String(Qt.color("red")), "square corners without a corner colour")
        holder.card.cornerColor = "white"
        waitForRendering(holder)
        image = grabImage(holder)
        compare(String(image.pixel(11, 11)), String(Qt.color("white")), "the corner is painted over")
        compare(String(image.pixel(60, 60)), String(Qt.color("red")), "the middle is content")
        compare(String(image.pixel(60, 11)), String(Qt.color("red")), "the straight edge is content")

        const circle = createTemporaryObject(circleComponent, root)
        waitForRendering(circle)
        image = grabImage(circle)
        compare(String(image.pixel(8, 8)), String(Qt.color("white")), "outside the circle")
        compare(String(image.pixel(50, 50)), String(Qt.color("red")))
        compare(String(image.pixel(50, 3)), String(Qt.color("red")), "just inside the circle at the top")
    }

    function test_badge_count_data() {
        return [ { tag: "absent", count: undefined, shown: false }, { tag: "zero", count: 0, shown: false }, { tag: "five", count: 5, shown: true } ]
    }

    function test_badge_count(data) {
        const badge = createTemporaryObject(badgeComponent, root, data.count === undefined ? {} : { count: data.count })
        compare(findChild(badge, "badge").visible, data.shown)
    }

    function test_filter_item_without_value() {
        const item = createTemporaryObject(filterComponent, root)
        compare(findChild(item, "filterLabel").text, "Grade:")
        compare(findChild(item, "filterValue").text, "همه")
        item.value = "Ninth"
        compare(findChild(item, "filterValue").text, "Ninth")
    }

    function test_network_image_placeholder_and_error() {
        const img = createTemporaryObject(imageComponent, root, { preLoadWidth: 120, preLoadHeight: 80, url: "" })
        compare(img.width, 120)
        compare(img.height, 80)
        verify(findChild(img, "errorBox").active, "no address and no placeholder address: the error box")
        // A port nobody listens on, on loopback only: the load fails and the error box shows.
        img.url = "http://127.0.0.1:9/none.png"
        tryCompare(img, "status", Image.Error, 5000)
        verify(findChild(img, "errorBox").active)
    }

    function test_expantion_tile_follows_caller() {
        const tile = createTemporaryObject(tileComponent, root, { initiallyExpanded: false })
        mouseClick(findChild(tile, "tileHead"))
        verify(tile.expanded, "a tap opens it")
        tile.initiallyExpanded = false
        verify(tile.expanded, "same value from the caller keeps the user's choice")
        tile.initiallyExpanded = true
        tile.initiallyExpanded = false
        verify(!tile.expanded, "a different value is followed")
    }

    function test_safe_area_half_pixel_inset() {
        const area = createTemporaryObject(safeComponent, root, { insetBottom: 0.5, insetTop: 24 })
        const content = findChild(area, "safeContent")
        compare(area.effectiveBottom, 0)
        compare(content.height, 100 - 23)
    }
}
