import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.Info
import Nivaro.Profile
import Nivaro.UiKit as UI

// The profile tab: who is signed in, the way to the transactions, the information sheets, the
// profile editor and sign-out; signed out, the sign-in entry. At the bottom the credit line and
// the version, whose hidden gesture opens the developer panel.
QQ.Item {
    id: root

    property routePage page
    readonly property var appState: ContextExtentions.appCubit ? ContextExtentions.appCubit.state : null
    readonly property bool signedIn: appState ? appState.signedIn : false
    readonly property alias cubit: profileCubit
    readonly property string makerUrl: "https://nivaro.ir"

    objectName: "profilePage"

    function openEditor() {
        // No stored student: nothing to edit.
        if (profileCubit.onProfileEditShown())
            editDialog.show()
    }
    // By address: the panel's module is loaded only when the gesture asks for it.
    function devPanelComponent() {
        return Qt.createComponent("qrc:/qt/qml/Nivaro/DevPanel/DevPanelHost.qml")
    }
    function openDevPanel() {
        const component = root.devPanelComponent()
        if (component.status !== QQ.Component.Ready) {
            console.error(component.errorString())
            return
        }
        component.createObject(root, { overlayParent: QQC2.Overlay.overlay }).open()
    }

    ProfileCubit {
        id: profileCubit
    }

    AboutUsBottomSheet { id: aboutSheet }
    ContactUsBottomSheet { id: contactSheet }
    TermsOfUseBottomSheet { id: termsSheet }
    UI.KeyboardHelpSheet { id: keysSheet; objectName: "keyboardHelpSheet" }
    EditProfileDialog {
        id: editDialog
        cubit: profileCubit
    }

    QQ.Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: credits.y + credits.height + 100
        boundsBehavior: QQ.Flickable.StopAtBounds
        clip: true
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        QQ.Column {
            id: column
            x: 20
            y: 30
            width: flick.width - 40
            spacing: 8

            ProfileUserCard {
                objectName: "profileUserCard"
                visible: root.signedIn
                width: parent.width
                fullName: profileCubit.studentName
                mobile: profileCubit.studentMobile
                levelName: profileCubit.studentLevel
                picture: profileCubit.studentPicture
                onEditRequested: root.openEditor()
            }
            ProfileItem {
                objectName: "signInItem"
                visible: !root.signedIn
                width: parent.width
                title: "ورود"
                icon: "assets/icons/bold/user.svg"
                textColor: "#FFFFFF"
                fillColor: Theme.primary.color
                action: () => AppRouter.pushNamed("/auth/otp", {}, { redirectLocation: AppRouter.location })
            }
            ProfileItem {
                objectName: "transactionsItem"
                visible: root.signedIn
                width: parent.width
                title: "تراکنش ها"
                icon: "assets/icons/bold/wallet.svg"
                action: () => AppRouter.pushNamed("transaction")
            }
            ProfileItem {
                width: parent.width
                title: "درباره ما"
                icon: "assets/icons/regular/info.svg"
                action: () => aboutSheet.show()
            }
            ProfileItem {
                width: parent.width
                title: "تماس با ما"
                icon: "assets/icons/regular/phone.svg"
                action: () => contactSheet.show()
            }
            ProfileItem {
                width: parent.width
                title: "قوانین و مقررات"
                icon: "assets/icons/regular/file-text.svg"
                action: () => termsSheet.show()
            }
            ProfileItem {
                objectName: "keyboardHelpItem"
                width: parent.width
                title: Localization.text("Keyboard keys", "کلیدهای صفحه‌کلید")
                icon: "assets/icons/regular/squares-four.svg"
                action: () => keysSheet.show()
            }
            QQ.Item {
                width: 1
                height: 130 - column.spacing
                visible: root.signedIn
            }
            UI.TextButton {
                objectName: "signOutButton"
                visible: root.signedIn
                size: ButtonSize.Md
                buttonColor: ButtonColor.ErrorPrimary
                leadingIcon: "assets/icons/regular/sign-out.svg"
                text: "خروج از حساب کاربری"
                action: () => ContextExtentions.appCubit.onLogOut()
            }
        }

        // The credit line and the version: at the bottom, or under the entries when they are longer.
        QQ.Column {
            id: credits
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(column.y + column.implicitHeight + 32, flick.height - height - 100)
            spacing: 4
            UI.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Nivaro · made by the Nivaro team"
                size: TextSize.S12
                textFont: TextFont.Outfit
                color: Theme.outlineMedium
                UI.Inkwell {
                    anchors.fill: parent
                    anchors.margins: -4
                    radius: 6
                    color: "transparent"
                    accessibleName: "وب‌سایت سازندگان نیوارو"
                    onTapped: PlatformDialogs.launchUrl(root.makerUrl)
                }
            }
            UI.Tomb {
                objectName: "versionTomb"
                anchors.horizontalCenter: parent.horizontalCenter
                onAction: root.openDevPanel()
                UI.Text {
                    text: "v" + (ContextExtentions.appCubit ? ContextExtentions.appCubit.version : ContextExtentions.version)
                    size: TextSize.S12
                    textFont: TextFont.Outfit
                    color: Theme.outlineMedium
                }
            }
        }
    }
}
