import QtQuick
import Nivaro.Core
import Nivaro.UiKit as UI

// "دانلود سوال ها": the questions and the answer sheet of a quiz.
UI.BottomSheet {
    id: root

    signal questionsTapped
    signal answersTapped

    objectName: "quizDownloadSheet"
    title: "دانلود سوال ها"
    maxWidth: 600
    maxHeight: 300

    Row {
        id: cards
        LayoutMirroring.enabled: Localization.isRtl
        LayoutMirroring.childrenInherit: true
        width: parent ? parent.width : 0
        spacing: 12
        Repeater {
            model: [{ label: "سوال ها", answers: false }, { label: "پاسخنامه", answers: true }]
            UI.Inkwell {
                id: card
                required property var modelData
                width: (cards.width - cards.spacing) / 2
                height: 96
                radius: 12
                color: Theme.surfaceHigh
                accessibleName: card.modelData.label
                onTapped: {
                    root.pop(undefined)
                    if (card.modelData.answers)
                        root.answersTapped()
                    else
                        root.questionsTapped()
                }
                Column {
                    anchors.centerIn: parent
                    spacing: 8
                    UI.Icon { anchors.horizontalCenter: parent.horizontalCenter; iconSize: 28; rotation: 180; source: UiKitStyle.tint(Theme.primary.color, "assets/icons/bold/arrow-square-up.svg") }
                    UI.Text { anchors.horizontalCenter: parent.horizontalCenter; text: card.modelData.label; type: TextType.BodyMd; weight: TextWeight.Bold }
                }
            }
        }
    }
}
