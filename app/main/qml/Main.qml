import QtQuick
import QtQuick as QQ
import QtQuick.Window as QW
import Nivaro.UiBase
import Nivaro.Splash
import Nivaro.UiKit as UI

// The top-level window: created hidden and frameless; the frame's ready action sizes, places and
// shows it. Inside it the start-up control chooses between the splash and the application root.
QW.Window {
    id: root

    readonly property Booststrap booststrap: StartupContext.booststrap

    title: "Nivaro"
    x: 10
    y: 10
    width: 1280
    height: 720
    visible: false
    flags: Qt.Window | Qt.FramelessWindowHint
    color: Theme.background

    QQ.Component.onCompleted: StartupContext.watchFirstFrame(root)

    UI.Window {
        id: frame
        anchors.fill: parent

        QQ.Loader {
            id: screen
            objectName: "startupScreen"
            anchors.fill: parent
            // The application root is named by address, not by type: its screens and their
            // imports are then loaded when it is shown, not before the splash's first frame.
            readonly property bool showRoot: root.booststrap !== null && root.booststrap.showRoot
            sourceComponent: showRoot ? null : splash
            source: showRoot ? "qrc:/qt/qml/Nivaro/App/App.qml" : ""
        }
    }

    QQ.Component {
        id: splash
        SplashPage {}
    }
}
