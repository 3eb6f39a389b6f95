import QtQuick
import Nivaro.Core
import Nivaro.App

CatalogListPage {
    id: root
    objectName: "videosPage"
    title: "ویدیوها"
    sheetTitle: "فیلتر ویدیوها"
    columnRule: "cells"
    cardAspect: 191 / 227
    rowSpacing: 8
    cubit: VideosCubit {}
    card: Component {
        VideoCard {
            property var record
            url: record ? record.posterLink : ""
            isVIP: record ? record.isVIP : false
            applicationModal: record ? record.applicationModal : undefined
            modalDialog: videoNotice
            accessibleName: record ? "ویدیو " + record.trainingVideoId : ""
            openAction: () => AppRouter.goNamed("/video/:id", { id: record.trainingVideoId })
        }
    }

    ModalDialog { id: videoNotice }
}
