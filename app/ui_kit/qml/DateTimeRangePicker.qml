import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A start and an end date (and optionally times). The start cannot lie before today, the end not
// before the start; a start moved past the chosen end clears the end. Only one calendar of a row
// is open at a time.
QQ.Column {
    id: root

    property string title: ""
    property bool hasTime: false
    property string lastDate: ""
    property string startDate: ""
    property string endDate: ""
    property string startTime: ""
    property string endTime: ""
    property bool startDateExpanded: false
    property bool endDateExpanded: false
    property bool startTimeExpanded: false
    property bool endTimeExpanded: false
    readonly property string today: DatePickerRules.todayText()
    readonly property bool startUsable: DatePickerRules.isRangeUsable(today, lastDate)
    readonly property bool endUsable: DatePickerRules.isRangeUsable(startDate !== "" ? startDate : today, lastDate)
    signal startDateSelected(string date)
    signal endDateSelected(string date)
    signal startTimeSelected(string time)
    signal endTimeSelected(string time)

    function pickStart(day) {
        root.startDateSelected(day)
        if (root.endDate !== "" && DatePickerRules.endAfterStart(day, root.endDate) === "")
            root.endDateSelected("")
    }

    spacing: 8

    UI.Text {
        text: root.title
        size: TextSize.S18
        weight: TextWeight.Bold
        visible: text !== ""
    }
    QQ.Row {
        id: dateRow
        width: root.width
        spacing: 8
        UI.DateTimeBox {
            objectName: "startDateBox"
            width: (root.width - 8) / 2
            label: Localization.text("Start Date", "تاریخ شروع")
            icon: "assets/icons/bold/calendar.svg"
            value: root.startDate
            expanded: root.startDateExpanded
            disabled: !root.startUsable
            onToggled: {
                root.startDateExpanded = !root.startDateExpanded
                if (root.startDateExpanded) {
                    root.endDateExpanded = false
                    UI.ScrollIntoView.request(dateRow, dateCalendar)
                }
            }
        }
        UI.DateTimeBox {
            objectName: "endDateBox"
            width: (root.width - 8) / 2
            label: Localization.text("End Date", "تاریخ پایان")
            icon: "assets/icons/bold/calendar.svg"
            value: root.endDate
            expanded: root.endDateExpanded
            disabled: !root.endUsable
            onToggled: {
                root.endDateExpanded = !root.endDateExpanded
                if (root.endDateExpanded) {
                    root.startDateExpanded = false
                    UI.ScrollIntoView.request(dateRow, dateCalendar)
                }
            }
        }
    }
    QQ.Loader {
        id: dateCalendar
        objectName: "rangeCalendar"
        width: root.width
        readonly property bool forStart: root.startDateExpanded && root.startUsable
        readonly property bool forEnd: root.endDateExpanded && root.endUsable
        active: forStart || forEnd
        visible: active
        // A new calendar for each box: each has its own first and initial day.
        sourceComponent: forStart ? startCalendar : endCalendar
    }
    QQ.Component {
        id: startCalendar
        UI.Unfold {
            UI.CalendarView {
                objectName: "startCalendar"
                width: root.width
                height: 300
                initialDate: root.startDate
                firstDate: root.today
                lastDate: root.lastDate
                selectedDate: root.startDate
                onPicked: (day) => root.pickStart(day)
            }
        }
    }
    QQ.Component {
        id: endCalendar
        UI.Unfold {
            UI.CalendarView {
                objectName: "endCalendar"
                width: root.width
                height: 300
                initialDate: root.endDate
                firstDate: root.startDate !== "" ? root.startDate : root.today
                lastDate: root.lastDate
                selectedDate: root.endDate
                onPicked: (day) => root.endDateSelected(day)
            }
        }
    }
    QQ.Row {
        id: timeRow
        visible: root.hasTime
        width: root.width
        spacing: 8
        // Always left to right: start time, then end time.
        QQ.LayoutMirroring.enabled: false
        UI.DateTimeBox {
            objectName: "startTimeBox"
            width: (root.width - 8) / 2
            label: Localization.text("Start Time", "زمان شروع")
            icon: "assets/icons/regular/clock.svg"
            value: root.startTime
            expanded: root.startTimeExpanded
            onToggled: {
                root.startTimeExpanded = !root.startTimeExpanded
                if (root.startTimeExpanded) {
                    root.endTimeExpanded = false
                    UI.ScrollIntoView.request(timeRow, timeWheel)
                }
            }
        }
        UI.DateTimeBox {
            objectName: "endTimeBox"
            width: (root.width - 8) / 2
            label: Localization.text("End Time", "زمان پایان")
            icon: "assets/icons/regular/clock.svg"
            value: root.endTime
            expanded: root.endTimeExpanded
            onToggled: {
                root.endTimeExpanded = !root.endTimeExpanded
                if (root.endTimeExpanded) {
                    root.startTimeExpanded = false
                    UI.ScrollIntoView.request(timeRow, timeWheel)
                }
            }
        }
    }
    QQ.Loader {
        id: timeWheel
        width: root.width
        active: root.hasTime && (root.startTimeExpanded || root.endTimeExpanded)
        visible: active
        sourceComponent: root.startTimeExpanded ? startWheel : endWheel
    }
    QQ.Component {
        id: startWheel
        UI.Unfold {
            UI.TimeWheel {
                width: root.width
                height: 180
                time: root.startTime
                onChanged: (t) => root.startTimeSelected(t)
            }
        }
    }
    QQ.Component {
        id: endWheel
        UI.Unfold {
            UI.TimeWheel {
                width: root.width
                height: 180
                time: root.endTime
                onChanged: (t) => root.endTimeSelected(t)
            }
        }
    }
}
