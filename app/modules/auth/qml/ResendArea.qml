import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.Auth
import Nivaro.UiKit as UI

// Below the code field: the countdown while the sent code is valid, then "ارسال مجدد".
QQ.Item {
    id: root

    property AuthCubit cubit: null
    // The confirmation screen shows a spinner here while a code request runs.
    property bool showLoading: false
    readonly property int expireTime: cubit ? cubit.state.expireTime : 0

    implicitWidth: 180
    implicitHeight: 44

    Countdown {
        visible: root.expireTime >= 1
        anchors.centerIn: parent
        seconds: root.expireTime
        onFinished: if (root.cubit) root.cubit.onTimerDone()
    }
    UI.Loading {
        visible: root.expireTime < 1 && root.showLoading && root.cubit !== null && root.cubit.state.loading
        anchors.centerIn: parent
        small: true
    }
    UI.TextButton {
        objectName: "resendButton"
        visible: root.expireTime < 1 && !(root.showLoading && root.cubit !== null && root.cubit.state.loading)
        anchors.centerIn: parent
        width: 180
        text: "ارسال مجدد"
        action: () => { if (root.cubit) root.cubit.onReSendConfirmCodeTapped() }
    }
}
