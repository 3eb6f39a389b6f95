import QtQuick
import Nivaro.Core
import Nivaro.MyLists

MyListPage {
    id: root
    objectName: "myExamsPage"
    title: "آزمون های من"
    kind: "examGroups"
    cubit: MyExamsCubit {}
    openAction: (record) => { AppRouter.pushNamed("exam/:examId", { examId: record.id }) }
}
