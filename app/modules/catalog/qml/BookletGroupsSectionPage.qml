import QtQuick
import Nivaro.Core
import Nivaro.Catalog

// One dashboard section's items on a page of their own, with a search box and no filters.
CatalogListPage {
    id: root
    objectName: "bookletGroupsSectionPage"
    title: "جزوات"
    kind: "bookletGroups"
    cubit: BookletGroupsSectionCubit {
        sectionId: root.page.intParam("SectionId")
    }
}
