pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.Video
import Nivaro.UiKit as UI

// "/video/:id": one training video with its player, title, share and favorite buttons, and the
// similar videos. The player is made again only when the video's address changes, so a refresh
// (after a favorite or a sign-in) never interrupts what is playing.
Item {
    id: root
    objectName: "videoPage"

    property routePage page
    readonly property var videoState: cubit.state
    readonly property bool signedIn: ContextExtentions.appCubit ? ContextExtentions.appCubit.signedIn : false
    // The address the player was made for, set once a load has ended; the player is made again
    // only when it changes.
    property string playerUrl: ""
    property bool playerShown: false
    // The similar videos' grid: the room inside its card (12 each side), cells at most 191 wide,
    // 16 apart. Each grid cell holds its card with half the spacing on either side, so the grid
    // reaches 8 past the room on both sides and every column fits.
    readonly property real gridRoom: similarCard.width - 24
    readonly property int columns: Math.max(1, Math.ceil((gridRoom + 16) / (191 + 16)))
    readonly property real cellWidth: Math.max(1, (gridRoom - 16 * (columns - 1)) / columns)

    function openSignIn() {
        AppRouter.pushNamed("/auth/otp", {}, { redirectLocation: AppRouter.location })
    }

    VideoCubit {
        id: cubit
        videoId: root.page.intParam("id", 0)
        signedIn: root.signedIn
        onStateChanged: {
            if (cubit.state.loading || !cubit.state.hasDetail)
                return
            root.playerUrl = cubit.state.videoLink
            root.playerShown = true
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    Item {
        id: bar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        height: 40
        UI.IconButton {
            objectName: "videoPageBack"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            size: 40
            color: "transparent"
            iconColor: Theme.onBackground
            icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
            toolTip: "بازگشت"
            action: () => { AppRouter.pop() }
        }
    }

    Column {
        objectName: "videoPageError"
        anchors.centerIn: parent
        spacing: 16
        visible: root.videoState.pageStatus === VideoPageStatus.Error
        UI.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "مشکلی در بارگیری وجود دارد!"
            weight: TextWeight.Bold
        }
        UI.OutlinedButton {
            objectName: "videoPageRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            text: "تلاش مجدد"
            loading: root.videoState.loading
            action: () => cubit.onRetry()
        }
    }

    Column {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 12
        visible: root.videoState.pageStatus !== VideoPageStatus.Error

        UI.Card {
            id: mainCard
            width: parent.width
            height: mainColumn.implicitHeight + 24
            padding: 12
            shadow: CardShadow.Small

            // Inside the card's padding.
            Column {
                id: mainColumn
                width: mainCard.width - 2 * mainCard.padding
                spacing: 12

                Item {
                    width: parent.width
                    height: 225
                    // One player per address: the list below is remade only when it changes.
                    Repeater {
                        model: root.playerShown ? [root.playerUrl] : []
                        delegate: VideoPlayer {
                            required property string modelData
                            objectName: "videoPagePlayer"
                            width: mainColumn.width
                            height: 225
                            url: modelData
                            radius: 16
                            inDialog: false
                            onPlayerReady: (player) => cubit.onPlayerReady(player)
                        }
                    }
                    UI.Shimmer {
                        anchors.fill: parent
                        visible: root.videoState.loading
                        box: true
                        boxWidth: parent.width
                        boxHeight: parent.height
                        radius: 16
                        // Covers the player and takes its input while loading.
                        MouseArea { anchors.fill: parent; hoverEnabled: true }
                    }
                }

                Item {
                    width: parent.width
                    height: Math.max(48, title.implicitHeight)
                    UI.Text {
                        id: title
                        objectName: "videoTitle"
                        anchors.left: parent.left
                        anchors.right: share.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.videoState.title
                        type: TextType.H6
                        maximumLineCount: 2
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        visible: !root.videoState.loading
                    }
                    UI.Shimmer {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.videoState.loading
                        box: true
                        boxWidth: Math.min(240, parent.width / 2)
                        boxHeight: 20
                        radius: 6
                    }
                    UI.IconButton {
                        id: share
                        objectName: "videoShare"
                        anchors.right: favorite.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        size: 40
                        iconSize: 20
                        color: Theme.surfaceHigh
                        iconColor: Theme.primary.color
                        icon: "assets/icons/regular/paper-plane-tilt.svg"
                        toolTip: "اشتراک‌گذاری"
                        disabled: root.videoState.loading
                        action: () => cubit.onSharePressed()
                    }
                    UI.IconButton {
                        id: favorite
                        objectName: "videoFavorite"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        size: 40
                        iconSize: 20
                        color: Theme.surfaceHigh
                        iconColor: Theme.primary.color
                        loadingColor: Theme.primary.color
                        icon: root.videoState.isFavorite ? "assets/icons/fill/bookmark-simple-fill.svg" : "assets/icons/regular/bookmark-simple.svg"
                        toolTip: root.videoState.isFavorite ? "حذف از علاقه‌مندی‌ها" : "افزودن به علاقه‌مندی‌ها"
                        disabled: root.videoState.loading
                        loading: root.videoState.favoriteLoading
                        action: () => {
                            if (root.signedIn)
                                cubit.onFavoritePressed()
                            else
                                root.openSignIn()
                        }
                    }
                }
            }
        }

        UI.Card {
            id: similarCard
            objectName: "videoSimilar"
            width: parent.width
            height: content.height - mainCard.height - content.spacing
            visible: root.videoState.similarVideos.length > 0
            shadow: CardShadow.Small

            UI.Text {
                id: similarTitle
                x: 12
                y: 12
                text: "ویدیوهای مشابه"
                type: TextType.H6
            }
            GridView {
                id: similarGrid
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: similarTitle.bottom
                anchors.bottom: parent.bottom
                anchors.topMargin: 12
                anchors.bottomMargin: 12
                anchors.leftMargin: 12 - 8
                anchors.rightMargin: 12 - 8
                clip: true
                cellWidth: (width - 0.5) / root.columns
                cellHeight: root.cellWidth * 227 / 191 + 16
                // Every card is made, in order, so that Tab walks into those out of view too.
                cacheBuffer: Math.ceil(count / root.columns) * cellHeight
                model: root.videoState.similarVideos
                delegate: Item {
                    id: cell
                    required property var modelData
                    width: similarGrid.cellWidth
                    height: similarGrid.cellHeight
                    VideoCard {
                        x: 8
                        width: root.cellWidth
                        height: root.cellWidth * 227 / 191
                        url: cell.modelData.posterLink
                        isVIP: cell.modelData.isVIP
                        applicationModal: cell.modelData.applicationModal
                        modalDialog: videoNotice
                        objectName: "video:" + cell.modelData.trainingVideoId
                        accessibleName: "پخش ویدیو " + cell.modelData.title
                        openAction: () => {
                            cubit.onLeavePage()
                            AppRouter.openNamed("/video/:id", { id: cell.modelData.trainingVideoId })
                        }
                    }
                }
            }
        }
    }

    // The notice of a VIP-only video, for students without access.
    ModalDialog { id: videoNotice }
}
