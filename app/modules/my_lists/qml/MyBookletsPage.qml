import QtQuick
import Nivaro.Core
import Nivaro.MyLists

MyListPage {
    id: root
    objectName: "myBookletsPage"
    title: "جزوات من"
    kind: "courses"
    cubit: MyBookletsCubit {}
    openAction: (record) => { AppRouter.goNamed("CourseBooklets/:courseBookletsId", { courseBookletsId: record.id }) }
}
