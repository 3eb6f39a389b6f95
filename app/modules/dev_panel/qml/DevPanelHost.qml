import QtQuick
import QtQuick as QQ
import QtQuick.Controls as QQC2
import Nivaro.Core
import Nivaro.DevPanel
import Nivaro.UiKit as UI

// Opens the developer panel over whatever is on screen (the splash and the start-up dialogs too,
// before any route exists) and the developer pages it leads to, each over the whole window.
// Made on demand and gone once everything it opened is closed.
QQ.QtObject {
    id: root

    required property QQ.Item overlayParent
    property string pageName: ""

    function open() {
        panel.show()
    }
    function finishIfDone() {
        if (!panel.opened && !pages.opened)
            root.destroy()
    }

    property DevPanelDialog panel: DevPanelDialog {
        parent: root.overlayParent
        onPageRequested: (name) => {
            root.pageName = name
            pages.open()
        }
        onClosed: root.finishIfDone()
    }

    property QQC2.Popup pages: QQC2.Popup {
        objectName: "devPages"
        parent: root.overlayParent
        // Below the window's title bar, which lies above every popup.
        x: 0
        y: WindowFrame.titleBarHeight
        width: parent ? parent.width : 0
        height: parent ? parent.height - WindowFrame.titleBarHeight : 0
        padding: 0
        modal: true
        closePolicy: QQC2.Popup.CloseOnEscape
        background: QQ.Rectangle { color: Theme.background }
        onClosed: {
            root.pageName = ""
            root.finishIfDone()
        }
        contentItem: QQ.Loader {
            sourceComponent: root.pageName === "gallery" ? gallery : root.pageName === "sandbox" ? sandbox : null
        }
    }

    property QQ.Component gallery: QQ.Component {
        UI.GalleryPage {
            onBack: root.pages.close()
        }
    }
    property QQ.Component sandbox: QQ.Component {
        SandBoxPage {
            onBack: root.pages.close()
        }
    }
}
