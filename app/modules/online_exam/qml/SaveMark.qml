import QtQuick
import Nivaro.Core
import Nivaro.OnlineExam
import Nivaro.UiKit as UI

// Where an answer stands: saved, on its way, or not saved yet (it is sent again by itself).
Row {
    id: root

    property int mark: AnswerMark.Saved
    // Nothing to say for a question without a choice that the service agrees on.
    property bool hasChoice: true
    readonly property string label: mark === AnswerMark.Saving ? "در حال ذخیره…"
                                  : mark === AnswerMark.Unsaved ? "ذخیره نشده"
                                  : hasChoice ? "ذخیره شد" : ""
    readonly property color tone: mark === AnswerMark.Unsaved ? Theme.error.color
                                : mark === AnswerMark.Saving ? Theme.warning.color : Theme.success.color

    spacing: 4
    visible: label !== ""
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 8
        height: 8
        radius: 4
        color: root.tone
    }
    UI.Text {
        objectName: "saveMark"
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        size: TextSize.S12
        color: root.tone
    }
}
