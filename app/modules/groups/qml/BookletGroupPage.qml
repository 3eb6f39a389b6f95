import QtQuick
import Nivaro.Groups

FileGroupPage {
    id: root
    objectName: "bookletGroupPage"
    kind: "booklet"
    cubit: BookletGroupCubit { groupId: root.page.intParam("BookletGroupId") }
}
