import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// The service's notice: its picture, a button to its link when it has one, and "بستن". A tap on
// the barrier does not close it.
UI.Dialog {
    id: root

    property var modal: undefined
    readonly property bool hasLink: modal !== undefined && modal !== null && modal.link !== undefined
                                    && modal.link !== null && modal.link !== ""

    function showModal(value) {
        root.modal = value
        return root.show()
    }

    objectName: "modalDialog"
    maxWidth: 400
    maxHeight: Math.min(roomWidth / 0.8, 560)
    radius: 16
    barrierDismissible: false

    QQ.Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        Column {
            id: column
            width: scroller.width
            spacing: 20
            UI.Card {
                width: parent.width
                height: 300
                borderRadius: 16
                clipContent: true
                UI.NetworkImage {
                    anchors.fill: parent
                    url: root.modal ? root.modal.picPath : ""
                }
            }
            Row {
                width: parent.width
                spacing: 8
                layoutDirection: Qt.RightToLeft
                UI.OutlinedButton {
                    visible: root.hasLink
                    width: (parent.width - 8) * 0.6
                    text: root.modal ? root.modal.buttonTitle : ""
                    Accessible.name: text
                    action: () => { LinkRules.openExternal(root.modal.link) }
                }
                UI.OutlinedButton {
                    objectName: "closeButton"
                    width: root.hasLink ? (parent.width - 8) * 0.4 : parent.width
                    text: "بستن"
                    buttonColor: ButtonColor.ErrorPrimary
                    Accessible.name: text
                    action: () => { root.pop(undefined) }
                }
            }
        }
    }
}
