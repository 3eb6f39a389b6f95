import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.UiKit as UI

// The bar at the foot of a course or an exam group page: the whole product's price and its
// purchase button. The page decides what a tap does; the button is busy while that runs.
Rectangle {
    id: root

    property string label: "قیمت کل دوره:"
    property string buttonText: "خرید کل دوره"
    property bool isFree: false
    property real price: 0
    property real discountPrice: 0
    property real discountPercent: 0
    // The page is loading: the button waits.
    property bool waiting: false
    // The purchase runs (its order is on the way).
    property bool busy: false
    readonly property bool discounted: !isFree && price.struck

    signal purchaseTapped

    objectName: "purchaseBar"
    height: discounted ? 142 : 122
    color: Theme.surface
    radius: 16

    UI.NoticeClearance {}

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 1
        color: Theme.outlineMedium
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        Item {
            width: parent.width
            height: Math.max(labelText.height, price.height)
            UI.Text {
                id: labelText
                anchors.left: parent.left
                text: root.label
                type: TextType.BodyMd
            }
            UI.Text {
                anchors.right: parent.right
                visible: root.isFree
                text: "رایگان"
                type: TextType.BodyMd
                weight: TextWeight.Bold
                color: Theme.success.color
            }
            PriceText {
                id: price
                anchors.right: parent.right
                visible: !root.isFree
                stacked: true
                price: root.price
                discountPrice: root.discountPrice
                discountPercent: root.discountPercent
            }
        }
        UI.Button {
            objectName: "purchaseButton"
            width: parent.width
            text: root.buttonText
            Accessible.name: text
            disabled: root.waiting || root.busy
            loading: root.busy
            action: () => root.purchaseTapped()
        }
    }
}
