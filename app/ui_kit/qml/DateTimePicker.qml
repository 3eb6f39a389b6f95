import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// A date (and optionally a time) chosen in calendars that unfold under their boxes. Values are
// exchanged as Gregorian "yyyy-MM-dd" and "HH:mm:ss" in both languages.
QQ.Column {
    id: root

    property string title: ""
    property bool hasTime: false
    property string firstDate: ""
    property string lastDate: ""
    property string date: ""
    property string time: ""
    property bool dateExpanded: false
    property bool timeExpanded: false
    // A last date before the first leaves nothing to choose: the box stays shut.
    readonly property bool usable: DatePickerRules.isRangeUsable(firstDate, lastDate)
    // Named "...Selected": the language already gives every property its own "...Changed".
    signal dateSelected(string date)
    signal timeSelected(string time)

    spacing: 8

    UI.Text {
        text: root.title
        size: TextSize.S18
        weight: TextWeight.Bold
        visible: text !== ""
    }
    UI.DateTimeBox {
        id: dateBox
        objectName: "dateBox"
        width: root.width
        label: Localization.text(" Date", "تاریخ ")
        icon: "assets/icons/bold/calendar.svg"
        value: root.date
        expanded: root.dateExpanded
        disabled: !root.usable
        onToggled: {
            root.dateExpanded = !root.dateExpanded
            if (root.dateExpanded)
                UI.ScrollIntoView.request(dateBox, calendarHolder)
        }
    }
    QQ.Loader {
        id: calendarHolder
        width: root.width
        active: root.dateExpanded && root.usable
        visible: active
        sourceComponent: UI.Unfold {
            UI.CalendarView {
                objectName: "calendar"
                width: root.width
                height: 300
                initialDate: root.date
                firstDate: root.firstDate
                lastDate: root.lastDate
                selectedDate: root.date
                onPicked: (day) => root.dateSelected(day)
            }
        }
    }
    UI.DateTimeBox {
        id: timeBox
        objectName: "timeBox"
        visible: root.hasTime
        width: root.width
        label: Localization.text(" Time", "زمان ")
        icon: "assets/icons/regular/clock.svg"
        value: root.time
        expanded: root.timeExpanded
        onToggled: {
            root.timeExpanded = !root.timeExpanded
            if (root.timeExpanded)
                UI.ScrollIntoView.request(timeBox, wheelHolder)
        }
    }
    QQ.Loader {
        id: wheelHolder
        width: root.width
        active: root.hasTime && root.timeExpanded
        visible: active
        sourceComponent: UI.Unfold {
            UI.TimeWheel {
                width: root.width
                height: 180
                time: root.time
                onChanged: (t) => root.timeSelected(t)
            }
        }
    }
}
