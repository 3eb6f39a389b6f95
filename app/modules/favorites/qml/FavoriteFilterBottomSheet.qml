import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// The filter of one favorites page: type and level are edited in the holder's editing copy and
// take effect with "اعمال"; closing the sheet otherwise keeps the applied filter.
UI.BottomSheet {
    id: root

    required property var cubit
    // 0 booklets, 1 questions, 2 videos.
    property int kind: 0
    readonly property var temp: kind === 0 ? cubit.state.bookletTempFillter
                              : kind === 1 ? cubit.state.questionTempFillter : cubit.state.videoTempFillter

    // Not named open(): that is the popup's own, which show() relies on.
    function openFilter(which) {
        root.kind = which
        if (which === 0) root.cubit.onFavBookletFilterBtmsShown()
        else if (which === 1) root.cubit.onFavQuestionFilterBtmsShown()
        else root.cubit.onFavVideoFilterBtmsShown()
        return root.show()
    }

    objectName: "favoritesFilterSheet"
    title: kind === 0 ? "فیلتر جزوات" : kind === 1 ? "فیلتر نمونه سوالات" : "فیلتر ویدیو ها"
    draggable: true
    dragExtent: parent ? Math.min(parent.height, 850) : 0

    Connections {
        target: root.cubit
        function onFilterApplyFinished(which) { if (which === root.kind) root.pop(undefined) }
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
                    onChanged: l => {
                        if (l.length === 0) return
                        if (root.kind === 0) root.cubit.onFavBookletFilterAcessTypeChanged(l[0])
                        else if (root.kind === 1) root.cubit.onFavQuestionFilterAcessTypeChanged(l[0])
                        else root.cubit.onFavVideoFilterAcessTypeChanged(l[0])
                    }
                }
                UI.SelectBox {
                    width: parent.width
                    title: "نمایش بر اساس پایه تحصیلی"
                    initialExpand: true
                    maxHeight: 300
                    items: root.cubit.state.educationalLevels
                    selectedItems: [root.temp.selectedLevelId]
                    onChanged: l => {
                        if (l.length === 0) return
                        if (root.kind === 0) root.cubit.onFavBookletFilterLevelChanged(l[0])
                        else if (root.kind === 1) root.cubit.onFavQuestionFilterLevelChanged(l[0])
                        else root.cubit.onFavVideoFilterLevelChanged(l[0])
                    }
                }
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: apply.height + 16
            radius: 24
            color: Theme.surface
            // Square lower corners: only the top ones are rounded.
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 24
                color: parent.color
            }
            UI.Button {
                id: apply
                objectName: "applyFilter"
                anchors.centerIn: parent
                width: parent.width - 16
                text: "اعمال"
                loading: root.cubit.state.loading
                Accessible.name: text
                action: () => {
                    if (root.kind === 0) root.cubit.onFavBookletFilterApplied()
                    else if (root.kind === 1) root.cubit.onFavQuestionFilterApplied()
                    else root.cubit.onFavVideoFilterApplied()
                }
            }
        }
    }
}
