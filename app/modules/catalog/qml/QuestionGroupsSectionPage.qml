import QtQuick
import Nivaro.Core
import Nivaro.Catalog

// One dashboard section's items on a page of their own, with a search box and no filters.
CatalogListPage {
    id: root
    objectName: "questionGroupsSectionPage"
    title: "نمونه‌سوالات"
    kind: "questionGroups"
    cubit: QuestionGroupsSectionCubit {
        sectionId: root.page.intParam("SectionId")
    }
}
