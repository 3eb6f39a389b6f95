import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// Stand-in for the shared purchase bar of the course page, with its interface, until that bar is
// in: the whole group's price and its purchase button, busy while the purchase runs.
Rectangle {
    id: root

    property string label: " قیمت کل آزمون ها :"
    property string buttonText: "خرید کل آزمون ها"
    property bool isFree: false
    property var priceTexts: ({ shown: "", struck: "" })
    property bool waiting: false
    property bool busy: false

    signal purchaseTapped

    objectName: "purchaseBar"
    height: 130
    color: Theme.surface
    radius: 16

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: Theme.outlineLight
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        Item {
            width: parent.width
            height: 36
            UI.Text {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                text: root.label
                type: TextType.BodyMd
            }
            UI.Text {
                objectName: "freeLabel"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: root.isFree
                text: "رایگان"
                type: TextType.BodyMd
                weight: TextWeight.Bold
                color: Theme.success.color
            }
            ExamPriceText {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                visible: !root.isFree
                texts: root.priceTexts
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
