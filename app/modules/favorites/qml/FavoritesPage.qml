import QtQuick
import Nivaro.Core
import Nivaro.Favorites

// The favorites tab: the signed-out page, or the three pages of marked items. The content is
// made anew at each sign-in, with a state holder of its own.
Item {
    id: root

    property routePage page
    readonly property bool signedIn: ContextExtentions.appCubit ? ContextExtentions.appCubit.signedIn : false

    Loader {
        anchors.fill: parent
        sourceComponent: root.signedIn ? content : signedOut
    }
    Component {
        id: signedOut
        UnAuthorizedPage { title: "علاقه\u200cمندی" }
    }
    Component {
        id: content
        FavoritesContent {}
    }
}
