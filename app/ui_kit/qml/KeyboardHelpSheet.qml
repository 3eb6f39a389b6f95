pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The keys of the window, in three groups: everywhere, in an online exam and on a video. Opened
// with F1 or from the profile tab; Escape closes it.
UI.BottomSheet {
    id: root

    function tr(en, fa) { return Localization.text(en, fa) }

    // [keys, what they do], per group.
    readonly property var groups: [
        {
            title: tr("Everywhere", "همه‌جا"),
            rows: [
                ["Tab / Shift+Tab", tr("Next or previous control", "رفتن به کنترل بعدی یا قبلی")],
                ["Enter / Space", tr("Press the focused control", "فشردن کنترلی که انتخاب شده")],
                ["Esc", tr("Close a dialog or sheet; else go back", "بستن پنجره یا برگه؛ وگرنه بازگشت")],
                ["Alt+←  /  Backspace", tr("Go back (the mouse's Back button too)", "بازگشت به صفحه قبل (دکمه Back ماوس هم)")],
                ["↑ ↓  PgUp PgDn  Home End", tr("Scroll the list", "پیمایش فهرست")],
                [tr("Wheel / Shift+Wheel", "چرخ ماوس / Shift+چرخ"), tr("Scroll; over a row, sideways", "پیمایش؛ روی یک ردیف، به پهلو")],
                ["F1", tr("This list of keys", "همین فهرست کلیدها")]
            ]
        },
        {
            title: tr("Online exam", "آزمون آنلاین"),
            rows: [
                ["1  2  3  4", tr("Choose that option", "انتخاب همان گزینه")],
                ["← / →", tr("Next or previous question (in reading order)", "سؤال بعدی یا قبلی (در جهت خواندن)")],
                [tr("A", "A / ش"), tr("Open the answer sheet", "باز کردن پاسخ برگ")],
                ["Esc", tr("Leave the exam (asks first)", "خروج از آزمون (با پرسش)")]
            ]
        },
        {
            title: tr("Video", "ویدیو"),
            rows: [
                ["Space", tr("Play or pause", "پخش یا توقف")],
                ["← / →", tr("Ten seconds back or forward", "ده ثانیه عقب یا جلو")],
                ["↑ / ↓", tr("Volume up or down", "بلندتر یا آهسته‌تر")],
                ["M", tr("Mute", "بی‌صدا")],
                ["F", tr("Full screen (double click too)", "تمام صفحه (دوبار کلیک هم)")],
                ["Esc", tr("Leave full screen", "خروج از تمام صفحه")],
                [tr("Click", "کلیک"), tr("A click on the picture gives the player the keys", "با کلیک روی تصویر، کلیدها به پخش‌کننده می‌رسند")]
            ]
        }
    ]

    title: tr("Keyboard keys", "کلیدهای صفحه‌کلید")
    maxWidth: 560
    maxHeight: parent ? parent.height * 0.8 : 0
    // The list scrolls inside whatever height the sheet has.
    bodyHeight: 100000

    body: QQ.Flickable {
        id: flick
        objectName: "keyboardHelpList"
        anchors.fill: parent
        contentHeight: list.height + 16
        clip: true
        boundsBehavior: QQ.Flickable.StopAtBounds
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        QQ.Column {
            id: list
            width: flick.width
            spacing: 6
            QQ.Repeater {
                model: root.groups
                delegate: QQ.Column {
                    id: group
                    required property var modelData
                    width: list.width
                    spacing: 6
                    UI.Text {
                        topPadding: 10
                        text: group.modelData.title
                        type: TextType.H6
                        color: Theme.primary.color
                    }
                    QQ.Repeater {
                        model: group.modelData.rows
                        delegate: QQ.Item {
                            id: row
                            required property var modelData
                            width: group.width
                            height: Math.max(keys.implicitHeight, meaning.implicitHeight) + 8
                            QQ.Accessible.role: QQ.Accessible.StaticText
                            QQ.Accessible.name: row.modelData[0] + ": " + row.modelData[1]
                            QQ.Rectangle {
                                id: keyBox
                                anchors.left: parent.left
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(parent.width * 0.42, keys.implicitWidth + 16)
                                height: keys.implicitHeight + 6
                                radius: 6
                                color: Theme.surface
                                border.width: 1
                                border.color: Theme.outlineLight
                                UI.Text {
                                    id: keys
                                    anchors.centerIn: parent
                                    width: Math.min(implicitWidth, parent.width - 8)
                                    text: row.modelData[0]
                                    type: TextType.CaptionMd
                                    elide: QQ.Text.ElideRight
                                }
                            }
                            UI.Text {
                                id: meaning
                                anchors.left: keyBox.right
                                anchors.leftMargin: 12
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: row.modelData[1]
                                type: TextType.BodyMd
                                wrapMode: QQ.Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }
}
