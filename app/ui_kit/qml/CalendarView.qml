pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A month calendar, Jalali while Persian is active and Gregorian otherwise. Days outside
// [firstDate, lastDate] cannot be chosen; a chosen day is reported as Gregorian "yyyy-MM-dd".
QQ.Item {
    id: root

    property string initialDate: ""
    property string firstDate: ""
    property string lastDate: ""
    property string selectedDate: ""
    readonly property bool jalali: Localization.isRtl
    property int viewYear: 0
    property int viewMonth: 0
    readonly property var cells: viewMonth > 0 ? DatePickerRules.monthCells(viewYear, viewMonth, jalali, firstDate, lastDate) : []
    signal picked(string date)

    function showMonthOf(date) {
        const m = DatePickerRules.monthOf(date, root.jalali)
        root.viewYear = m.year
        root.viewMonth = m.month
    }
    function shift(delta) {
        const m = DatePickerRules.shiftMonth(root.viewYear, root.viewMonth, delta, root.jalali)
        root.viewYear = m.year
        root.viewMonth = m.month
    }

    implicitHeight: 300
    QQ.Component.onCompleted: showMonthOf(DatePickerRules.initialDate(initialDate, firstDate, lastDate))
    onJalaliChanged: showMonthOf(selectedDate !== "" ? selectedDate : DatePickerRules.initialDate(initialDate, firstDate, lastDate))

    QQ.Row {
        id: header
        width: parent.width
        height: 40
        UI.IconButton {
            objectName: "previousMonth"
            size: 36
            color: "transparent"
            iconColor: Theme.onSurface
            icon: Localization.isRtl ? "assets/icons/bold/caret-right.svg" : "assets/icons/bold/caret-left.svg"
            toolTip: Localization.text("Previous month", "ماه قبل")
            action: () => root.shift(-1)
        }
        UI.Text {
            objectName: "monthTitle"
            width: parent.width - 72
            height: 36
            horizontalAlignment: QQ.Text.AlignHCenter
            verticalAlignment: QQ.Text.AlignVCenter
            text: DatePickerRules.monthTitle(root.viewYear, root.viewMonth, root.jalali)
            size: TextSize.S14
            weight: TextWeight.Bold
        }
        UI.IconButton {
            objectName: "nextMonth"
            size: 36
            color: "transparent"
            iconColor: Theme.onSurface
            icon: Localization.isRtl ? "assets/icons/bold/caret-left.svg" : "assets/icons/bold/caret-right.svg"
            toolTip: Localization.text("Next month", "ماه بعد")
            action: () => root.shift(1)
        }
    }
    QQ.Grid {
        id: grid
        anchors.top: header.bottom
        anchors.topMargin: 4
        width: parent.width
        columns: 7
        readonly property real cell: width / 7
        QQ.Repeater {
            model: DatePickerRules.weekDays(root.jalali)
            delegate: UI.Text {
                required property string modelData
                width: grid.cell
                height: 28
                horizontalAlignment: QQ.Text.AlignHCenter
                text: modelData
                size: TextSize.S12
                color: Theme.outlineMedium
            }
        }
        QQ.Repeater {
            model: root.cells
            delegate: QQ.Item {
                id: cellItem
                required property var modelData
                readonly property bool chosen: modelData.day > 0 && modelData.date === root.selectedDate
                width: grid.cell
                height: 36
                UI.Inkwell {
                    objectName: "day_" + (cellItem.modelData.day > 0 ? cellItem.modelData.date : "")
                    visible: cellItem.modelData.day > 0
                    anchors.centerIn: parent
                    width: Math.min(34, grid.cell - 2)
                    height: 34
                    radius: 17
                    disabled: !cellItem.modelData.enabled
                    color: cellItem.chosen ? Theme.primary.color : "transparent"
                    border.width: cellItem.modelData.today && !cellItem.chosen ? 1 : 0
                    border.color: Theme.primary.color
                    accessibleName: String(cellItem.modelData.day)
                    onTapped: root.picked(cellItem.modelData.date)
                    UI.Text {
                        anchors.centerIn: parent
                        text: String(cellItem.modelData.day)
                        size: TextSize.S12
                        color: cellItem.chosen ? Theme.onPrimary : Theme.onSurface
                    }
                }
            }
        }
    }
}
