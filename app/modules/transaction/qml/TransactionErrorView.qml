import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// A tab whose load failed: the notice and "تلاش مجدد".
Column {
    id: root

    signal retry()

    objectName: "errorView"
    spacing: 16
    UI.Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "مشکلی در بارگیری اطلاعات رخ داده!"
        type: TextType.H5
    }
    UI.OutlinedButton {
        objectName: "retryButton"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 160
        text: "تلاش مجدد"
        accessibleName: text
        action: () => root.retry()
    }
}
