import QtQuick
import QtQuick.Dialogs
import Nivaro.Core
import Nivaro.UiKit as UI

// Shows what the platform layer asks of the interface: the file chooser (restricted to the kinds
// it names, opening where the last file was chosen, else in the student's home), the share
// dialog, and an address no application opened, offered for copying.
Item {
    id: root

    readonly property alias chooser: chooser
    readonly property alias shareDialog: share

    Connections {
        target: PlatformDialogs
        function onShareRequested(subject, text) {
            share.title = subject
            share.hint = ""
            share.text = text
            share.show().then(() => PlatformDialogs.closeShare())
        }
        function onLinkNotOpened(address) {
            share.title = "باز کردن نشانی"
            share.hint = "مرورگری این نشانی را باز نکرد. آن را کپی کنید و در مرورگر باز کنید."
            share.text = address
            share.show()
        }
        function onFilePickRequested(nameFilters, folder) {
            chooser.nameFilters = nameFilters
            chooser.currentFolder = folder
            chooser.open()
        }
    }

    UI.ShareDialog {
        id: share
    }

    FileDialog {
        id: chooser
        objectName: "fileChooser"
        title: "انتخاب فایل"
        fileMode: FileDialog.OpenFile
        onAccepted: PlatformDialogs.acceptFile(chooser.selectedFile)
        onRejected: PlatformDialogs.cancelFile()
    }
}
