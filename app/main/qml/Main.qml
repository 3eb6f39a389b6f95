import QtQuick
import QtQuick as QQ
import QtQuick.Window as QW
import Nivaro.Core
import Nivaro.UiKit as UI

// The top-level window: created hidden and frameless; the frame's ready action sizes, places and
// shows it. Inside it the start-up control chooses between the splash and the application root.
QW.Window {
    id: root

    readonly property Booststrap booststrap: ContextExtentions.booststrap

    title: "Nivaro"
    x: 10
    y: 10
    width: 1280
    height: 720
    visible: false
    flags: Qt.Window | Qt.FramelessWindowHint
    color: Theme.background

    UI.Window {
        id: frame
        anchors.fill: parent

        QQ.Loader {
            id: screen
            objectName: "startupScreen"
            anchors.fill: parent
            sourceComponent: root.booststrap && root.booststrap.showRoot ? appRoot : splash
        }
    }

    QQ.Component {
        id: splash
        SplashPage {}
    }
    QQ.Component {
        id: appRoot
        App {}
    }
}
