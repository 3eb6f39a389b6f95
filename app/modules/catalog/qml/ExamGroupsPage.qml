import QtQuick
import Nivaro.Core
import Nivaro.Catalog

CatalogListPage {
    id: root
    objectName: "examGroupsPage"
    title: "آزمون‌ها"
    sheetTitle: "فیلتر آزمون‌ها"
    kind: "examGroups"
    cubit: ExamGroupsCubit {}
}
