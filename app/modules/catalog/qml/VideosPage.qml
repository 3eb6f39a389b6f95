import QtQuick
import Nivaro.Core
import Nivaro.App

CatalogListPage {
    id: root
    objectName: "videosPage"
    title: "ویدیوها"
    sheetTitle: "فیلتر ویدیوها"
    kind: "videos"
    cubit: VideosCubit {}
}
