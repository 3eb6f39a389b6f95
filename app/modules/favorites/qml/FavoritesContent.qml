import QtQuick
import Nivaro.Core
import Nivaro.Favorites
import Nivaro.UiKit as UI

// The three pages under the tab strip. Coming back to this tab from another reloads all three
// lists (marks may have changed on the group and video pages meanwhile).
Item {
    id: root
    objectName: "favoritesContent"

    readonly property alias cubit: favoritesCubit
    // The branch shown when the router last changed; set once, not bound, so a change can be told.
    property int shownBranch: -1
    Component.onCompleted: shownBranch = AppRouter.currentBranch

    FavoritesCubit {
        id: favoritesCubit
        Component.onCompleted: onInit()
    }
    Connections {
        target: AppRouter
        function onChanged() {
            const branch = AppRouter.currentBranch
            if (branch === root.shownBranch)
                return
            root.shownBranch = branch
            if (branch === 1) {
                favoritesCubit.onFavQuestionRetry()
                favoritesCubit.onFavBookletRetry()
                favoritesCubit.onFavVideoRetry()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    UI.AppBarTabView {
        id: tabs
        anchors.fill: parent
        tabs: [
            { title: "جزوات", page: bookletsPage },
            { title: "نمونه سوالات", page: questionsPage },
            { title: "ویدیوها", page: videosPage }
        ]
    }
    Component {
        id: bookletsPage
        FavoritesListPage { cubit: favoritesCubit; kind: 0; onFilterRequested: filterSheet.openFilter(0) }
    }
    Component {
        id: questionsPage
        FavoritesListPage { cubit: favoritesCubit; kind: 1; onFilterRequested: filterSheet.openFilter(1) }
    }
    Component {
        id: videosPage
        FavoritesListPage { cubit: favoritesCubit; kind: 2; onFilterRequested: filterSheet.openFilter(2) }
    }

    FavoriteFilterBottomSheet {
        id: filterSheet
        cubit: favoritesCubit
    }
}
