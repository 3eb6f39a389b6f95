import QtQuick
import Nivaro.Core
import Nivaro.Catalog

// One dashboard section's items on a page of their own, with a search box and no filters.
CatalogListPage {
    id: root
    objectName: "examGroupsSectionPage"
    title: "آزمون‌ها"
    kind: "examGroups"
    cubit: ExamGroupsSectionCubit {
        sectionId: root.page.intParam("SectionId")
    }
}
