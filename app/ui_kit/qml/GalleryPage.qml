import QtQuick
import QtQuick as QQ
import Nivaro.UiBase
import Nivaro.ToolKit
import Nivaro.UiKit as UI

// The ui kit's gallery: every control in both languages and both brightnesses. Two sections on a
// navigation rail: the basic controls and the composite ones.
QQ.Rectangle {
    id: root

    property int section: 0
    // The sample values the demonstrations change.
    property var singleSelection: [2]
    property var multiSelection: []
    property bool allSelected: false
    property var radioValue: true
    property bool switchValue: true
    property bool callerLoading: true
    property bool tileOpen: false
    property int navIndex: 0
    property string pickedDate: "2024-03-20"
    property string pickedTime: "08:30:00"
    property string rangeStart: ""
    property string rangeEnd: ""
    property string rangeStartTime: ""
    property string rangeEndTime: ""
    property var chipValue: 1
    property int countValue: 3
    property string inputValue: ""
    readonly property bool fa: Localization.code === "fa"

    signal back

    function tr(en, fa) { return Localization.text(en, fa) }
    // Opens one of the demonstrations by name (the gallery tool's --show).
    function demo(name) {
        switch (name) {
        case "dialog": sampleDialog.show(); break
        case "scaffold": sampleScaffold.show(); break
        case "sheet": sampleSheet.show(); break
        case "success": successDialog.show(); break
        case "fail": failDialog.show(); break
        case "share": shareDialog.show(); break
        case "select": languageDialog.show(); break
        case "count": countDialog.show(); break
        case "input": inputDialog.show(); break
        case "image": imageDialog.show(); break
        case "snack":
            SnackBar.show(root.tr("Saved successfully", "با موفقیت ذخیره شد"), SnackType.Success)
            SnackBar.show(root.tr("No connection to the server", "ارتباط با سرور برقرار نشد"), SnackType.Error)
            break
        }
    }
    function wait(ms) {
        return new Promise((resolve) => {
            const t = Qt.createQmlObject("import QtQuick; Timer { }", root)
            t.interval = ms
            t.triggered.connect(() => { t.destroy(); resolve() })
            t.start()
        })
    }

    color: Theme.background
    QQ.LayoutMirroring.enabled: Localization.isRtl
    QQ.LayoutMirroring.childrenInherit: true

    UI.MaxWidthBox {
        anchors.fill: parent
        maxWidth: 1000

        UI.NavigationRail {
            id: rail
            anchors.fill: parent
            selectedIndex: root.section
            onTabSelected: (i) => root.section = i
            tabs: [
                { title: root.tr("Base", "پایه"), icon: "assets/icons/regular/squares-four.svg" },
                { title: root.tr("Widget", "ویجت"), icon: "assets/icons/regular/package.svg" }
            ]
            headerBuilder: QQ.Component {
                QQ.Item {
                    UI.IconButton {
                        anchors.centerIn: parent
                        shape: IconButtonShape.Square
                        size: 45
                        color: Theme.surface
                        icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
                        iconColor: Theme.onSurface
                        toolTip: root.tr("Back", "بازگشت")
                        action: () => root.back()
                    }
                }
            }
            footerBuilder: QQ.Component {
                QQ.Column {
                    spacing: 8
                    bottomPadding: 16
                    UI.IconButton {
                        anchors.horizontalCenter: parent.horizontalCenter
                        shape: IconButtonShape.Square
                        size: 45
                        color: Theme.surface
                        iconColor: Theme.onSurface
                        icon: Theme.darkMode ? "assets/icons/regular/sun.svg" : "assets/icons/regular/moon.svg"
                        toolTip: root.tr("Brightness", "روشنایی")
                        action: () => Theme.setMode(Theme.darkMode ? 1 : 0)
                    }
                    UI.Button {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: rail._extended
                        width: Math.min(rail.railWidth - 12, 190)
                        size: ButtonSize.Sm
                        flexibleText: true
                        text: root.tr("change Language", "تغییر زبان")
                        action: () => languageDialog.show()
                    }
                }
            }

            QQ.Loader {
                anchors.fill: parent
                sourceComponent: root.section === 0 ? baseSection : widgetSection
            }
        }
    }

    UI.SelectDialog {
        id: languageDialog
        title: root.tr("Language", "زبان")
        items: [{ title: "English", value: 1 }, { title: "فارسی", value: 2 }]
        selectedValue: root.fa ? 2 : 1
        onSelected: (v) => Localization.choose(v)
    }

    // ---- Basic controls ------------------------------------------------------------------
    QQ.Component {
        id: baseSection
        QQ.Flickable {
            id: flick
            contentHeight: col.implicitHeight + 32
            clip: true
            QQ.Column {
                id: col
                x: 16
                y: 16
                width: flick.width - 32
                spacing: 12

                UI.Text { text: root.tr("Colours", "رنگ‌ها"); type: TextType.H5 }
                QQ.Flow {
                    width: col.width
                    spacing: 8
                    QQ.Repeater {
                        model: [
                            ["primary", Theme.primary.color], ["secondary", Theme.secondary.color],
                            ["background", Theme.background], ["surface", Theme.surface],
                            ["surfaceHigh", Theme.surfaceHigh], ["onSurface", Theme.onSurface],
                            ["outlineLight", Theme.outlineLight], ["outlineMedium", Theme.outlineMedium],
                            ["outlineBold", Theme.outlineBold], ["error", Theme.error.color],
                            ["warning", Theme.warning.color], ["success", Theme.success.color]
                        ]
                        delegate: UI.Card {
                            id: themeItem
                            required property var modelData
                            width: 140
                            height: 36
                            padding: 6
                            color: Theme.surfaceHigh
                            border: CardBorder.Light
                            QQ.Row {
                                spacing: 6
                                QQ.Rectangle { width: 24; height: 24; radius: 6; color: themeItem.modelData[1]; border.color: Theme.outlineLight }
                                UI.Text { text: themeItem.modelData[0]; type: TextType.CaptionMd; anchors.verticalCenter: parent.verticalCenter }
                            }
                        }
                    }
                }

                UI.Text { text: root.tr("Text styles", "سبک‌های متن"); type: TextType.H5 }
                QQ.Flow {
                    width: col.width
                    spacing: 12
                    QQ.Repeater {
                        model: [[TextType.H1, "H1"], [TextType.H3, "H3"], [TextType.H6, "H6"], [TextType.BodyLg, "bodyLg"],
                                [TextType.BodyMd, "bodyMd"], [TextType.ButtonMd, "buttonMd"], [TextType.CaptionMd, "captionMd"],
                                [TextType.CaptionSm, "captionSm"]]
                        delegate: UI.Text {
                            required property var modelData
                            text: modelData[1] + (root.fa ? " نیوارو" : " Nivaro")
                            type: modelData[0]
                        }
                    }
                }

                UI.Text { text: root.tr("Buttons", "دکمه‌ها"); type: TextType.H5 }
                QQ.Flow {
                    width: col.width
                    spacing: 8
                    QQ.Repeater {
                        model: [[ButtonColor.Primary, "primary"], [ButtonColor.Secondary, "secondary"], [ButtonColor.Neutral, "neutral"],
                                [ButtonColor.SuccessPrimary, "successPrimary"], [ButtonColor.SuccessSecondary, "successSecondary"],
                                [ButtonColor.ErrorPrimary, "errorPrimary"], [ButtonColor.ErrorSecondary, "errorSecondary"]]
                        delegate: UI.Button {
                            required property var modelData
                            buttonColor: modelData[0]
                            size: ButtonSize.Sm
                            text: modelData[1]
                            action: () => root.wait(1500)
                        }
                    }
                }
                QQ.Flow {
                    width: col.width
                    spacing: 8
                    UI.OutlinedButton { text: root.tr("Outlined", "خط‌دار"); size: ButtonSize.Md; action: () => root.wait(1500) }
                    UI.OutlinedButton { text: root.tr("Secondary", "ثانویه"); buttonColor: ButtonColor.Secondary; size: ButtonSize.Md; trailingIcon: "assets/icons/regular/star.svg"; action: () => {} }
                    UI.TextButton { text: root.tr("Text button", "دکمه متنی"); size: ButtonSize.Md; leadingIcon: "assets/icons/regular/heart.svg"; action: () => root.wait(1500) }
                    UI.OutlinedButton { text: root.tr("Disabled", "غیرفعال"); disabled: true; size: ButtonSize.Md; action: () => {} }
                }
                UI.Button {
                    width: Math.min(col.width, 360)
                    size: ButtonSize.Lg
                    text: root.tr("Save and continue", "ذخیره و ادامه")
                    leadingIcon: "assets/icons/regular/check.svg"
                    action: () => root.wait(2000)
                }
                QQ.Row {
                    spacing: 8
                    UI.Button {
                        size: ButtonSize.Md
                        buttonColor: ButtonColor.Secondary
                        text: root.tr("Caller loading", "بارگذاری از بیرون")
                        loading: root.callerLoading
                        action: () => {}
                    }
                    UI.TextButton { text: root.tr("Toggle", "تغییر"); size: ButtonSize.Md; action: () => root.callerLoading = !root.callerLoading }
                    UI.IconButton { icon: "assets/icons/regular/bell.svg"; toolTip: root.tr("Notifications", "اعلان‌ها"); action: () => root.wait(1000) }
                    UI.IconButton { icon: "assets/icons/regular/gear.svg"; shape: IconButtonShape.Square; size: 45; color: Theme.secondary.color; toolTip: root.tr("Settings", "تنظیمات"); action: () => {} }
                    UI.IconButton { icon: "assets/icons/regular/heart.svg"; disabled: true; toolTip: "x"; action: () => {} }
                    UI.Loading { small: true; anchors.verticalCenter: parent.verticalCenter }
                    UI.Loading { anchors.verticalCenter: parent.verticalCenter }
                }

                UI.Text { text: root.tr("Text fields", "فیلدهای متنی"); type: TextType.H5 }
                QQ.Flow {
                    width: col.width
                    spacing: 12
                    UI.TextInput {
                        width: Math.min(col.width, 300)
                        title: root.tr("Mobile number", "شماره موبایل")
                        hintText: "09xxxxxxxxx"
                        isRequired: true
                        leadingIcon: "assets/icons/regular/user.svg"
                        inputFormatters: ["mobileNumber"]
                    }
                    UI.TextInput {
                        width: Math.min(col.width, 300)
                        title: root.tr("Height", "قد")
                        hintText: root.tr("Your height", "قد شما")
                        trailingText: "cm"
                        errorText: root.tr("Enter a number", "عدد وارد کنید")
                        inputFormatters: ["number:3"]
                    }
                }
                UI.RichTextInput {
                    width: Math.min(col.width, 612)
                    title: root.tr("Description", "توضیحات")
                    hintText: root.tr("Write here…", "اینجا بنویسید…")
                    inputHeight: 80
                }
                UI.SearchInput {
                    id: search
                    width: Math.min(col.width, 612)
                    hintText: root.tr("Search courses", "جستجوی دوره‌ها")
                    debounce: 500
                    isSearched: lastSearched !== ""
                    searchAction: (t) => root.wait(800)
                }

                UI.Text { text: root.tr("Select boxes", "انتخاب‌ها"); type: TextType.H5 }
                QQ.Flow {
                    width: col.width
                    spacing: 12
                    UI.SelectBox {
                        width: Math.min(col.width, 300)
                        title: root.tr("Grade", "پایه تحصیلی")
                        initialExpand: true
                        maxHeight: 170
                        items: [{ title: root.tr("Seventh", "هفتم"), value: 1 }, { title: root.tr("Eighth", "هشتم"), value: 2 }, { title: root.tr("Ninth", "نهم"), value: 3 }]
                        selectedItems: root.singleSelection
                        onChanged: (l) => root.singleSelection = l
                    }
                    UI.SelectBox {
                        width: Math.min(col.width, 300)
                        title: root.tr("Lessons", "درس‌ها")
                        multiSelect: true
                        initialExpand: true
                        maxHeight: 170
                        allSelected: root.allSelected
                        items: [{ title: root.tr("Maths", "ریاضی"), value: "m" }, { title: root.tr("Physics", "فیزیک"), value: "p" }]
                        selectedItems: root.multiSelection
                        onChanged: (l) => { root.multiSelection = l; root.allSelected = l.length === 2 }
                    }
                }
                QQ.Row {
                    spacing: 8
                    UI.RadioButton { width: 140; title: root.tr("on", "روشن"); value: true; groupValue: root.radioValue; onChanged: (v) => root.radioValue = v }
                    UI.RadioButton { width: 140; title: root.tr("off", "خاموش"); value: false; groupValue: root.radioValue; onChanged: (v) => root.radioValue = v }
                    UI.Switch { anchors.verticalCenter: parent.verticalCenter; value: root.switchValue; accessibleName: "switch"; onChanged: (v) => root.switchValue = v }
                    UI.Tooltip {
                        message: root.tr("A tooltip", "راهنما")
                        anchors.verticalCenter: parent.verticalCenter
                        UI.Icon { iconSize: 24; source: UiKitStyle.tint(Theme.outlineBold, "assets/icons/regular/info.svg") }
                    }
                }
            }
        }
    }

    // ---- Composite controls ----------------------------------------------------------------
    QQ.Component {
        id: widgetSection
        QQ.Item {
            id: widgets
            QQ.Flickable {
                id: flick2
                anchors.fill: parent
                contentHeight: col2.implicitHeight + 32 + 90
                clip: true
                QQ.Column {
                    id: col2
                    x: 16
                    y: 90
                    width: flick2.width - 32
                    spacing: 12

                    UI.Text { text: root.tr("Dialogs and sheets", "دیالوگ‌ها و برگه‌ها"); type: TextType.H5 }
                    QQ.Flow {
                        width: col2.width
                        spacing: 8
                        UI.Button { size: ButtonSize.Sm; text: root.tr("Dialog", "دیالوگ"); action: () => sampleDialog.show() }
                        UI.Button { size: ButtonSize.Sm; text: root.tr("Scaffold", "داربست"); action: () => sampleScaffold.show() }
                        UI.Button { size: ButtonSize.Sm; text: root.tr("Sheet", "برگه"); action: () => sampleSheet.show() }
                        UI.Button { size: ButtonSize.Sm; buttonColor: ButtonColor.SuccessPrimary; text: root.tr("Success", "موفق"); action: () => successDialog.show() }
                        UI.Button { size: ButtonSize.Sm; buttonColor: ButtonColor.ErrorPrimary; text: root.tr("Fail", "ناموفق"); action: () => failDialog.show() }
                        UI.OutlinedButton { size: ButtonSize.Sm; text: root.tr("Share", "اشتراک‌گذاری"); action: () => shareDialog.show() }
                        UI.OutlinedButton { size: ButtonSize.Sm; text: root.tr("Snack bar", "پیام کوتاه"); action: () => SnackBar.show(root.tr("Saved successfully", "با موفقیت ذخیره شد"), SnackType.Success) }
                    }

                    UI.Text { text: root.tr("Cards and badges", "کارت‌ها و نشان‌ها"); type: TextType.H5 }
                    QQ.Flow {
                        width: col2.width
                        spacing: 16
                        QQ.Repeater {
                            model: [[CardShadow.Small, CardBorder.None], [CardShadow.Medium, CardBorder.Primary], [CardShadow.None, CardBorder.Bold], [CardShadow.Large, CardBorder.Light]]
                            delegate: UI.Card {
                                required property var modelData
                                width: 120
                                height: 64
                                color: Theme.surfaceHigh
                                shadow: modelData[0]
                                border: modelData[1]
                                UI.Text { anchors.centerIn: parent; text: root.tr("Card", "کارت"); type: TextType.H6 }
                            }
                        }
                        UI.Badge {
                            count: 3
                            color: BadgeColor.Error
                            UI.IconButton { icon: "assets/icons/regular/bell.svg"; color: Theme.surface; iconColor: Theme.onSurface; toolTip: "bell"; action: () => {} }
                        }
                        UI.Badge {
                            count: 12
                            color: BadgeColor.Warning
                            UI.IconButton { icon: "assets/icons/regular/book-open.svg"; color: Theme.surface; iconColor: Theme.onSurface; toolTip: "book"; action: () => {} }
                        }
                        UI.SelectedFilterItem { label: root.tr("Grade", "پایه"); value: root.tr("Ninth", "نهم") }
                        UI.SelectedFilterItem { label: root.tr("Lesson", "درس") }
                    }
                    UI.Divider { width: col2.width; thickness: 1; extent: 5 }

                    UI.Text { text: root.tr("Pictures", "تصاویر"); type: TextType.H5 }
                    QQ.Row {
                        spacing: 12
                        UI.Image { width: 64; height: 64; path: "assets/icons/app/nivaro.svg" }
                        UI.Image { width: 48; height: 48; path: "assets/icons/bold/star.svg"; color: Theme.secondary.color }
                        UI.NetworkImage { width: 120; height: 64; url: "" }
                        UI.Shimmer { active: true; box: true; boxWidth: 120; boxHeight: 64; radius: 8; width: 120; height: 64 }
                        UI.Shaker { icon: "assets/icons/regular/bell.svg"; toolTip: "shake"; action: () => {} }
                    }

                    UI.Text { text: root.tr("Tabs", "زبانه‌ها"); type: TextType.H5 }
                    UI.Tabview {
                        width: col2.width
                        height: 140
                        tabs: [root.tr("Courses", "دوره‌ها"), root.tr("Exams", "آزمون‌ها"), root.tr("Booklets", "جزوه‌ها")]
                        pages: [
                            QQ.Component { UI.ParagraphCard { title: root.tr("First page", "صفحه اول"); paragraph: root.tr("Swipe or tap a tab.", "بکشید یا روی زبانه بزنید.") } },
                            QQ.Component { UI.ParagraphCard { title: root.tr("Second page", "صفحه دوم"); paragraph: "…" } },
                            QQ.Component { UI.ParagraphCard { title: root.tr("Third page", "صفحه سوم"); paragraph: "…" } }
                        ]
                    }
                    UI.ScrollableTabview {
                        width: col2.width
                        height: 120
                        tabs: [root.tr("All", "همه"), root.tr("Maths", "ریاضی"), root.tr("Physics", "فیزیک"), root.tr("Chemistry", "شیمی"), root.tr("Biology", "زیست")]
                        pages: [
                            QQ.Component { UI.Text { text: "1" } }, QQ.Component { UI.Text { text: "2" } }, QQ.Component { UI.Text { text: "3" } },
                            QQ.Component { UI.Text { text: "4" } }, QQ.Component { UI.Text { text: "5" } }
                        ]
                    }
                    UI.NavigationBar {
                        width: Math.min(col2.width, 420)
                        selectedIndex: root.navIndex
                        onDestinationSelected: (i) => root.navIndex = i
                        destinations: [
                            { label: root.tr("Home", "خانه"), icon: "assets/icons/regular/house.svg", selectedIcon: "assets/icons/bold/house.svg" },
                            { label: root.tr("Academy", "آکادمی"), icon: "assets/icons/regular/book-open.svg", selectedIcon: "assets/icons/bold/book-open.svg", live: true },
                            { label: root.tr("Favorites", "علاقه‌مندی"), icon: "assets/icons/regular/heart.svg", selectedIcon: "assets/icons/bold/heart.svg" },
                            { label: root.tr("Profile", "پروفایل"), icon: "assets/icons/regular/user.svg", selectedIcon: "assets/icons/bold/user.svg" }
                        ]
                    }

                    UI.Text { text: root.tr("Date and time", "تاریخ و زمان"); type: TextType.H5 }
                    UI.DateTimePicker {
                        objectName: "galleryDatePicker"
                        width: col2.width
                        title: root.tr("Exam day", "روز آزمون")
                        hasTime: true
                        firstDate: "2024-01-01"
                        lastDate: "2026-12-31"
                        date: root.pickedDate
                        time: root.pickedTime
                        dateExpanded: true
                        onDateSelected: (d) => root.pickedDate = d
                        onTimeSelected: (t) => root.pickedTime = t
                    }
                    UI.DateTimeRangePicker {
                        objectName: "galleryRangePicker"
                        width: col2.width
                        title: root.tr("Class period", "دوره کلاس")
                        hasTime: true
                        lastDate: "2030-12-31"
                        startDate: root.rangeStart
                        endDate: root.rangeEnd
                        startTime: root.rangeStartTime
                        endTime: root.rangeEndTime
                        onStartDateSelected: (d) => root.rangeStart = d
                        onEndDateSelected: (d) => root.rangeEnd = d
                        onStartTimeSelected: (t) => root.rangeStartTime = t
                        onEndTimeSelected: (t) => root.rangeEndTime = t
                    }

                    UI.Text { text: root.tr("Chips and pickers", "تراشه‌ها و انتخابگرها"); type: TextType.H5 }
                    UI.Chips {
                        width: col2.width
                        items: [{ title: root.tr("All", "همه"), value: 1 }, { title: root.tr("Maths", "ریاضی"), value: 2 },
                                { title: root.tr("Physics", "فیزیک"), value: 3 }, { title: root.tr("Chemistry", "شیمی"), value: 4 },
                                { title: root.tr("Biology", "زیست"), value: 5 }]
                        selectedValue: root.chipValue
                        onSelected: (v) => root.chipValue = v
                    }
                    QQ.Flow {
                        width: col2.width
                        spacing: 8
                        UI.Button {
                            size: ButtonSize.Sm
                            text: root.tr("Count: ", "تعداد: ") + root.countValue
                            action: () => countDialog.show().then((n) => { if (n !== undefined) root.countValue = n })
                        }
                        UI.Button {
                            size: ButtonSize.Sm
                            text: root.inputValue !== "" ? root.inputValue : root.tr("Input dialog", "دیالوگ ورودی")
                            action: () => inputDialog.show().then((t) => { if (t !== undefined) root.inputValue = t })
                        }
                        UI.Button { size: ButtonSize.Sm; text: root.tr("Picture", "تصویر"); action: () => imageDialog.show() }
                    }

                    UI.Text { text: root.tr("Media player", "پخش‌کننده"); type: TextType.H5 }
                    UI.Card {
                        objectName: "mediaPlayerPlaceholder"
                        width: col2.width
                        height: Math.round(col2.width * 9 / 16 / 2)
                        color: "#101418"
                        borderRadius: 12
                        UI.Text {
                            anchors.centerIn: parent
                            text: root.tr("The video player shows here", "پخش‌کننده ویدیو اینجا نمایش داده می‌شود")
                            color: "#FFFFFF"
                        }
                    }

                    UI.Text { text: root.tr("Other controls", "سایر"); type: TextType.H5 }
                    UI.ExpantionTile {
                        width: col2.width
                        title: root.tr("What is in this course?", "در این دوره چه هست؟")
                        initiallyExpanded: true
                        UI.Text { x: 12; y: 8; width: parent.width - 24; wrapMode: QQ.Text.WordWrap; text: root.tr("Twelve meetings with videos and booklets.", "دوازده جلسه با ویدیو و جزوه.") }
                    }
                    UI.SettingGroup {
                        width: col2.width
                        title: root.tr("Settings", "تنظیمات")
                        UI.SettingItem { label: root.tr("Notifications", "اعلان‌ها"); value: root.switchValue; onChanged: (v) => root.switchValue = v }
                        UI.SettingItem { label: root.tr("Language", "زبان"); value: root.fa ? "فارسی" : "English"; onChanged: () => languageDialog.show() }
                    }
                    UI.CurveClipper { width: col2.width; height: 60; curveHeight: 20; color: Theme.primary.color }
                }
            }
            UI.AppBar {
                width: parent.width
                frosted: true
                scrollController: flick2
                title: UI.Text { text: root.tr("Widgets", "ویجت‌ها"); type: TextType.H5 }
                action: UI.IconButton { size: 36; icon: "assets/icons/regular/magnifying-glass.svg"; toolTip: "search"; action: () => {} }
            }
        }
    }

    UI.Dialog {
        id: sampleDialog
        maxWidth: 320
        UI.Text { width: parent.width; wrapMode: QQ.Text.WordWrap; text: root.tr("A plain dialog. Tap outside to close.", "یک دیالوگ ساده. برای بستن بیرون بزنید.") }
    }
    UI.DialogScaffold {
        id: sampleScaffold
        title: "Dev Panel"
        icon: "assets/icons/regular/package.svg"
        maxHeight: 300
        UI.Text { width: parent.width; wrapMode: QQ.Text.WordWrap; text: root.tr("Content of the scaffold.", "محتوای داربست.") }
    }
    UI.BottomSheet {
        id: sampleSheet
        title: root.tr("Filters", "فیلترها")
        QQ.Column {
            width: parent.width
            spacing: 8
            UI.RadioButton { width: parent.width; title: root.tr("Free", "رایگان"); value: true; groupValue: root.radioValue; onChanged: (v) => root.radioValue = v }
            UI.RadioButton { width: parent.width; title: root.tr("Paid", "پولی"); value: false; groupValue: root.radioValue; onChanged: (v) => root.radioValue = v }
            UI.Button { width: parent.width; text: root.tr("Apply", "اعمال"); action: () => sampleSheet.pop(true) }
        }
    }
    UI.CountPickerDialog {
        id: countDialog
        title: root.tr("Number of questions", "تعداد سوال")
        minimum: 5
        maximum: 50
        step: 5
        value: root.countValue
        unit: root.tr("questions", "سوال")
    }
    UI.InputDialog {
        id: inputDialog
        title: root.tr("Nickname", "نام مستعار")
        text: root.inputValue
    }
    UI.NetworkImageDialog {
        id: imageDialog
        url: ""
    }
    UI.SuccessDialog { id: successDialog }
    UI.FailDialog { id: failDialog }
    UI.ShareDialog {
        id: shareDialog
        title: root.tr("Nivaro", "نیوارو")
        text: root.tr("Lesson one https://nivaro.example/v/1", "درس اول https://nivaro.example/v/1")
    }
}
