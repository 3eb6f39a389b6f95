import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// The service's notice: its picture, a button to its link when it has one, and "بستن". A tap on
// the barrier does not close it.
UI.Dialog {
    id: root
    accessibleName: root.notice ? root.notice.title : ""

    property var notice: undefined
    readonly property bool hasLink: notice !== undefined && notice !== null && notice.link !== undefined
                                    && notice.link !== null && notice.link !== ""

    function showModal(value) {
        root.notice = value
        return root.show()
    }

    objectName: "modalDialog"
    maxWidth: 400
    maxHeight: Math.min(roomWidth / 0.8, 560)
    radius: 16
    barrierDismissible: false
    // It may open by itself when an answer arrives: the window's own buttons stay usable.
    keepTitleBar: true

    QQ.Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        Column {
            id: column
            // The dialog sits on the window's overlay, outside the page's mirroring.
            LayoutMirroring.enabled: Localization.isRtl
            LayoutMirroring.childrenInherit: true
            width: scroller.width - 2
            spacing: 20
            UI.Card {
                width: parent.width
                height: 300
                borderRadius: 16
                clipContent: true
                cornerColor: root.color
                UI.NetworkImage {
                    anchors.fill: parent
                    url: root.notice ? root.notice.picPath : ""
                }
            }
            Row {
                width: parent.width
                spacing: 8
                UI.OutlinedButton {
                    objectName: "noticeLinkButton"
                    visible: root.hasLink
                    width: (parent.width - 8) * 0.6
                    text: root.notice ? root.notice.buttonTitle : ""
                    Accessible.name: text
                    action: () => { LinkRules.openExternal(root.notice.link) }
                }
                UI.OutlinedButton {
                    objectName: "noticeCloseButton"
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
