import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.UiKit as UI

TestCase {
    id: root
    name: "DatePickers"
    when: windowShown
    visible: true
    width: 420
    height: 900

    Component { id: pickerComponent; UI.DateTimePicker { width: 400; firstDate: "2024-01-01"; lastDate: "2025-12-31" } }
    Component { id: rangeComponent; UI.DateTimeRangePicker { width: 400; hasTime: true; lastDate: "2099-12-31" } }
    SignalSpy { id: dateSpy; signalName: "dateSelected" }

    function cleanup() { verify(Localization.setMode(2)) }

    // Waits until the calendar named `name` is there and has finished unfolding (300 ms).
    function openedCalendar(picker, name) {
        tryVerify(() => findNamed(picker, name) !== null)
        wait(400)
        return findNamed(picker, name)
    }

    function findNamed(item, name) {
        if (!item)
            return null
        if (item.objectName === name && item.visible)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findNamed(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // The value is exchanged in Gregorian; the box shows it in the active calendar, and a day
    // tapped in the Jalali calendar comes back as its Gregorian date (never a day earlier).
    function test_value_shown_and_picked_data() {
        return [
            { tag: "persian", mode: 2, shown: "1403/01/01", title: "فروردین 1403", next: "2024-03-21" },
            { tag: "english", mode: 1, shown: "2024-03-20", title: "March 2024", next: "2024-03-21" },
        ]
    }
    function test_value_shown_and_picked(data) {
        verify(Localization.setMode(data.mode))
        const picker = createTemporaryObject(pickerComponent, root, { date: "2024-03-20" })
        dateSpy.target = picker
        dateSpy.clear()
        compare(findNamed(picker, "boxValue").text, data.shown)
        mouseClick(findNamed(picker, "dateBox"))
        verify(openedCalendar(picker, "calendar"))
        compare(findNamed(picker, "monthTitle").text, data.title)
        const day = findNamed(picker, "day_" + data.next)
        verify(day)
        mouseClick(day)
        compare(dateSpy.count, 1)
        compare(dateSpy.signalArguments[0][0], data.next)
    }

    // Without a value only the label shows, centred, and the calendar opens on today's month.
    function test_empty_date_opens_at_today() {
        verify(Localization.setMode(1))
        const picker = createTemporaryObject(pickerComponent, root, { date: "", firstDate: "2000-01-01", lastDate: "2099-12-31" })
        verify(!findNamed(picker, "boxValue"))
        const label = findNamed(picker, "boxLabel")
        compare(label.horizontalAlignment, Text.AlignHCenter)
        mouseClick(findNamed(picker, "dateBox"))
        verify(openedCalendar(picker, "calendar"))
        const today = DatePickerRules.todayText()
        verify(findNamed(picker, "day_" + today))
    }

    // An initial day outside [first, last] opens the calendar on the nearest end; days outside
    // cannot be chosen; a last day before the first keeps the box shut.
    function test_bounds() {
        verify(Localization.setMode(1))
        const picker = createTemporaryObject(pickerComponent, root, { date: "2030-06-15", firstDate: "2024-01-10", lastDate: "2024-02-20" })
        mouseClick(findNamed(picker, "dateBox"))
        verify(openedCalendar(picker, "calendar"))
        compare(findNamed(picker, "monthTitle").text, "February 2024")
        dateSpy.target = picker
        dateSpy.clear()
        mouseClick(findNamed(picker, "day_2024-02-21"))
        compare(dateSpy.count, 0)

        const shut = createTemporaryObject(pickerComponent, root, { firstDate: "2024-05-01", lastDate: "2024-04-01" })
        verify(!shut.usable)
        mouseClick(findNamed(shut, "dateBox"))
        wait(50)
        verify(!findNamed(shut, "calendar"))
    }

    // Opening the end date closes the start date's calendar and the other way round; moving the
    // start past the chosen end clears the end.
    function test_range_boxes_and_end_cleared() {
        verify(Localization.setMode(1))
        const range = createTemporaryObject(rangeComponent, root, { startDate: "2090-01-10", endDate: "2090-01-20" })
        range.startDateSelected.connect((d) => range.startDate = d)
        range.endDateSelected.connect((d) => range.endDate = d)
        mouseClick(findNamed(range, "startDateBox"))
        verify(openedCalendar(range, "startCalendar"))
        mouseClick(findNamed(range, "endDateBox"))
        verify(range.endDateExpanded)
        verify(!range.startDateExpanded)
        verify(openedCalendar(range, "endCalendar"))
        verify(!findNamed(range, "startCalendar"))
        // The end calendar begins at the start day.
        mouseClick(findNamed(range, "day_2090-01-09"))
        compare(range.endDate, "2090-01-20")

        mouseClick(findNamed(range, "startDateBox"))
        verify(openedCalendar(range, "startCalendar"))
        mouseClick(findNamed(range, "day_2090-01-25"))
        compare(range.startDate, "2090-01-25")
        compare(range.endDate, "")

        mouseClick(findNamed(range, "startTimeBox"))
        mouseClick(findNamed(range, "endTimeBox"))
        verify(range.endTimeExpanded)
        verify(!range.startTimeExpanded)
    }
}
