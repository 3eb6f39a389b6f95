import QtQuick
import Nivaro.Core
import Nivaro.App

CatalogListPage {
    id: root
    objectName: "bookletGroupsPage"
    title: "جزوات"
    sheetTitle: "فیلتر جزوات"
    columnRule: "wide"
    cardAspect: 388 / 158
    cubit: BookletGroupsCubit {}
    card: Component {
        BookeletGroupCard {
            property var record
            url: record ? record.logoPicPath : ""
            accessibleName: record ? "جزوه " + record.bookletGroupId : ""
            action: () => AppRouter.goNamed("booklet-group/:BookletGroupId", { BookletGroupId: record.bookletGroupId })
        }
    }
}
