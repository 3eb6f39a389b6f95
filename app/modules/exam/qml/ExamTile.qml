import QtQuick
import Nivaro.Core
import Nivaro.Exam
import Nivaro.UiKit as UI

// One exam of the group: a mark (a tick when owned), its name and the free badge; opened, its
// content tile.
UI.ExpantionTile {
    id: root

    required property ExamCubit cubit
    required property int index
    property var exam: undefined
    readonly property bool owned: root.exam ? root.exam.hasAccess : false

    objectName: "examTile"
    title: root.exam ? root.exam.name : ""

    leading: Rectangle {
        objectName: "ownedMark"
        width: 24
        height: 24
        radius: 12
        color: root.owned ? Theme.primary.color : Theme.outlineUltraLight
        UI.Image {
            anchors.centerIn: parent
            width: 14
            height: 14
            path: root.owned ? "assets/icons/bold/check.svg" : "assets/icons/regular/file-text.svg"
            color: root.owned ? Theme.onPrimary : Theme.outlineBold
        }
    }
    trailing: Rectangle {
        objectName: "examFreeBadge"
        visible: root.exam ? root.exam.isFree && !root.owned : false
        width: visible ? freeText.implicitWidth + 16 : 0
        height: 24
        radius: 6
        color: Theme.success.color
        UI.Text { id: freeText; anchors.centerIn: parent; text: "رایگان"; type: TextType.CaptionMd; color: "white" }
    }

    ExamContentTile {
        width: root.width
        height: implicitHeight
        cubit: root.cubit
        index: root.index
        exam: root.exam
    }
}
