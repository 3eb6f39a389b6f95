import QtQuick
import QtTest
import Nivaro.Core
import Nivaro.Dashboard
import Nivaro.Catalog

// The VIP gate of the video card, the link rule's harmless branches, the slide carousel's
// endless auto-advance, the card badges and the banner row.
Item {
    id: root
    width: 480
    height: 800

    property int opened: 0

    ModalDialog { id: dialog }

    VideoCard {
        id: video
        width: 191
        height: 227
        modalDialog: dialog
        openAction: () => { root.opened += 1 }
    }

    CourseCard { id: course; y: 240; width: 191; height: 134 }

    Slider {
        id: slider
        y: 400
        width: 400
        slides: [{ picture: "", tap: null }, { picture: "", tap: null }, { picture: "", tap: null }]
    }

    DashboardSectionView { id: bannerSection; y: 560; width: 440 }

    SignalSpy { id: snacks; target: SnackBar; signalName: "shown" }

    TestCase {
        name: "DashboardControls"
        when: windowShown

        // A notice is only sent while an overlay is there to show it.
        function initTestCase() { SnackBar.attachHost() }
        function cleanupTestCase() { SnackBar.detachHost() }

        function init() {
            root.opened = 0
            snacks.clear()
            if (dialog.opened)
                dialog.close()
        }

        function test_vipGate_data() {
            return [
                { tag: "free video opens", vip: false, modal: undefined, opens: 1, snack: 0, dialog: false },
                { tag: "VIP video, no access, no notice: warning", vip: true, modal: undefined, opens: 0, snack: 1, dialog: false },
                { tag: "VIP video, no access, its notice", vip: true,
                  modal: { id: 1, title: "t", picPath: "", link: null, buttonTitle: "" }, opens: 0, snack: 0, dialog: true }
            ]
        }
        function test_vipGate(data) {
            video.isVIP = data.vip
            video.applicationModal = data.modal
            mouseClick(video)
            compare(root.opened, data.opens)
            compare(snacks.count, data.snack)
            if (data.snack > 0) {
                compare(snacks.signalArguments[0][0], "به این قسمت دسترسی ندارید!")
                compare(snacks.signalArguments[0][1], SnackType.Warning)
            }
            tryCompare(dialog, "opened", data.dialog)
            if (data.dialog)
                verify(!dialog.hasLink)
        }

        function test_linkRuleHarmlessBranches() {
            compare(LinkRules.open(""), LinkAction.Nothing)
            compare(LinkRules.open("/no/such/place"), LinkAction.Rejected)
            compare(LinkRules.open("ftp://files.test/x"), LinkAction.Rejected)
        }

        function test_courseBadge_data() {
            return [
                { tag: "free", free: true, discount: 30, text: "رایگان" },
                { tag: "discount rounded up", free: false, discount: 12.2, text: "%13" },
                { tag: "no discount", free: false, discount: 0, text: "" }
            ]
        }
        function test_courseBadge(data) {
            course.isFree = data.free
            course.discountPercent = data.discount
            compare(course.badgeText, data.text)
            compare(findChild(course, "cornerBadge").visible, data.text !== "")
        }

        function test_sliderEndlessAutoAdvance() {
            const timer = findChild(slider, "autoAdvance")
            const view = findChild(slider, "slides")
            compare(timer.interval, 4000)
            verify(timer.running)
            compare(view.highlightMoveDuration, 800)
            view.currentIndex = 2
            timer.triggered()
            tryCompare(view, "currentIndex", 0)
            slider.slides = [{ picture: "", tap: null }]
            verify(!timer.running)
        }

        function test_bannerRow_data() {
            return [
                { tag: "one picture fills the row", second: null, widths: [400] },
                { tag: "two pictures share it", second: "http://127.0.0.1:1/2.png", widths: [192, 192] }
            ]
        }
        function test_bannerRow(data) {
            bannerSection.section = { kind: SectionKind.BannerSection, id: 7, title: null,
                                      items: [{ firstPicPath: "", firstLink: "", secondPicPath: data.second, secondLink: "" }] }
            const column = findChild(bannerSection, "bannerSection")
            verify(column)
            let row = null
            for (let c = 0; c < column.children.length; ++c)
                if (column.children[c].hasSecond !== undefined)
                    row = column.children[c]
            verify(row)
            const shown = []
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].visible)
                    shown.push(row.children[i].width)
            compare(shown, data.widths)
        }
    }
}
