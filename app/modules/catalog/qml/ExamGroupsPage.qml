import QtQuick
import Nivaro.Core
import Nivaro.App

CatalogListPage {
    id: root
    objectName: "examGroupsPage"
    title: "آزمون‌ها"
    sheetTitle: "فیلتر آزمون‌ها"
    cubit: ExamGroupsCubit {}
    card: Component {
        ExamGroupCard {
            property var record
            url: record ? record.logoPicPath : ""
            isFree: record ? record.isFree : false
            discountPercent: record ? record.discountPercent : 0
            accessibleName: record ? "آزمون " + record.id : ""
            action: () => AppRouter.goNamed("exam/:examId", { examId: record.id })
        }
    }
}
