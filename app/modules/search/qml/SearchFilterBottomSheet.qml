import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The search filter: type and level are edited in the holder's editing copy and take effect
// with "اعمال", which closes the sheet when the search has ended.
UI.BottomSheet {
    id: root

    required property var cubit
    readonly property var temp: cubit.state.searchTempFillter

    // Not named open(): that is the popup's own, which show() relies on.
    function openFilter() {
        root.cubit.onFilterBtmsShown()
        return root.show()
    }

    objectName: "searchFilterSheet"
    title: "فیلتر جستجو"
    draggable: true
    dragExtent: parent ? Math.min(parent.height, 850) : 0

    Connections {
        target: root.cubit
        function onFilterApplyFinished() { root.pop(undefined) }
    }

    Item {
        width: parent ? parent.width : 0
        height: parent ? parent.height : 0
        Flickable {
            id: choices
            width: parent.width
            height: parent.height - apply.height - 12
            contentHeight: boxes.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: boxes
                width: choices.width
                spacing: 12
                UI.SelectBox {
                    width: parent.width
                    title: "نمایش براساس نوع"
                    initialExpand: true
                    maxHeight: 286
                    items: root.cubit.accessTypes
                    selectedItems: [root.temp.accessType]
                    onChanged: l => { if (l.length > 0) root.cubit.onFilterAcessTypeChanged(l[0]) }
                }
                UI.SelectBox {
                    width: parent.width
                    title: "نمایش بر اساس پایه تحصیلی"
                    initialExpand: true
                    maxHeight: 300
                    items: root.cubit.state.educationalLevels
                    selectedItems: [root.temp.selectedLevelId]
                    onChanged: l => { if (l.length > 0) root.cubit.onFilterLevelChanged(l[0]) }
                }
            }
        }
        UI.Button {
            id: apply
            objectName: "applyFilter"
            anchors.bottom: parent.bottom
            width: parent.width
            text: "اعمال"
            loading: root.cubit.state.loading
            Accessible.name: text
            action: () => { root.cubit.onFilterApplied() }
        }
    }
}
