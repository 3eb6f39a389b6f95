import QtQuick
import Nivaro.Core
import Nivaro.MyLists

MyListPage {
    id: root
    objectName: "myCoursesPage"
    title: "دوره های من"
    kind: "courses"
    cubit: MyCoursesCubit {}
    openAction: (record) => { AppRouter.pushNamed("course/:CourseId", { CourseId: record.id }) }
}
