import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// "اطلاعات بیشتر": the teacher and the course's facts, values as the service wrote them.
UI.DialogScaffold {
    id: root

    property var detail

    function present(value) { return value !== undefined && value !== null && value !== "" }

    objectName: "courseInfoDialog"
    title: "اطلاعات بیشتر"
    icon: "assets/icons/regular/info.svg"
    maxWidth: 600
    maxHeight: 430

    Flickable {
        id: scroller
        anchors.fill: parent
        contentHeight: column.height
        clip: true
        Column {
            id: column
            LayoutMirroring.enabled: Localization.isRtl
            LayoutMirroring.childrenInherit: true
            width: scroller.width
            spacing: 12
            Row {
                spacing: 12
                Item {
                    width: 75
                    height: 75
                    UI.NetworkImage {
                        anchors.fill: parent
                        visible: !!root.detail && root.present(root.detail.teacherPicPath)
                        url: root.detail && root.present(root.detail.teacherPicPath) ? root.detail.teacherPicPath : undefined
                    }
                    UI.Icon {
                        anchors.centerIn: parent
                        visible: !root.detail || !root.present(root.detail.teacherPicPath)
                        iconSize: 48
                        source: UiKitStyle.tint(Theme.outlineBold, "assets/icons/regular/user.svg")
                    }
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    UI.Text { text: root.detail ? root.detail.name : ""; type: TextType.H6; maximumLineCount: 1; elide: Text.ElideRight; width: column.width - 100 }
                    UI.Text { text: root.detail ? root.detail.teacherFullName : ""; type: TextType.BodyMd; maximumLineCount: 1; elide: Text.ElideRight; width: column.width - 100 }
                }
            }
            UI.Card {
                width: column.width
                height: rows.height + 24
                color: Theme.surfaceHigh
                Column {
                    id: rows
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    Repeater {
                        model: {
                            const d = root.detail
                            if (!d)
                                return []
                            const out = []
                            if (root.present(d.audience)) out.push(["مخاطبین : ", d.audience])
                            out.push(["مقطع تحصیلی : ", d.levelName])
                            out.push(["درس : ", d.lessonName])
                            if (root.present(d.startDate)) out.push(["تاریخ شروع : ", d.startDate])
                            if (root.present(d.endDate)) out.push(["تاریخ پایان : ", d.endDate])
                            out.push(["مدت دوره (ساعت) : ", String(d.courseDuration)])
                            out.push(["ظرفیت : ", String(d.capacity)])
                            return out
                        }
                        Item {
                            id: infoRow
                            required property var modelData
                            width: rows.width
                            height: Math.max(rowLabel.height, rowValue.height)
                            UI.Text { id: rowLabel; anchors.left: parent.left; text: infoRow.modelData[0]; type: TextType.BodyMd }
                            // A long value (the audience) wraps beside its label instead of running over it.
                            UI.Text {
                                id: rowValue
                                objectName: "infoValue"
                                anchors.right: parent.right
                                width: Math.min(implicitWidth, infoRow.width - rowLabel.width - 8)
                                horizontalAlignment: Text.AlignRight
                                text: infoRow.modelData[1]
                                type: TextType.BodyMd
                                weight: TextWeight.Bold
                                wrapMode: Text.WordWrap
                            }
                        }
                    }
                }
            }
        }
    }
}
