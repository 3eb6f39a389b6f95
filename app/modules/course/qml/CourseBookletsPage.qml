import QtQuick
import Nivaro.Core
import Nivaro.Course

// The booklets of a whole course, one section per meeting.
Item {
    id: root

    property routePage page

    objectName: "courseBookletsPage"

    CourseBookletsCubit {
        id: cubit
        contentId: root.page.intParam("courseBookletsId")
    }
    Component.onCompleted: cubit.onInit()

    ContentPage {
        anchors.fill: parent
        cubit: cubit
        sections: true
        sectionPrefix: "جزوات "
        itemDelegate: Component { BookletCard { titleLines: 1; markIcon: "assets/icons/regular/file-text.svg" } }
    }
}
