import QtQuick
import Nivaro.Core
import Nivaro.Catalog

CatalogListPage {
    id: root
    objectName: "coursesPage"
    title: "دوره‌ها"
    sheetTitle: "فیلتر دوره‌ها"
    kind: "courses"
    cubit: CoursesCubit {}
}
