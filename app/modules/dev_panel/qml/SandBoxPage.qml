import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// A page for trying things out during development.
QQ.Rectangle {
    id: root

    signal back

    objectName: "sandBoxPage"
    color: Theme.background
    QQ.LayoutMirroring.enabled: Localization.isRtl
    QQ.LayoutMirroring.childrenInherit: true

    QQ.Column {
        x: 16
        y: 33
        width: parent.width - 32
        spacing: 33
        QQ.Row {
            spacing: 12
            UI.IconButton {
                objectName: "sandBoxBack"
                size: 45
                shape: IconButtonShape.Square
                color: Theme.surface
                iconColor: Theme.onSurface
                icon: Localization.isRtl ? "assets/icons/bold/arrow-right.svg" : "assets/icons/bold/arrow-left.svg"
                toolTip: "بازگشت"
                action: () => root.back()
            }
            UI.Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "sandBox"
                size: TextSize.S16
                weight: TextWeight.Medium
            }
        }
        UI.Button {
            size: ButtonSize.Md
            leadingIcon: "assets/icons/bold/squares-four.svg"
            text: "SandBox"
            action: () => {}
        }
    }
}
