import QtQuick
import Nivaro.Core
import Nivaro.Course
import Nivaro.UiKit as UI

// A quiz in a list: a tick and its name; opened, the quiz tile with the page's actions.
UI.ExpantionTile {
    id: root

    property var modelData
    required property var cubit

    objectName: "quizListTile"
    width: parent ? parent.width : 0
    title: modelData ? modelData.name : ""
    leading: UI.Icon { iconSize: 22; source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/check-circle.svg") }

    Loader {
        x: 12
        y: 8
        width: (parent ? parent.width : 24) - 24
        active: root.expanded && root.modelData !== undefined
        sourceComponent: CourseQuizzesContentTile {
            quiz: root.modelData
            enterAction: () => root.cubit.onOnlineQuizLinkTapped(root.modelData.onlineExamId)
            resultAction: (download) => root.cubit.onShowResultTapped(root.modelData.onlineExamId, download)
            onQuestionsTapped: root.cubit.onQuizQuestionDownloadTapped(root.modelData.onlineExamId)
            onAnswersTapped: root.cubit.onQuizAnswerQuestionDownloadTapped(root.modelData.onlineExamId)
        }
    }
}
