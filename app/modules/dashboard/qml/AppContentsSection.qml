pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// Six square tiles leading to the catalog lists.
ListView {
    id: root

    height: 140
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 20
    rightMargin: 20
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    UI.SidewaysWheel { flickable: root }
    // All six tiles are made, in order, so that Tab walks into those out of view too.
    cacheBuffer: 6 * (140 + spacing)
    model: [
        { path: "assets/images/content/december_question.jpg", label: "سوالات امتحانی دی", name: "question-groups/:SectionId", params: { SectionId: "67" } },
        { path: "assets/images/content/courses.jpg", label: "دوره‌ها", name: "courses", params: {} },
        { path: "assets/images/content/videos.jpg", label: "ویدیوها", name: "videos", params: {} },
        { path: "assets/images/content/booklets.jpg", label: "جزوات", name: "booklet-groups", params: {} },
        { path: "assets/images/content/question.jpg", label: "نمونه‌سوالات", name: "question-groups", params: {} },
        { path: "assets/images/content/exams.jpg", label: "آزمون‌ها", name: "exam-groups", params: {} }
    ]
    delegate: AssetTile {
        required property var modelData
        objectName: "contentTile:" + modelData.name
        width: 140
        height: 140
        path: modelData.path
        label: modelData.label
        action: () => AppRouter.openNamed(modelData.name, modelData.params)
    }
}
