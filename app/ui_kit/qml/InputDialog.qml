import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// One text asked for; show() resolves with the text on "Apply", undefined when closed otherwise.
UI.Dialog {
    id: root
    accessibleName: root.title

    property string title: ""
    property string hintText: ""
    property string text: ""
    property var inputFormatters: []

    onAboutToShow: field.text = root.text

    QQ.Column {
        width: root.availableWidth
        spacing: 12
        UI.TextInput {
            id: field
            objectName: "inputDialogField"
            width: parent.width
            title: root.title
            hintText: root.hintText
            inputFormatters: root.inputFormatters
            onSubmitted: root.pop(field.text)
        }
        UI.Button {
            objectName: "inputApply"
            width: parent.width
            text: Localization.text("Apply", "اعمال")
            action: () => root.pop(field.text)
        }
    }
}
