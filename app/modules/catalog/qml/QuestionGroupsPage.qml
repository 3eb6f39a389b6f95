import QtQuick
import Nivaro.Core
import Nivaro.Catalog

CatalogListPage {
    id: root
    objectName: "questionGroupsPage"
    title: "نمونه‌سوالات"
    sheetTitle: "فیلتر نمونه‌سوالات"
    kind: "questionGroups"
    cubit: QuestionGroupsCubit {}
}
