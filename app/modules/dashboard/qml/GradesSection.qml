pragma ComponentBehavior: Bound
import QtQuick
import Nivaro.Core

// The grade tiles: grades 4 to 6, the wide special tile (grade 20), then grades 7 to 9.
Column {
    id: root

    readonly property real tileWidth: (width - 40 - 16) / 3
    readonly property var firstRow: [
        { grade: 4, path: "assets/images/grade/four.jpg", label: "پایه چهارم" },
        { grade: 5, path: "assets/images/grade/five.jpg", label: "پایه پنجم" },
        { grade: 6, path: "assets/images/grade/six.jpg", label: "پایه ششم" }
    ]
    readonly property var secondRow: [
        { grade: 7, path: "assets/images/grade/seven.jpg", label: "پایه هفتم" },
        { grade: 8, path: "assets/images/grade/eight.jpg", label: "پایه هشتم" },
        { grade: 9, path: "assets/images/grade/nine.jpg", label: "پایه نهم" }
    ]

    function open(grade) {
        AppRouter.openNamed("grade_dashboard/:GradeId", { GradeId: grade })
    }

    Row {
        x: 20
        spacing: 8
        Repeater {
            model: root.firstRow
            delegate: AssetTile {
                required property var modelData
                width: root.tileWidth
                height: root.tileWidth
                path: modelData.path
                label: modelData.label
                action: () => root.open(modelData.grade)
            }
        }
    }
    Item {
        width: root.width
        height: special.height + 32
        AssetTile {
            id: special
            x: 20
            y: 16
            width: root.width - 40
            height: width / 3.2
            path: "assets/images/grade/special.png"
            label: "ویژه"
            action: () => root.open(20)
        }
    }
    Row {
        x: 20
        spacing: 8
        Repeater {
            model: root.secondRow
            delegate: AssetTile {
                required property var modelData
                width: root.tileWidth
                height: root.tileWidth
                path: modelData.path
                label: modelData.label
                action: () => root.open(modelData.grade)
            }
        }
    }
}
