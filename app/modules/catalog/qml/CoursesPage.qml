import QtQuick
import Nivaro.Core
import Nivaro.App

CatalogListPage {
    id: root
    objectName: "coursesPage"
    title: "دوره‌ها"
    sheetTitle: "فیلتر دوره‌ها"
    cubit: CoursesCubit {}
    card: Component {
        CourseCard {
            property var record
            url: record ? record.logoPicPath : ""
            isFree: record ? record.isFree : false
            discountPercent: record ? record.discountPercent : 0
            accessibleName: record ? "دوره " + record.id : ""
            action: () => AppRouter.goNamed("course/:CourseId", { CourseId: record.id })
        }
    }
}
