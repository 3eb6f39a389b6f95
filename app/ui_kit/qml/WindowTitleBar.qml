import QtQuick
import QtQuick as QQ
import QtQuick.Layouts as QL
import Nivaro.Core

// The 30-pixel bar drawn over the top of every screen, always left to right: the drag area, then
// minimise, maximise/restore and close.
QQ.Item {
    id: root

    height: 30
    QQ.LayoutMirroring.enabled: false
    QQ.LayoutMirroring.childrenInherit: true

    QL.RowLayout {
        anchors.fill: parent
        spacing: 0

        QQ.MouseArea {
            id: dragArea
            objectName: "dragArea"
            QL.Layout.fillWidth: true
            QL.Layout.fillHeight: true
            onPressed: WindowFrame.startSystemMove()
            onDoubleClicked: WindowFrame.toggleMaximize()
        }
        TitleBarButton {
            objectName: "minimizeButton"
            kind: "minimize"
            accessibleName: "Minimize"
            onClicked: WindowFrame.minimize()
        }
        TitleBarButton {
            objectName: "maximizeButton"
            kind: WindowFrame.maximized ? "restore" : "maximize"
            accessibleName: WindowFrame.maximized ? "Restore" : "Maximize"
            onClicked: WindowFrame.toggleMaximize()
        }
        TitleBarButton {
            objectName: "closeButton"
            kind: "close"
            accessibleName: "Close"
            onClicked: WindowFrame.close()
        }
    }
}
