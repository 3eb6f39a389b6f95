import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// More about the group: its teacher, and label and value rows; dates as the service wrote them.
UI.DialogScaffold {
    id: root

    property var detail: undefined
    readonly property var rows: {
        const d = root.detail
        if (!d)
            return []
        const out = []
        const given = (v) => v !== undefined && v !== null && v !== ""
        if (given(d.audience))
            out.push({ label: "مخاطبین : ", value: d.audience })
        out.push({ label: "مقطع تحصیلی : ", value: d.levelName })
        out.push({ label: "درس : ", value: d.lessonName })
        if (given(d.startDate))
            out.push({ label: "تاریخ شروع : ", value: d.startDate })
        if (given(d.endDate))
            out.push({ label: "تاریخ پایان : ", value: d.endDate })
        out.push({ label: "مدت آزمون(دقیقه) : ", value: String(d.courseDuration) })
        out.push({ label: "ظرفیت : ", value: String(d.capacity) })
        return out
    }

    objectName: "examInfoDialog"
    title: "اطلاعات بیشتر"
    icon: "assets/icons/regular/info.svg"
    maxWidth: 600
    maxHeight: 430

    Flickable {
        anchors.fill: parent
        contentHeight: body.height
        clip: true

        Column {
            id: body
            width: parent.width
            spacing: 12

            Row {
                spacing: 12
                UI.Card {
                    id: teacherPicture
                    width: 75
                    height: 75
                    borderRadius: 37.5
                    clipContent: true
                    color: Theme.surface
                    readonly property bool hasPicture: !!root.detail && typeof root.detail.teacherPicPath === "string"
                                                       && root.detail.teacherPicPath !== ""
                    UI.NetworkImage {
                        anchors.fill: parent
                        visible: teacherPicture.hasPicture
                        url: teacherPicture.hasPicture ? root.detail.teacherPicPath : ""
                    }
                    UI.Image {
                        anchors.centerIn: parent
                        width: 32
                        height: 32
                        visible: !teacherPicture.hasPicture
                        path: "assets/icons/regular/user.svg"
                        color: Theme.primary.color
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    UI.Text {
                        width: body.width - 87
                        text: root.detail ? root.detail.name : ""
                        type: TextType.BodyLg
                        weight: TextWeight.Bold
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                    }
                    UI.Text {
                        text: root.detail ? root.detail.teacherFullName : ""
                        type: TextType.BodyMd
                        color: Theme.outlineBold
                    }
                }
            }

            UI.Card {
                width: body.width
                height: rowsColumn.height + 24
                color: Theme.surface
                border: CardBorder.Light
                Column {
                    id: rowsColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 10
                    Repeater {
                        model: root.rows
                        delegate: Item {
                            id: infoRow
                            required property var modelData
                            width: rowsColumn.width
                            height: Math.max(rowLabel.height, rowValue.height)
                            UI.Text {
                                id: rowLabel
                                anchors.left: parent.left
                                text: infoRow.modelData.label
                                type: TextType.BodyMd
                                color: Theme.outlineBold
                            }
                            UI.Text {
                                id: rowValue
                                anchors.right: parent.right
                                width: Math.min(implicitWidth, infoRow.width - rowLabel.width - 8)
                                horizontalAlignment: Text.AlignRight
                                text: infoRow.modelData.value
                                type: TextType.BodyMd
                                weight: TextWeight.Medium
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
            }
        }
    }
}
