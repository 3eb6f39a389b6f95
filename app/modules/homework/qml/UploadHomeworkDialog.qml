import QtQuick
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.Homework
import Nivaro.UiKit as UI

// The upload of the picked answer file, with four faces: review, uploading (with the share sent,
// cannot be closed), success and failure.
UI.Dialog {
    id: root
    accessibleName: "بارگذاری تکلیف"

    required property HomeworkCubit cubit
    readonly property var state: cubit.state
    readonly property int face: state.fileUploadStatus

    // Opens in the review face.
    function showFor() {
        root.cubit.onShownUploadDialog()
        return root.show()
    }

    objectName: "uploadHomeworkDialog"
    color: Theme.surfaceHigh
    maxWidth: 350
    maxHeight: face === FileUploadStatus.Review ? 230 : face === FileUploadStatus.Uploading ? 280 : face === FileUploadStatus.Success ? 320 : 370
    // Only the request's end leaves the uploading face.
    barrierDismissible: face !== FileUploadStatus.Uploading

    Item {
        anchors.fill: parent

        Column {
            objectName: "reviewFace"
            anchors.fill: parent
            spacing: 16
            visible: root.face === FileUploadStatus.Review
            HomeworkFileDetails {
                width: parent.width
                fileName: root.state.homeworkFileName
                extension: root.state.homeworkFileExtension
                size: root.state.homeworkSize
            }
            Row {
                width: parent.width
                spacing: 8
                UI.Button {
                    objectName: "confirmUploadButton"
                    width: (parent.width - 8) * 0.6
                    text: "تایید"
                    accessibleName: text
                    loading: root.state.uploadLoading
                    action: () => root.cubit.onUploadTapped()
                }
                UI.Button {
                    objectName: "cancelUploadButton"
                    width: (parent.width - 8) * 0.4
                    text: "انصراف"
                    accessibleName: text
                    buttonColor: ButtonColor.ErrorPrimary
                    action: () => root.pop()
                }
            }
        }

        Column {
            objectName: "uploadingFace"
            anchors.fill: parent
            spacing: 10
            visible: root.face === FileUploadStatus.Uploading
            UI.Loading {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 80
                height: 80
            }
            UI.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "در حال بارگذاری..."
                type: TextType.H4
            }
            UI.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "تکلیف شما در حال بارگذاری میباشد"
                type: TextType.BodyMd
                color: Theme.outlineBold
            }
            QQC2.ProgressBar {
                id: progressBar
                objectName: "uploadProgress"
                width: parent.width
                from: 0
                to: 1
                value: root.state.uploadProgress
                Accessible.name: "پیشرفت بارگذاری"
                background: Rectangle {
                    implicitHeight: 8
                    radius: 4
                    color: Theme.outlineUltraLight
                }
                contentItem: Item {
                    implicitHeight: 8
                    Rectangle {
                        // Fills from the start side of the line.
                        x: progressBar.mirrored ? parent.width - width : 0
                        width: progressBar.position * parent.width
                        height: parent.height
                        radius: 4
                        color: Theme.primary.color
                    }
                }
            }
            // The share sent and the plea on lines of their own, so that neither reorders the other.
            UI.Text {
                objectName: "uploadPercent"
                anchors.horizontalCenter: parent.horizontalCenter
                text: Math.round(root.state.uploadProgress * 100) + "٪"
                type: TextType.BodyMd
                weight: TextWeight.Bold
                color: Theme.primary.color
            }
            UI.Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "لطفا شکیبا باشید"
                type: TextType.CaptionMd
                color: Theme.outlineBold
            }
        }

        Column {
            objectName: "successFace"
            anchors.fill: parent
            spacing: 12
            visible: root.face === FileUploadStatus.Success
            UI.Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                iconSize: 160
                height: 160
                source: UiKitStyle.tint(Theme.success.color, "assets/icons/bold/check-circle.svg")
            }
            UI.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "بارگذاری تکمیل شد."
                type: TextType.H2
                color: Theme.success.color
            }
            UI.Button {
                objectName: "closeButton"
                width: parent.width
                text: "بستن"
                accessibleName: text
                buttonColor: ButtonColor.SuccessSecondary
                action: () => root.pop()
            }
        }

        Column {
            objectName: "failFace"
            anchors.fill: parent
            spacing: 8
            visible: root.face === FileUploadStatus.Fail
            UI.Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                iconSize: 160
                height: 160
                source: UiKitStyle.tint(Theme.error.strong, "assets/icons/bold/x-circle.svg")
            }
            UI.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "بارگذاری ناموفق!"
                type: TextType.H1
                color: "#ED2E2E"
            }
            UI.Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "عملیات بارگذاری با خطا مواجه شد،\nبرای بارگذاری مجدد تلاش کنید."
                type: TextType.BodyMd
                color: Theme.outlineBold
            }
            UI.Button {
                objectName: "closeButton"
                width: parent.width
                text: "بستن"
                accessibleName: text
                buttonColor: ButtonColor.ErrorSecondary
                action: () => root.pop()
            }
        }
    }
}
