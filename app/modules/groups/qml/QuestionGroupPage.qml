import QtQuick
import Nivaro.Core
import Nivaro.Groups

FileGroupPage {
    id: root
    objectName: "questionGroupPage"
    kind: "question"
    cubit: QuestionGroupCubit { groupId: root.page.intParam("QuestionGroupId") }
}
