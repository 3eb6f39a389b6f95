import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Dashboard
import Nivaro.UiKit as UI

// One dashboard section drawn by its kind.
Column {
    id: root

    property var section: undefined
    property ModalDialog modalDialog: null
    // The grade dashboard follows links by pushing them above itself instead of replacing the
    // stack, and leaves out the grade and content tiles.
    property bool pushes: false
    property bool showsShortcuts: true
    readonly property int kind: section ? section.kind : 0
    readonly property string title: section && section.title ? section.title : ""
    readonly property var items: section ? section.items : []

    // Routes that wait 100 ms (the course card) go through the page's timer.
    signal goLater(string name, var params, var extra)

    spacing: 8

    function seeAll(name) {
        root.open(name, { SectionId: root.section.id }, root.title)
    }
    function open(name, params, extra) {
        // On the tab the student is on, so back returns to this page as it was.
        AppRouter.openNamed(name, params, {}, extra)
    }
    function follow(link) {
        if (root.pushes)
            LinkRules.push(link)
        else
            LinkRules.open(link)
    }

    SectionHeader {
        width: root.width
        visible: root.kind === SectionKind.CourseSection || root.kind === SectionKind.VideoSection
                 || root.kind === SectionKind.TopStudentSection || root.kind === SectionKind.ExamSection
                 || root.kind === SectionKind.BookletSection || root.kind === SectionKind.QuestionSection
        title: root.title
        seeAllAction: {
            switch (root.kind) {
            case SectionKind.CourseSection: return () => root.seeAll("coursesSection/:SectionId")
            case SectionKind.VideoSection: return () => root.seeAll("videos/:SectionId")
            case SectionKind.ExamSection: return () => root.seeAll("exam-groups/:SectionId")
            case SectionKind.BookletSection: return () => root.seeAll("booklet-groups/:SectionId")
            case SectionKind.QuestionSection: return () => root.seeAll("question-groups/:SectionId")
            default: return null
            }
        }
    }

    Loader {
        width: root.width
        sourceComponent: {
            switch (root.kind) {
            case SectionKind.SliderSection: return sliderComponent
            case SectionKind.BannerSection: return bannerComponent
            case SectionKind.GradeSection: return root.showsShortcuts ? gradesComponent : null
            case SectionKind.AppContentSection: return root.showsShortcuts ? appContentsComponent : null
            case SectionKind.TopStudentSection: return topStudentsComponent
            default: return itemRowComponent
            }
        }
    }

    Component {
        id: sliderComponent
        Slider {
            objectName: "sliderSection"
            x: 0
            width: root.width
            aspectRatio: 3.2
            slides: root.items.map((s) => ({ picture: s.pichPath, tap: () => root.follow(s.link), name: root.title }))
        }
    }

    Component {
        id: bannerComponent
        Column {
            objectName: "bannerSection"
            width: root.width
            spacing: 16
            Repeater {
                model: root.items
                delegate: Row {
                    id: bannerRow
                    required property var modelData
                    readonly property bool hasSecond: modelData.secondPicPath !== undefined && modelData.secondPicPath !== null
                                                      && modelData.secondPicPath !== ""
                    readonly property real room: root.width - 40
                    x: 20
                    spacing: 16
                    Banner {
                        width: bannerRow.hasSecond ? (bannerRow.room - 16) / 2 : bannerRow.room
                        url: bannerRow.modelData.firstPicPath
                        action: () => root.follow(bannerRow.modelData.firstLink)
                    }
                    Banner {
                        visible: bannerRow.hasSecond
                        width: (bannerRow.room - 16) / 2
                        url: bannerRow.hasSecond ? bannerRow.modelData.secondPicPath : ""
                        action: () => root.follow(bannerRow.modelData.secondLink || "")
                    }
                }
            }
        }
    }

    Component {
        id: gradesComponent
        GradesSection { objectName: "gradesSection"; width: root.width }
    }

    Component {
        id: appContentsComponent
        AppContentsSection { objectName: "appContentsSection"; width: root.width }
    }

    Component {
        id: topStudentsComponent
        ListView {
            id: topRow
            objectName: "topStudentSection"
            UI.SidewaysWheel { flickable: topRow }
            width: root.width
            height: 140
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: 20
            rightMargin: 20
            clip: true
            model: root.items
            delegate: TopStudentCard {
                required property var modelData
                picture: modelData.personalPicPath
                name: modelData.studentUserFullName
            }
        }
    }

    Component {
        id: itemRowComponent
        ListView {
            id: row
            objectName: "itemsSection"
            UI.SidewaysWheel { flickable: row }
            readonly property real rowHeight: {
                switch (root.kind) {
                case SectionKind.VideoSection: return 227
                case SectionKind.BookletSection: return 158
                default: return 134
                }
            }
            readonly property real cardWidth: {
                switch (root.kind) {
                case SectionKind.VideoSection: return 191
                case SectionKind.BookletSection: return 388
                default: return 191
                }
            }
            width: root.width
            height: rowHeight
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: 20
            rightMargin: 20
            clip: true
            // Every card is made, in order, so that Tab walks into the cards out of view too
            // (a section holds a handful).
            cacheBuffer: Math.max(0, root.items.length * (cardWidth + spacing))
            model: root.items
            delegate: Loader {
                id: cell
                required property var modelData
                width: row.cardWidth
                height: row.rowHeight
                sourceComponent: {
                    switch (root.kind) {
                    case SectionKind.CourseSection: return courseCard
                    case SectionKind.ExamSection: return examCard
                    case SectionKind.VideoSection: return videoCard
                    case SectionKind.QuestionSection: return questionCard
                    case SectionKind.BookletSection: return bookletCard
                    default: return null
                    }
                }
                Component {
                    id: courseCard
                    CourseCard {
                        url: cell.modelData.logoPicPath
                        isFree: cell.modelData.isFree
                        discountPercent: cell.modelData.discountPercent
                        objectName: "course:" + cell.modelData.id
                        accessibleName: cell.modelData.name
                        action: () => root.goLater("course/:CourseId", { CourseId: cell.modelData.id }, undefined)
                    }
                }
                Component {
                    id: examCard
                    ExamGroupCard {
                        url: cell.modelData.logoPicPath
                        isFree: cell.modelData.isFree
                        discountPercent: cell.modelData.discountPercent
                        objectName: "examGroup:" + cell.modelData.id
                        accessibleName: cell.modelData.name
                        action: () => AppRouter.pushNamed("exam/:examId", { examId: cell.modelData.id })
                    }
                }
                Component {
                    id: videoCard
                    VideoCard {
                        url: cell.modelData.posterLink
                        isVIP: cell.modelData.isVIP
                        applicationModal: cell.modelData.applicationModal
                        modalDialog: root.modalDialog
                        objectName: "video:" + cell.modelData.trainingVideoId
                        accessibleName: "پخش ویدیو " + cell.modelData.title
                        openAction: () => root.open("/video/:id", { id: cell.modelData.trainingVideoId }, undefined)
                    }
                }
                Component {
                    id: questionCard
                    QuestionGroupCard {
                        url: cell.modelData.logoPicPath
                        objectName: "questionGroup:" + cell.modelData.sampleQuestionGroupId
                        accessibleName: cell.modelData.title
                        action: () => root.open("question-group/:QuestionGroupId",
                                                { QuestionGroupId: cell.modelData.sampleQuestionGroupId },
                                                root.pushes ? undefined : root.title)
                    }
                }
                Component {
                    id: bookletCard
                    BookeletGroupCard {
                        url: cell.modelData.logoPicPath
                        objectName: "bookletGroup:" + cell.modelData.bookletGroupId
                        accessibleName: cell.modelData.title
                        action: () => root.open("booklet-group/:BookletGroupId",
                                                { BookletGroupId: cell.modelData.bookletGroupId }, undefined)
                    }
                }
            }
        }
    }
}
