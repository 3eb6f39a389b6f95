import QtQuick
import Nivaro.Core
import Nivaro.Catalog

// One dashboard section's items on a page of their own, with a search box and no filters.
CatalogListPage {
    id: root
    objectName: "videosSectionPage"
    title: "ویدیوها"
    kind: "videos"
    cubit: VideosSectionCubit {
        sectionId: root.page.intParam("SectionId")
    }
}
