pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.Core
import Nivaro.Academy
import Nivaro.Dashboard
import Nivaro.Payment
import Nivaro.UiKit as UI

// The academy tab: the weekly banner, the current online class, the five tiles; signed out, the
// closed-section page. The bank's return arrives here as the route's query.
Item {
    id: root

    property routePage page
    readonly property bool signedIn: ContextExtentions.appCubit ? ContextExtentions.appCubit.signedIn : false
    readonly property var state: cubit.state
    readonly property var count: state.academyCount
    readonly property int columns: cubit.columnCount(width - 40)

    objectName: "academyPage"

    // The home shell's state holder, found up the item tree (the page is built inside the shell).
    function homeCubit() {
        for (let p = root.parent; p; p = p.parent) {
            if (p.cubit && typeof p.cubit.onHasOnlineClass === "function")
                return p.cubit
        }
        return null
    }
    function openSignIn() {
        AppRouter.pushNamed("/auth/otp", {}, { redirectLocation: AppRouter.location })
    }

    AcademyCubit {
        id: cubit
        onShowPaymentSuccess: successDialog.show()
        onShowPaymentFail: (productId, productType, ownerId) => {
            failDialog.productId = productId
            failDialog.productType = productType
            failDialog.ownerId = ownerId
            failDialog.show()
        }
        onShowPaymentNotice: (text) => SnackBar.show(text, SnackType.Warning)
        onOnlineClassChanged: (hasOnlineClass) => {
            const home = root.homeCubit()
            if (home)
                home.onHasOnlineClass(hasOnlineClass)
        }
    }
    // The bank's return in the route, looked at once, for a signed-in student.
    property bool returnHandled: false
    function handleReturn() {
        if (root.returnHandled || !root.signedIn)
            return
        root.returnHandled = true
        returnTimer.start()
    }
    // After the first frame, as the dialogs need the window.
    Timer {
        id: returnTimer
        interval: 0
        onTriggered: cubit.onPaymentReturn(root.page.query)
    }

    onSignedInChanged: {
        cubit.onSignedInChanged(root.signedIn)
        root.handleReturn()
    }
    Component.onCompleted: {
        cubit.onSignedInChanged(root.signedIn)
        if (root.signedIn)
            cubit.onInit()
        root.handleReturn()
    }

    PaymentSuccessfulDialog { id: successDialog }
    PaymentFailDialog { id: failDialog }

    Rectangle {
        anchors.fill: parent
        color: "#EDEDED"
    }

    UnAuthorizedPage {
        anchors.fill: parent
        visible: !root.signedIn
        title: "آکادمی"
    }

    Column {
        objectName: "errorView"
        anchors.centerIn: parent
        spacing: 16
        visible: root.signedIn && root.state.academyPageStatus === AcademyPageSatus.Error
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
            action: () => cubit.onRetry()
        }
    }

    UI.RefreshIndicator {
        anchors.fill: parent
        visible: root.signedIn && root.state.academyPageStatus !== AcademyPageSatus.Error
        scrollView: list
        refreshAction: () => cubit.onRefresh()

        Flickable {
            id: list
            objectName: "academyList"
            anchors.fill: parent
            contentHeight: body.height + 130
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: body
                x: 20
                y: 30
                width: list.width - 40
                spacing: 0

                // The weekly-schedule banner: the service offers no schedule yet, so a tap only
                // says the section is under development.
                UI.Inkwell {
                    objectName: "weeklyBanner"
                    width: body.width
                    height: 176
                    radius: 24
                    // A deep amber: the white title stays readable on it.
                    color: "#D97706"
                    accessibleName: "برنامه هفتگی"
                    onTapped: SnackBar.show("این بخش در دست توسعه میباشد!", SnackType.Warning)

                    // The banner's picture: a week of days, Saturday first, today marked.
                    Grid {
                        id: week
                        readonly property int today: (new Date().getDay() + 1) % 7
                        readonly property real cell: Math.min(22, (width - 6 * 6) / 7)
                        x: parent.width / 3 + 50
                        width: parent.width - x - 24
                        anchors.verticalCenter: parent.verticalCenter
                        visible: width >= 7 * 12
                        columns: 7
                        spacing: 6
                        Repeater {
                            model: 21
                            delegate: Rectangle {
                                required property int index
                                width: week.cell
                                height: week.cell
                                radius: 6
                                color: index === 7 + week.today ? "#FDFDFD" : UiKitStyle.alpha("#FDFDFD", 0.3)
                            }
                        }
                    }

                    Column {
                        x: Math.max(14, parent.width / 3 - 90)
                        y: 14
                        spacing: 4
                        Item {
                            width: 90
                            height: 90
                            UI.Image {
                                anchors.fill: parent
                                path: "assets/icons/bold/calendar-blank.svg"
                                color: "#FDFDFD"
                            }
                            UI.Text {
                                objectName: "jalaliDay"
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: 40
                                text: String(cubit.jalaliDay)
                                type: TextType.H4
                                color: "#003037"
                            }
                        }
                        UI.Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "برنامه هفتگی"
                            type: TextType.H5
                            color: "#FDFDFD"
                        }
                        UI.Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 24
                            height: 24
                            path: "assets/icons/bold/arrow-left.svg"
                            color: "#FDFDFD"
                        }
                    }
                }

                Item {
                    width: 1
                    height: 12
                    visible: root.state.onlineClass !== undefined
                }
                FreeOnlineClassCard {
                    objectName: "academyOnlineClassCard"
                    width: body.width
                    visible: root.state.onlineClass !== undefined
                    onlineClass: root.state.onlineClass
                    linkLoading: root.state.onlineClassLinkLoading
                    action: () => {
                        if (root.state.onlineClassLinkLoading)
                            return
                        if (root.signedIn)
                            cubit.onOnlineClassTapped(root.state.onlineClass.classId)
                        else
                            root.openSignIn()
                    }
                }
                Item {
                    width: 1
                    height: root.state.onlineClass !== undefined ? 12 + 16 : 16
                }

                Grid {
                    id: tiles
                    objectName: "academyTiles"
                    width: body.width
                    columns: root.columns
                    spacing: 8
                    readonly property real cellWidth: (width - (columns - 1) * spacing) / columns

                    Repeater {
                        model: [
                            { title: "دوره های من", icon: "assets/icons/bold/book-bookmark.svg", size: 42, key: "courseCount", to: "my-courses" },
                            { title: "تکالیف من", icon: "assets/icons/regular/file-text.svg", size: 46, key: "homeWorkCount", to: "my-Homework" },
                            { title: "جزوات من", icon: "assets/icons/bold/book-open.svg", size: 38, key: "bookletCount", to: "my-booklets" },
                            { title: "آزمون های من", icon: "assets/icons/bold/check-circle.svg", size: 42, key: "onlineExamCount", to: "my-Exams" },
                            { title: "کوییز های من", icon: "assets/icons/bold/star.svg", size: 32, key: "quezCount", to: "my-quiz" }
                        ]
                        delegate: AcademyCard {
                            required property var modelData
                            width: tiles.cellWidth
                            height: 235
                            title: modelData.title
                            icon: modelData.icon
                            iconSize: modelData.size
                            loading: root.state.loading
                            count: root.count ? root.count[modelData.key] : 0
                            action: () => AppRouter.go("/academy/" + modelData.to)
                        }
                    }
                }
            }
        }
    }
}
