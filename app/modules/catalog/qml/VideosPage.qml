import QtQuick
import Nivaro.Core
import Nivaro.Catalog

CatalogListPage {
    id: root
    objectName: "videosPage"
    title: "ویدیوها"
    sheetTitle: "فیلتر ویدیوها"
    kind: "videos"
    cubit: VideosCubit {}
}
