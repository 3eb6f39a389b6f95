import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.UiKit as UI

// A marked video: the catalog's video card (its tap runs the VIP gate, then opens the video) with
// a button that unmarks it.
Item {
    id: root

    property var record
    property bool busy: false
    property ModalDialog modalDialog: null
    property var deleteAction: null
    property var addAction: null
    readonly property bool isFavorite: root.record ? root.record.isFavorite : true

    VideoCard {
        anchors.fill: parent
        url: root.record ? root.record.posterLink : ""
        isVIP: root.record ? root.record.isVIP : false
        applicationModal: root.record ? root.record.applicationModal : undefined
        modalDialog: root.modalDialog
        accessibleName: root.record ? "پخش ویدیو " + root.record.title : ""
        openAction: () => AppRouter.openNamed("/video/:id", { id: root.record.trainingVideoId })
    }
    UI.IconButton {
        objectName: "favoriteButton"
        // The lower corner away from the VIP badge.
        LayoutMirroring.enabled: false
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        size: 36
        iconSize: 20
        shape: IconButtonShape.Circle
        color: UiKitStyle.alpha("#000000", 0.45)
        iconColor: "#FDFDFD"
        loading: root.busy
        icon: root.isFavorite ? "assets/icons/regular/bookmark-fill.svg" : "assets/icons/regular/bookmark-simple.svg"
        accessibleName: (root.isFavorite ? "حذف از علاقه‌مندی‌ها: " : "افزودن به علاقه‌مندی‌ها: ")
                        + (root.record ? root.record.title : "")
        action: () => {
            const act = root.isFavorite ? root.deleteAction : root.addAction
            if (typeof act === "function")
                act(root.record.trainingVideoId)
        }
    }
}
