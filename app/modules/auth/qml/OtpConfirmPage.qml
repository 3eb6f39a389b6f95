import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.Auth
import Nivaro.UiKit as UI

// "/auth/otp/confirm": the five-digit code for a number that has an account. The fifth digit
// starts the confirmation by itself.
QQ.Item {
    id: root
    objectName: "otpConfirmPage"

    property routePage page
    property AuthCubit cubit: AuthScope.cubit
    readonly property bool confirmLoading: cubit ? cubit.state.confirmLoading : false
    property int seenRedirect: 0

    function remember() {
        if (root.cubit)
            root.seenRedirect = root.cubit.state.goRedirectLocation
    }
    function confirm() {
        if (root.cubit)
            root.cubit.onOtpConfirmTapped()
    }

    onCubitChanged: remember()
    QQ.Component.onCompleted: remember()

    QQ.Connections {
        target: root.cubit
        function onStateChanged() {
            if (root.cubit.state.goRedirectLocation !== root.seenRedirect) {
                root.seenRedirect = root.cubit.state.goRedirectLocation
                AuthScope.goWhenSignedIn(root.cubit.targetLocation())
            }
        }
    }

    QQ.Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.height + 48
        boundsBehavior: QQ.Flickable.StopAtBounds
        clip: true
        QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

        QQ.Column {
            id: column
            y: 24
            width: Math.min(flick.width - 48, 457)
            anchors.horizontalCenter: parent.horizontalCenter

            AuthTopBar {
                width: parent.width
            }
            CodePicture {
                width: parent.width
                height: 200
            }
            QQ.Item { width: 1; height: 16 }
            UI.Text {
                width: parent.width
                text: "احراز هویت"
                type: TextType.H3
                color: Theme.primary.color
            }
            QQ.Item { width: 1; height: 8 }
            UI.Text {
                width: parent.width
                text: "لطفا کد 5 رقمی ارسالی را وارد کنید"
                type: TextType.BodyMd
                color: Theme.outlineBold
            }
            QQ.Item { width: 1; height: 24 }
            PinInput {
                id: pin
                objectName: "confirmPin"
                width: parent.width
                text: root.cubit ? root.cubit.code : ""
                onEdited: (text) => { if (root.cubit) root.cubit.code = text }
                onCodeCompleted: root.confirm()
            }
            QQ.Item { width: 1; height: 28 }
            UI.Button {
                objectName: "confirmButton"
                width: parent.width
                text: "تایید"
                loading: root.confirmLoading
                action: () => root.confirm()
            }
            QQ.Item { width: 1; height: 16 }
            ResendArea {
                anchors.horizontalCenter: parent.horizontalCenter
                cubit: root.cubit
                showLoading: true
            }
        }
    }
}
