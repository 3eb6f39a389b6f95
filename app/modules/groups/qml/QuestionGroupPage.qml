import QtQuick
import Nivaro.Groups

FileGroupPage {
    id: root
    objectName: "questionGroupPage"
    kind: "question"
    cubit: QuestionGroupCubit { groupId: root.page.intParam("QuestionGroupId") }
}
