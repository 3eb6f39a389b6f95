import QtQuick
import Nivaro.Core
import Nivaro.App

CatalogListPage {
    id: root
    objectName: "bookletGroupsPage"
    title: "جزوات"
    sheetTitle: "فیلتر جزوات"
    kind: "bookletGroups"
    cubit: BookletGroupsCubit {}
}
