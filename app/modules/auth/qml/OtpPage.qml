import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.Info
import Nivaro.Auth
import Nivaro.UiKit as UI

// "/auth/otp": the mobile number. The answer of the code request decides whether the student
// continues on the confirmation or the registration screen.
QQ.Item {
    id: root
    objectName: "otpPage"

    property routePage page
    property AuthCubit cubit: AuthScope.cubit
    readonly property bool loading: cubit ? cubit.state.loading : false
    // The header gives way on short windows so that the field and the button stay in sight.
    readonly property real headerHeight: Math.max(300, Math.min(510, height - 340))

    property int seenConfirm: 0
    property int seenRegister: 0

    function remember() {
        if (!root.cubit)
            return
        root.seenConfirm = root.cubit.state.goConfirmPage
        root.seenRegister = root.cubit.state.goRegisterPage
    }
    function request() {
        if (root.cubit)
            root.cubit.onOtpRequestTapped()
    }

    onCubitChanged: remember()
    QQ.Component.onCompleted: remember()
    // Once the page is on screen.
    QQ.Timer {
        interval: 0
        running: true
        onTriggered: mobileInput.focusField()
    }

    QQ.Connections {
        target: root.cubit
        function onStateChanged() {
            const s = root.cubit.state
            if (s.goConfirmPage !== root.seenConfirm) {
                root.seenConfirm = s.goConfirmPage
                AppRouter.pushNamed("confirm", {}, {}, root.cubit.hashId)
            }
            if (s.goRegisterPage !== root.seenRegister) {
                root.seenRegister = s.goRegisterPage
                AppRouter.pushNamed("register", {}, {}, root.cubit.hashId)
            }
        }
    }

    TermsOfUseBottomSheet {
        id: termsSheet
    }

    QQ.Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.height + 24
        boundsBehavior: QQ.Flickable.StopAtBounds
        clip: true
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        QQ.Column {
            id: column
            width: Math.min(flick.width - 48, 457)
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 0

            // The amber card with the word-mark and the picture, and the triangle below it.
            QQ.Item {
                id: header
                width: parent.width
                height: root.headerHeight
                readonly property real cardScale: Math.min(1, (height - 80) / 330, width / 457)

                QQ.Rectangle {
                    id: card
                    objectName: "authHeaderCard"
                    width: 457 * header.cardScale
                    height: 330 * header.cardScale
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: triangle.top
                    anchors.bottomMargin: -14
                    radius: 16
                    color: Theme.secondary.color
                    clip: true

                    UI.Image {
                        anchors.fill: parent
                        path: "assets/images/splash/splash_back.png"
                        fit: QQ.Image.PreserveAspectCrop
                    }
                    UI.Image {
                        id: wordMark
                        anchors.top: parent.top
                        anchors.topMargin: 24 * header.cardScale
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 234 * header.cardScale
                        height: 56 * header.cardScale
                        path: "assets/images/splash/splash_type_logo.png"
                    }
                    UI.Image {
                        anchors.top: wordMark.bottom
                        anchors.topMargin: 16 * header.cardScale
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 24 * header.cardScale
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width * 0.5
                        path: "assets/images/splash/splash_image.png"
                    }
                }
                QQ.Rectangle {
                    id: triangle
                    // A square turned on its corner, half hidden under the card: a pointer.
                    width: 30
                    height: 30
                    rotation: 45
                    color: Theme.secondary.color
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 30
                    z: -1
                }
            }

            UI.Text {
                objectName: "otpTitle"
                width: parent.width
                text: "ورود"
                type: TextType.H3
                color: Theme.onBackground
            }
            QQ.Item { width: 1; height: 8 }
            UI.Text {
                width: parent.width
                text: "لطفا شماره موبایل خود را وارد نمایید"
                type: TextType.BodyMd
                color: Theme.outlineBold
            }
            QQ.Item { width: 1; height: 20 }
            AuthInput {
                id: mobileInput
                objectName: "mobileInput"
                width: parent.width
                icon: "assets/icons/regular/device-mobile.svg"
                hintText: "شماره موبایل"
                keyboardType: Qt.ImhDigitsOnly
                inputFormatters: ["mobileNumber"]
                textAlign: QQ.TextInput.AlignLeft
                text: root.cubit ? root.cubit.mobile : ""
                disabled: root.loading
                onEdited: (text) => { if (root.cubit) root.cubit.mobile = text }
                onSubmitted: root.request()
            }
            QQ.Item { width: 1; height: 12 }
            QQ.Flow {
                width: parent.width
                spacing: 0
                UI.Text {
                    text: "ورود شما به منزله پذیرش "
                    type: TextType.CaptionLg
                    color: Theme.outlineBold
                }
                UI.TextButton {
                    objectName: "termsButton"
                    text: "شرایط و قوانین"
                    size: ButtonSize.Sm
                    height: 20
                    action: () => termsSheet.show()
                }
                UI.Text {
                    text: " استفاده است."
                    type: TextType.CaptionLg
                    color: Theme.outlineBold
                }
            }
            QQ.Item { width: 1; height: 24 }
            UI.Button {
                objectName: "continueButton"
                width: parent.width
                text: "ادامه"
                trailingIcon: "assets/icons/regular/arrow-left.svg"
                loading: root.loading
                action: () => root.request()
            }
            QQ.Item { width: 1; height: root.cubit && root.cubit.hasRedirectLocation ? 12 : 0 }
            UI.OutlinedButton {
                objectName: "cancelButton"
                visible: root.cubit ? root.cubit.hasRedirectLocation : false
                width: parent.width
                text: "انصراف"
                action: () => AppRouter.pop()
            }
        }
    }
}
