import QtQuick
import Nivaro.Core
import Nivaro.MyLists

MyListPage {
    id: root
    objectName: "myHomeworksPage"
    title: "تکالیف من"
    kind: "courses"
    cubit: MyHomeworksCubit {}
    openAction: (record) => { AppRouter.goNamed("course-Homeworks/:courseHomeworksId", { courseHomeworksId: record.id }) }
}
