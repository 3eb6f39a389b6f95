import QtQuick
import Nivaro.Core
import Nivaro.MyLists

MyListPage {
    id: root
    objectName: "myQuizzesPage"
    title: "کوییزهای من"
    kind: "courses"
    cubit: MyQuizzesCubit {}
    openAction: (record) => { AppRouter.goNamed("course-Quizzes/:courseQuizzesId", { courseQuizzesId: record.id }) }
}
