import QtQuick
import Nivaro.Core

// A training video's poster with a gold "VIP" badge when it is VIP-only. Tapping runs the VIP gate
// (the owner's `action` runs only when the gate lets through).
PictureCard {
    id: root

    property bool isVIP: false
    property var applicationModal: undefined
    property var openAction: null
    // The dialog that shows the video's notice; given by the page.
    property ModalDialog modalDialog: null

    badgeText: isVIP ? "VIP" : ""
    badgeColor: "#D4AF37"
    badgeTextColor: "#2B2100"
    action: () => {
        const verdict = LinkRules.gate(root.isVIP, root.applicationModal)
        if (verdict === VipGateResult.Open) {
            if (typeof root.openAction === "function")
                root.openAction()
        } else if (verdict === VipGateResult.ShowModal && root.modalDialog) {
            root.modalDialog.showModal(root.applicationModal)
        } else {
            SnackBar.show(LinkRules.noAccessText(), SnackType.Warning)
        }
    }
}
