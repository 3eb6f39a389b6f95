import QtQuick
import Nivaro.Core
import Nivaro.App

CatalogListPage {
    id: root
    objectName: "questionGroupsPage"
    title: "نمونه‌سوالات"
    sheetTitle: "فیلتر نمونه‌سوالات"
    cubit: QuestionGroupsCubit {}
    card: Component {
        QuestionGroupCard {
            property var record
            url: record ? record.logoPicPath : ""
            accessibleName: record ? "نمونه‌سوال " + record.sampleQuestionGroupId : ""
            action: () => AppRouter.goNamed("question-group/:QuestionGroupId", { QuestionGroupId: record.sampleQuestionGroupId })
        }
    }
}
