import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.Auth
import Nivaro.Home
import Nivaro.DevPanel
import Nivaro.Notification
import Nivaro.UiKit as UI

// The application root, shown once start-up is complete: the page area (at most 720 wide,
// centred) over the theme background, and the overlay on which snack bars are drawn (notices
// raised during start-up show once it is there). It fades in over 500 ms.
QQ.Rectangle {
    id: root

    // Content keeps out of the title bar.
    readonly property int topInset: WindowFrame.titleBarHeight
    // The messages' holder is made with the root and lives to the end of the process.
    readonly property NotificationCubit notifications: NotificationCubit

    color: Theme.background
    opacity: 0
    QQ.LayoutMirroring.enabled: Localization.isRtl
    QQ.LayoutMirroring.childrenInherit: true

    QQ.Component.onCompleted: opacity = 1
    QQ.Behavior on opacity {
        QQ.NumberAnimation { duration: 500; easing.type: QQ.Easing.OutCubic }
    }

    QQ.Item {
        id: page
        objectName: "pageArea"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: root.topInset
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 720)

        // What the router shows: the sign-in shell, the home shell, or the error page.
        Loader {
            anchors.fill: parent
            sourceComponent: AppRouter.area === AppRouter.HomeArea ? homeShell
                           : AppRouter.area === AppRouter.AuthArea ? authShell : ownStack
        }
        Component {
            id: authShell
            AuthShell {}
        }
        Component {
            id: homeShell
            HomeShell {}
        }
        Component {
            id: ownStack
            BranchStack {
                branch: -1
            }
        }
    }

    // While another service address is in use.
    CustomAddressMark {
        parent: QQC2.Overlay.overlay
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 6
        z: 999
    }

    // The file chooser, the share dialog and addresses offered for copying, for the whole run.
    PlatformDialogHost {
        objectName: "platformDialogHost"
    }

    // The notices of SnackBar.show, for the rest of the run. They sit in the window's overlay layer
    // above the dialogs and sheets, so a notice raised while one is open is seen too.
    UI.SnackBarOverlay {
        id: overlay
        objectName: "overlayHost"
        parent: QQC2.Overlay.overlay
        anchors.fill: parent
        z: 1000
        QQ.LayoutMirroring.enabled: Localization.isRtl
        QQ.LayoutMirroring.childrenInherit: true
    }
}
