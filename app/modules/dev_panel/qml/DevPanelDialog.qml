import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.DevPanel
import Nivaro.UiKit as UI

// The developer panel: the service address, the request logger, and the two developer pages.
// Its fields are read from the store each time it opens; nothing changes before "Apply".
UI.DialogScaffold {
    id: root

    signal pageRequested(string name)

    objectName: "devPanelDialog"
    title: "Dev Panel"
    icon: "assets/icons/bold/package.svg"
    maxWidth: 350
    maxHeight: 530
    radius: 16
    showMethod: DialogShowMethod.Navigator

    DevPanelCubit {
        id: cubit
    }

    QQ.Flickable {
        anchors.fill: parent
        contentHeight: list.implicitHeight
        clip: true
        QQ.Column {
            id: list
            x: 8
            width: parent.width - 16
            spacing: 0

            UI.TextInput {
                id: addressField
                objectName: "baseUrlInput"
                width: parent.width
                title: "BaseUrl"
                text: cubit.address
                onTextChanged: if (text !== cubit.address) cubit.address = text
            }
            QQ.Item { width: 1; height: 10 }
            UI.Text { text: "Logger"; size: TextSize.S16; weight: TextWeight.Bold }
            QQ.Item { width: 1; height: 10 }
            UI.RadioButton {
                objectName: "loggerOn"
                width: parent.width
                title: "on"
                value: true
                groupValue: cubit.logStatus
                onChanged: (v) => cubit.logStatus = v
            }
            QQ.Item { width: 1; height: 8 }
            UI.RadioButton {
                objectName: "loggerOff"
                width: parent.width
                title: "off"
                value: false
                groupValue: cubit.logStatus
                onChanged: (v) => cubit.logStatus = v
            }
            QQ.Item { width: 1; height: 10 }
            QQ.Row {
                width: parent.width
                spacing: 8
                UI.Button {
                    objectName: "resetButton"
                    width: (parent.width - 8) / 2
                    size: ButtonSize.Md
                    buttonColor: ButtonColor.Secondary
                    leadingIcon: "assets/icons/bold/x.svg"
                    text: "Reset"
                    action: () => cubit.reset()
                }
                UI.Button {
                    objectName: "applyButton"
                    width: (parent.width - 8) / 2
                    size: ButtonSize.Md
                    buttonColor: ButtonColor.Secondary
                    leadingIcon: "assets/icons/bold/check.svg"
                    text: "Apply"
                    action: () => {
                        if (cubit.apply())
                            root.pop(true)
                    }
                }
            }
            QQ.Item { width: 1; height: 20 }
            UI.Button {
                objectName: "galleryButton"
                width: parent.width
                size: ButtonSize.Lg
                leadingIcon: "assets/icons/bold/squares-four.svg"
                text: "UiKit Gallery"
                action: () => root.pageRequested("gallery")
            }
            QQ.Item { width: 1; height: 8 }
            UI.Button {
                objectName: "sandBoxButton"
                width: parent.width
                size: ButtonSize.Lg
                leadingIcon: "assets/icons/bold/package.svg"
                text: "SandBox"
                action: () => root.pageRequested("sandbox")
            }
        }
    }
}
