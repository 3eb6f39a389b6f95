import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.Profile
import Nivaro.UiKit as UI

// The profile editor, over the whole window: names, national code, gender, level, province and
// city. "ذخیره" saves through the cubit and closes only when the service took the change.
UI.Dialog {
    id: root
    accessibleName: "ویرایش پروفایل"

    property ProfileCubit cubit
    readonly property var st: cubit ? cubit.state : null
    readonly property bool listsLoading: st ? st.profileloading : false
    property int seenClose: 0

    function choices(list) {
        const out = []
        for (let i = 0; i < list.length; ++i)
            out.push({ title: list[i].text, value: list[i].value })
        return out
    }
    function chosen(id) { return id === -1 ? [] : [id] }

    objectName: "editProfileDialog"
    fullScreen: true
    maxWidth: 100000
    maxHeight: 100000
    insetPadding: 0
    radius: 0
    padding: 0
    color: Theme.background

    onAboutToShow: seenClose = st ? st.closeEditDialog : 0
    QQ.Connections {
        target: root.cubit
        function onStateChanged() {
            if (root.opened && root.st.closeEditDialog !== root.seenClose) {
                root.seenClose = root.st.closeEditDialog
                root.pop(true)
            }
        }
    }

    QQ.Item {
        width: root.availableWidth
        height: root.availableHeight

        UI.RefreshIndicator {
            anchors.fill: parent
            scrollView: flick
            edgeOffset: 75
            refreshAction: () => root.cubit.onRefreshTapped()

            QQ.Flickable {
                id: flick
                anchors.fill: parent
                topMargin: 75
                contentHeight: form.implicitHeight + 30
                clip: true
                QQC2.ScrollBar.vertical: QQC2.ScrollBar {}

                QQ.Column {
                    id: form
                    x: Math.max(16, (flick.width - 600) / 2)
                    width: Math.min(flick.width - 32, 600)
                    spacing: 16

                    UI.TextInput {
                        objectName: "mobileInput"
                        width: parent.width
                        title: "موبایل"
                        disabled: true
                        text: root.cubit ? root.cubit.mobile : ""
                    }
                    UI.TextInput {
                        objectName: "firstNameInput"
                        width: parent.width
                        title: "نام"
                        isRequired: true
                        inputFormatters: ["letter"]
                        text: root.cubit ? root.cubit.firstName : ""
                        onTextChanged: if (root.cubit && text !== root.cubit.firstName) root.cubit.firstName = text
                    }
                    UI.TextInput {
                        objectName: "lastNameInput"
                        width: parent.width
                        title: "نام خانوادگی"
                        isRequired: true
                        inputFormatters: ["letter"]
                        text: root.cubit ? root.cubit.lastName : ""
                        onTextChanged: if (root.cubit && text !== root.cubit.lastName) root.cubit.lastName = text
                    }
                    UI.TextInput {
                        objectName: "nationalCodeInput"
                        width: parent.width
                        title: "کد ملی"
                        keyboardType: Qt.ImhDigitsOnly
                        inputFormatters: ["number:10"]
                        text: root.cubit ? root.cubit.nationalCode : ""
                        onTextChanged: if (root.cubit && text !== root.cubit.nationalCode) root.cubit.nationalCode = text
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
                        // Tapping the chosen level again keeps it.
                        onChanged: (selected) => {
                            if (selected.length > 0)
                                root.cubit.onSelectedEducationalLevel(selected[0])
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
                            if (selected.length > 0)
                                root.cubit.onSelectedProvince(selected[0])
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
                        // Tapping the chosen city again clears it.
                        onChanged: (selected) => {
                            root.cubit.onSelectedCity(selected.length > 0 ? selected[0] : null)
                            cityBox.expanded = false
                        }
                    }
                }
            }
        }

        UI.AppBar {
            width: parent.width
            frosted: true
            scrollController: flick
            leading: UI.IconButton {
                objectName: "editBackButton"
                size: 40
                shape: IconButtonShape.Square
                color: Theme.surface
                iconColor: Theme.primary.color
                icon: Localization.isRtl ? "assets/icons/bold/arrow-right.svg" : "assets/icons/bold/arrow-left.svg"
                toolTip: "بازگشت"
                action: () => root.pop(false)
            }
            title: UI.Text { text: "ویرایش اطلاعات"; type: TextType.BodyMd }
            action: UI.Button {
                objectName: "saveProfileButton"
                width: 80
                size: ButtonSize.Sm
                text: "ذخیره"
                loading: root.st ? root.st.loading : false
                action: () => root.cubit.onSaveTapped()
            }
        }
    }
}
