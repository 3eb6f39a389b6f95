pragma ComponentBehavior: Bound
import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.Auth
import Nivaro.UiKit as UI

// "/auth/otp/register": a short profile and the code, for a number without an account. The
// header collapses while the form scrolls; pulling the form down reloads the choice lists.
QQ.Item {
    id: root
    objectName: "otpRegisterPage"

    property routePage page
    property AuthCubit cubit: AuthScope.cubit
    readonly property var st: cubit ? cubit.state : null
    readonly property bool loading: st ? st.loading : false
    readonly property bool listsLoading: st ? st.registerLoading : false
    readonly property int formTop: 180
    readonly property real collapse: Math.max(0, Math.min(1, (flick.contentY - flick.originY) / 110))
    property int seenRedirect: 0

    function remember() {
        if (root.cubit)
            root.seenRedirect = root.cubit.state.goRedirectLocation
    }
    function submit() {
        if (root.cubit)
            root.cubit.onRegisterTapped()
    }
    // The records of a choice list as the select box takes them.
    function choices(list) {
        const out = []
        for (let i = 0; i < list.length; ++i)
            out.push({ title: list[i].text, value: list[i].value })
        return out
    }
    function chosen(id) { return id === -1 ? [] : [id] }

    onCubitChanged: remember()
    QQ.Component.onCompleted: remember()
    // Once the page is on screen.
    QQ.Timer {
        interval: 0
        running: true
        onTriggered: mobileField.focusField()
    }

    QQ.Connections {
        target: root.cubit
        function onStateChanged() {
            if (root.cubit.state.goRedirectLocation !== root.seenRedirect) {
                root.seenRedirect = root.cubit.state.goRedirectLocation
                AuthScope.goWhenSignedIn(root.cubit.targetLocation())
            }
        }
    }

    UI.RefreshIndicator {
        anchors.fill: parent
        scrollView: flick
        edgeOffset: 162
        refreshAction: () => { if (root.cubit) root.cubit.onRefreshTapped() }

        QQ.Flickable {
            id: flick
            anchors.fill: parent
            topMargin: root.formTop
            bottomMargin: 140
            contentHeight: form.height
            clip: true
            QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

            QQ.Column {
                id: form
                objectName: "registerForm"
                width: Math.min(flick.width - 48, 457)
                x: (flick.width - width) / 2
                spacing: 16

                QQ.Column {
                    width: parent.width
                    spacing: 8
                    UI.Text { text: "موبایل"; size: TextSize.S16; weight: TextWeight.Bold }
                    AuthInput {
                        id: mobileField
                        objectName: "registerMobile"
                        width: parent.width
                        icon: "assets/icons/regular/device-mobile.svg"
                        hintText: "موبایل"
                        text: root.cubit ? root.cubit.mobile : ""
                        readOnly: true
                    }
                }
                UI.TextInput {
                    id: firstNameField
                    objectName: "firstNameInput"
                    width: parent.width
                    title: "نام"
                    isRequired: true
                    inputFormatters: ["letter"]
                    text: root.cubit ? root.cubit.firstName : ""
                    onTextChanged: if (root.cubit && text !== root.cubit.firstName) root.cubit.firstName = text
                    onSubmitted: lastNameField.field.forceActiveFocus()
                }
                UI.TextInput {
                    id: lastNameField
                    objectName: "lastNameInput"
                    width: parent.width
                    title: "نام خانوادگی"
                    isRequired: true
                    inputFormatters: ["letter"]
                    text: root.cubit ? root.cubit.lastName : ""
                    onTextChanged: if (root.cubit && text !== root.cubit.lastName) root.cubit.lastName = text
                }
                QQ.Row {
                    width: parent.width
                    spacing: 12
                    UI.RadioButton {
                        objectName: "boyRadio"
                        width: (parent.width - 12) / 2
                        title: "پسر"
                        value: 1
                        groupValue: root.st ? root.st.selectedGender : -1
                        onChanged: (value) => root.cubit.onSelectedGender(value)
                    }
                    UI.RadioButton {
                        objectName: "girlRadio"
                        width: (parent.width - 12) / 2
                        title: "دختر"
                        value: 0
                        groupValue: root.st ? root.st.selectedGender : -1
                        onChanged: (value) => root.cubit.onSelectedGender(value)
                    }
                }
                UI.SelectBox {
                    id: levelBox
                    objectName: "levelSelect"
                    width: parent.width
                    title: "مقطع تحصیلی"
                    loading: root.listsLoading
                    items: root.st ? root.choices(root.st.educationalLevels) : []
                    selectedItems: root.st ? root.chosen(root.st.selectedLevelId) : []
                    onChanged: (selected) => {
                        root.cubit.onSelectedEducationalLevel(selected.length > 0 ? selected[0] : -1)
                        levelBox.expanded = false
                    }
                }
                UI.SelectBox {
                    id: provinceBox
                    objectName: "provinceSelect"
                    width: parent.width
                    title: "استان"
                    loading: root.listsLoading
                    items: root.st ? root.choices(root.st.provinces) : []
                    selectedItems: root.st ? root.chosen(root.st.selectedProvinceId) : []
                    onChanged: (selected) => {
                        root.cubit.onSelectedProvince(selected.length > 0 ? selected[0] : -1)
                        provinceBox.expanded = false
                    }
                }
                UI.SelectBox {
                    id: cityBox
                    objectName: "citySelect"
                    width: parent.width
                    title: "شهر"
                    loading: root.listsLoading
                    items: root.st ? root.choices(root.st.cities) : []
                    selectedItems: root.st ? root.chosen(root.st.selectedCityId) : []
                    onChanged: (selected) => {
                        root.cubit.onSelectedCity(selected.length > 0 ? selected[0] : null)
                        cityBox.expanded = false
                    }
                }
                QQ.Column {
                    width: parent.width
                    spacing: 8
                    UI.Text { text: "احراز هویت"; type: TextType.H5; color: Theme.primary.color }
                    UI.Text { text: "لطفا کد 5 رقمی ارسالی را وارد کنید"; type: TextType.BodyMd; color: Theme.outlineBold }
                }
                PinInput {
                    objectName: "registerPin"
                    width: parent.width
                    autofocus: false
                    text: root.cubit ? root.cubit.code : ""
                    onEdited: (text) => { if (root.cubit) root.cubit.code = text }
                    onCodeCompleted: root.submit()
                }
                ResendArea {
                    anchors.horizontalCenter: parent.horizontalCenter
                    cubit: root.cubit
                }
            }
        }
    }

    // The header over the form: it shrinks to the top row while the form scrolls up.
    QQ.Rectangle {
        id: header
        objectName: "registerHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.formTop - 20 - (root.formTop - 90) * root.collapse
        color: "#EDEDED"
        clip: true

        QQ.Column {
            width: form.width
            x: (parent.width - width) / 2
            y: 24
            spacing: 12
            AuthTopBar {
                width: parent.width
            }
            QQ.Column {
                width: parent.width
                spacing: 4
                opacity: 1 - root.collapse
                UI.Text { text: "ثبت نام"; type: TextType.H4; color: Theme.primary.color }
                UI.Text {
                    width: parent.width
                    text: "لطفا تمامی فیلدهای خواسته شده را به صورت صحیح تکمیل نمایید"
                    type: TextType.BodySm
                    color: Theme.outlineBold
                    elide: QQ.Text.ElideRight
                }
            }
        }
    }

    // The bottom bar with the registration button.
    QQ.Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 110

        UI.NoticeClearance {}
        QQ.Rectangle {
            // A soft edge above the bar.
            anchors.fill: bar
            anchors.topMargin: -3
            radius: 24
            color: Theme.shadow
            opacity: 0.08
        }
        QQ.Rectangle {
            id: bar
            anchors.fill: parent
            anchors.bottomMargin: -24 // only the top corners are rounded
            radius: 24
            color: Theme.surfaceHigh
        }
        UI.Button {
            objectName: "registerButton"
            anchors.centerIn: parent
            width: form.width
            text: "ثبت نام"
            loading: root.loading
            action: () => root.submit()
        }
    }
}
