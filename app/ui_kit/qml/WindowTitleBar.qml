import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit

// The 30-pixel bar drawn over the top of every screen, always left to right: the drag area, then
// minimise, maximise/restore and close.
QQ.Item {
    id: root

    height: 30
    QQ.LayoutMirroring.enabled: false
    QQ.LayoutMirroring.childrenInherit: true

    // Anchored, not laid out: the layouts module is not worth loading before the first frame.
    QQ.MouseArea {
        id: dragArea
        objectName: "dragArea"
        anchors.left: parent.left
        anchors.right: minimizeBtn.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        onPressed: WindowFrame.startSystemMove()
        onDoubleClicked: WindowFrame.toggleMaximize()
    }
    TitleBarButton {
        id: minimizeBtn
        objectName: "minimizeButton"
        anchors.right: maximizeBtn.left
        kind: "minimize"
        accessibleName: Localization.code === "fa" ? "کوچک کردن" : "Minimize"
        onClicked: WindowFrame.minimize()
    }
    TitleBarButton {
        id: maximizeBtn
        objectName: "maximizeButton"
        anchors.right: closeBtn.left
        kind: WindowFrame.maximized ? "restore" : "maximize"
        accessibleName: WindowFrame.maximized ? (Localization.code === "fa" ? "بازگرداندن" : "Restore") : (Localization.code === "fa" ? "بزرگ کردن" : "Maximize")
        onClicked: WindowFrame.toggleMaximize()
    }
    TitleBarButton {
        id: closeBtn
        objectName: "closeButton"
        anchors.right: parent.right
        kind: "close"
        accessibleName: Localization.code === "fa" ? "بستن" : "Close"
        onClicked: WindowFrame.close()
    }
}
