import QtQuick
import Nivaro.Core
import Nivaro.Homework
import Nivaro.UiKit as UI

// One homework: what it asks, until when, its grade, its file and the student's answer; and the
// upload of an answer while none is sent.
Item {
    id: root

    property routePage page
    readonly property var state: homeworkCubit.state
    readonly property var homework: state.homework

    objectName: "homeworkPage"

    HomeworkCubit {
        id: homeworkCubit
        homeworkId: root.page.intParam("homeworkId", -1)
        onShowUploadHomeworkDialog: uploadDialog.showFor()
    }
    Component.onCompleted: homeworkCubit.onInit()

    UploadHomeworkDialog {
        id: uploadDialog
        cubit: homeworkCubit
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    HomeworkShimmer {
        anchors.fill: parent
        anchors.margins: 20
        anchors.topMargin: 75
        visible: root.state.loading
    }

    // A failed load with nothing to show; a failed reload keeps the homework on screen.
    Column {
        objectName: "errorView"
        anchors.centerIn: parent
        spacing: 16
        visible: !root.state.loading && root.state.homeworkPageStatus === HomeworkPageStatus.Error && !root.homework
        UI.Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "مشکلی در بارگیری اطلاعات رخ داده!"
            type: TextType.H5
        }
        UI.OutlinedButton {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            text: "تلاش مجدد"
            accessibleName: text
            action: () => homeworkCubit.onRetry()
        }
    }

    UI.RefreshIndicator {
        anchors.fill: parent
        visible: !root.state.loading && !!root.homework
        scrollView: list
        refreshAction: () => homeworkCubit.onRefresh()

        Flickable {
            id: list
            objectName: "homeworkList"
            anchors.fill: parent
            topMargin: 75
            bottomMargin: 100
            contentHeight: body.height
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: body
                x: 20
                width: list.width - 40
                spacing: 12

                UI.Card {
                    objectName: "headerCard"
                    width: body.width
                    height: headerColumn.height + 24
                    borderRadius: 16
                    clipContent: true
                    Column {
                        id: headerColumn
                        y: 12
                        x: 12
                        width: parent.width - 24
                        spacing: 6
                        Rectangle {
                            width: parent.width
                            height: 110
                            radius: 12
                            color: UiKitStyle.alpha(Theme.primary.color, 0.12)
                            UI.Image { anchors.centerIn: parent; width: 56; height: 56; path: "assets/icons/regular/file-text.svg"; color: Theme.primary.color }
                        }
                        UI.Text {
                            width: parent.width
                            text: root.homework && root.homework.title !== "" ? root.homework.title : "تکلیف"
                            type: TextType.H4
                            wrapMode: Text.WordWrap
                        }
                        UI.Text {
                            text: root.homework && root.homework.cousreMeetingName !== "" ? root.homework.cousreMeetingName : "جلسه"
                            type: TextType.BodyMd
                            color: Theme.outlineBold
                        }
                        UI.Text {
                            text: root.homework && root.homework.courseName !== "" ? "دوره " + root.homework.courseName : "دوره"
                            type: TextType.BodyMd
                            color: Theme.outlineBold
                        }
                    }
                }

                UI.Text {
                    visible: !!root.homework && !!root.homework.description
                    text: "توضیحات"
                    type: TextType.H5
                }
                UI.Card {
                    visible: !!root.homework && !!root.homework.description
                    width: body.width
                    height: descriptionColumn.height + 24
                    borderRadius: 12
                    Column {
                        id: descriptionColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 6
                        UI.Text { text: "توضیحات تکمیلی"; type: TextType.BodyLg; weight: TextWeight.Bold }
                        UI.Text {
                            width: parent.width
                            text: root.homework && root.homework.description ? root.homework.description : ""
                            type: TextType.BodyMd
                            wrapMode: Text.WordWrap
                        }
                    }
                }

                UI.Card {
                    objectName: "informationCard"
                    width: body.width
                    height: Math.max(83, informationRow.implicitHeight + 24)
                    borderRadius: 12
                    Row {
                        id: informationRow
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 12
                        // A long deadline ("1405/10/03 ساعت 23:00") wraps inside its half.
                        Column {
                            width: (parent.width - 12) / 2
                            spacing: 4
                            UI.Text { text: "مهلت ارسال تا:"; type: TextType.CaptionMd; color: Theme.outlineBold }
                            UI.Text {
                                objectName: "deadlineText"
                                width: parent.width
                                text: root.homework ? root.homework.expiredDate : ""
                                type: TextType.BodyLg
                                weight: TextWeight.Bold
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                        }
                        Column {
                            width: (parent.width - 12) / 2
                            spacing: 4
                            UI.Text { text: "نمره تکلیف:"; type: TextType.CaptionMd; color: Theme.outlineBold }
                            UI.Text {
                                objectName: "gradeText"
                                text: root.homework && root.homework.grade !== undefined && root.homework.grade !== null
                                      ? Number(root.homework.grade).toFixed(1) + " نمره" : "ثبت نشده"
                                type: TextType.BodyLg
                                weight: TextWeight.Bold
                            }
                        }
                    }
                }

                UI.Text {
                    visible: !!root.homework && !!root.homework.filePath
                    text: "فایل تکلیف"
                    type: TextType.H5
                }
                HomeworkCard {
                    visible: !!root.homework && !!root.homework.filePath
                    width: body.width
                    title: root.homework ? root.homework.title : ""
                    subtitle: root.homework ? root.homework.courseName : ""
                    fileUrl: root.homework && root.homework.filePath ? root.homework.filePath : ""
                }

                UI.Text {
                    objectName: "answerHeader"
                    visible: !!root.homework && !!root.homework.filePathAnswered
                    text: "فایل جواب تکلیف"
                    type: TextType.H5
                }
                HomeworkCard {
                    visible: !!root.homework && !!root.homework.filePathAnswered
                    width: body.width
                    title: "جواب تکلیف"
                    fileUrl: root.homework && root.homework.filePathAnswered ? root.homework.filePathAnswered : ""
                }
            }
        }
    }

    UI.IconButton {
        objectName: "backButton"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.margins: 16
        size: 40
        icon: Localization.isRtl ? "assets/icons/regular/arrow-right.svg" : "assets/icons/regular/arrow-left.svg"
        color: "transparent"
        iconColor: Theme.primary.color
        accessibleName: "بازگشت"
        action: () => AppRouter.pop()
    }

    UI.NoticeClearance {
        target: uploadButton
        bottomGap: 20
    }
    UI.Button {
        id: uploadButton
        objectName: "uploadButton"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 20
        visible: root.state.canUpload
        text: "بارگذاری فایل تکلیف"
        accessibleName: text
        leadingIcon: "assets/icons/bold/arrow-square-up.svg"
        size: ButtonSize.Lg
        loading: root.state.filePickerLoading
        action: () => homeworkCubit.onAddHomeworkFile()
    }
}
