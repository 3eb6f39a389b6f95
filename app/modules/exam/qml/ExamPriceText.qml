import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The amount charged, and the full price struck through when it differs, each with its unit.
Row {
    id: root

    // {shown, struck} from the state holder's price rule.
    property var texts: ({ shown: "", struck: "" })
    property string unit: " تومان"
    property int type: TextType.BodyMd

    spacing: 6

    UI.Text {
        objectName: "struckPrice"
        visible: !!root.texts && root.texts.struck !== ""
        anchors.verticalCenter: parent.verticalCenter
        text: root.texts ? root.texts.struck + root.unit : ""
        type: TextType.CaptionMd
        color: Theme.outlineBold
        font.strikeout: true
    }
    UI.Text {
        objectName: "shownPrice"
        anchors.verticalCenter: parent.verticalCenter
        text: root.texts ? root.texts.shown + root.unit : ""
        type: root.type
        weight: TextWeight.Bold
    }
}
