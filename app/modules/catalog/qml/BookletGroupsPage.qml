import QtQuick
import Nivaro.Core
import Nivaro.Catalog

CatalogListPage {
    id: root
    objectName: "bookletGroupsPage"
    title: "جزوات"
    sheetTitle: "فیلتر جزوات"
    kind: "bookletGroups"
    cubit: BookletGroupsCubit {}
}
