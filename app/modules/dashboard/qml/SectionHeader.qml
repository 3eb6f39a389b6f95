import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// A section's title with, where given, "مشاهده همه" at the other end.
Item {
    id: root

    property string title: ""
    property var seeAllAction: null

    implicitHeight: Math.max(titleText.implicitHeight, seeAll.visible ? seeAll.implicitHeight : 0)

    UI.Text {
        id: titleText
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.right: seeAll.visible ? seeAll.left : parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: root.title
        type: TextType.H5
    }
    UI.TextButton {
        id: seeAll
        objectName: "seeAllButton"
        visible: typeof root.seeAllAction === "function"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: "مشاهده همه"
        Accessible.name: text
        action: () => { root.seeAllAction() }
    }
}
