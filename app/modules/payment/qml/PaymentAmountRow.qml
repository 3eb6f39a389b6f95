import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// One row of the payment card: label, amount and unit.
Item {
    id: root

    property string label: ""
    property string amount: ""
    property string unit: "تومان"
    property color amountColor: Theme.onSurface

    height: 24

    // The page is mirrored for Persian: left here is the start of the line.
    UI.Text {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        type: TextType.BodyMd
        color: Theme.outlineBold
    }
    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        UI.Text {
            id: amountText
            text: root.amount
            type: TextType.BodyLg
            weight: TextWeight.Bold
            color: root.amountColor
        }
        UI.Text {
            // On the amount's line, not hanging at its top.
            anchors.baseline: amountText.baseline
            text: root.unit
            type: TextType.CaptionMd
            color: Theme.outlineBold
        }
    }
}
