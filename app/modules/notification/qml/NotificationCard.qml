import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// One message: title, text and date; an unread one carries a dot.
UI.Card {
    id: root

    required property var notification

    implicitHeight: column.implicitHeight + 24
    color: Theme.surfaceHigh
    borderRadius: 12

    QQ.Column {
        id: column
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 4
        QQ.Row {
            spacing: 8
            QQ.Rectangle {
                visible: !root.notification.isRead
                width: 8
                height: 8
                radius: 4
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.error.color
            }
            UI.Text { text: root.notification.title; type: TextType.BodyMd; weight: TextWeight.Medium }
        }
        UI.Text { width: parent.width; text: root.notification.body; wrapMode: QQ.Text.WordWrap; type: TextType.BodySm }
        UI.Text {
            text: Localization.isRtl ? Formatter.gregorianToJalali(root.notification.date) : root.notification.date
            type: TextType.CaptionSm
            color: Theme.outlineMedium
        }
    }
}
