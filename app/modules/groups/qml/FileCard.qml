import QtQuick
import Nivaro.Core
import Nivaro.Catalog
import Nivaro.UiKit as UI

// One file of a group (a booklet or a sample question): the download mark, the title with its
// "VIP" badge and the description, the download button behind the VIP gate, and the favorite
// button. The owner gives the record's id and the two favorite actions.
UI.Card {
    id: root

    property var record
    property int fileId: 0
    property bool busy: false
    // Shows the file's notice when the VIP gate refuses it.
    property ModalDialog modalDialog: null
    property var addAction: null
    property var deleteAction: null
    readonly property bool isFavorite: root.record ? root.record.isFavorite : false
    readonly property bool signedIn: ContextExtentions.appCubit ? ContextExtentions.appCubit.signedIn : false

    function download() {
        if (!root.record)
            return
        const verdict = LinkRules.gate(root.record.isVip, root.record.applicationModal)
        if (verdict === VipGateResult.Open)
            LinkRules.openExternal(root.record.filePath)
        else if (verdict === VipGateResult.ShowModal && root.modalDialog)
            root.modalDialog.showModal(root.record.applicationModal)
        else
            SnackBar.show(LinkRules.noAccessText(), SnackType.Warning)
    }
    function toggleFavorite() {
        if (!root.signedIn) {
            AppRouter.pushNamed("/auth/otp", {}, { redirectLocation: AppRouter.location })
            return
        }
        const act = root.isFavorite ? root.deleteAction : root.addAction
        if (typeof act === "function")
            act(root.fileId)
    }

    height: Math.max(90, content.implicitHeight + 24)
    borderRadius: 12
    color: Theme.surface
    border: CardBorder.Light

    Row {
        id: content
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: UiKitStyle.alpha(Theme.primary.color, 0.12)
            UI.Icon {
                anchors.centerIn: parent
                iconSize: 22
                source: UiKitStyle.tint(Theme.primary.color, "assets/icons/regular/file-text.svg")
            }
        }

        Column {
            id: texts
            width: content.width - 44 - 2 * 40 - 3 * content.spacing
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Row {
                width: parent.width
                spacing: 6
                UI.Text {
                    objectName: "fileTitle"
                    width: Math.min(implicitWidth, parent.width - (vipBadge.visible ? vipBadge.width + 6 : 0))
                    text: root.record ? root.record.title : ""
                    type: TextType.H6
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                }
                Rectangle {
                    id: vipBadge
                    objectName: "vipBadge"
                    visible: root.record ? root.record.isVip : false
                    width: vipText.implicitWidth + 10
                    height: vipText.implicitHeight + 2
                    radius: 6
                    color: "#D4AF37"
                    UI.Text {
                        id: vipText
                        anchors.centerIn: parent
                        text: "VIP"
                        type: TextType.CaptionSm
                        color: "#2B2100"
                    }
                }
            }
            UI.Text {
                width: parent.width
                visible: text !== ""
                text: root.record ? root.record.description : ""
                type: TextType.CaptionMd
                color: Theme.outlineBold
                wrapMode: Text.WordWrap
                maximumLineCount: 6
                horizontalAlignment: Text.AlignJustify
            }
        }

        UI.IconButton {
            objectName: "downloadButton"
            anchors.verticalCenter: parent.verticalCenter
            size: 40
            iconSize: 26
            color: "transparent"
            iconColor: Theme.primary.color
            icon: "assets/icons/regular/download-simple.svg"
            accessibleName: "دانلود " + (root.record ? root.record.title : "")
            action: () => root.download()
        }
        UI.IconButton {
            objectName: "favoriteButton"
            anchors.verticalCenter: parent.verticalCenter
            size: 40
            iconSize: 24
            color: "transparent"
            iconColor: Theme.primary.color
            loadingColor: Theme.primary.color
            loading: root.busy
            icon: root.isFavorite ? "assets/icons/regular/bookmark-fill.svg" : "assets/icons/regular/bookmark-simple.svg"
            accessibleName: (root.isFavorite ? "حذف از علاقه‌مندی‌ها " : "افزودن به علاقه‌مندی‌ها ")
                            + (root.record ? root.record.title : "")
            action: () => root.toggleFavorite()
        }
    }
}
