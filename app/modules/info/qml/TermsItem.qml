import QtQuick
import QtQuick as QQ
import Nivaro.Core
import Nivaro.UiKit as UI

// One clause of the terms: a heading and a justified text that shrinks (down to 8 pixels)
// rather than run past its line limit.
QQ.Column {
    id: root

    property string title: ""
    property string text: ""
    property int lineLimit: 3
    readonly property bool shrunk: body.font.pixelSize < measure.resolved.pixelSize

    // The largest size, up to the style's own, at which the text keeps within the limit.
    function fit() {
        let size = measure.resolved.pixelSize
        measure.font.pixelSize = size
        while (measure.lineCount > root.lineLimit && size > 8) {
            size = Math.max(8, size - 0.5)
            measure.font.pixelSize = size
        }
        body.font.pixelSize = size
    }

    spacing: 8
    onWidthChanged: fit()
    onTextChanged: fit()
    onLineLimitChanged: fit()
    QQ.Component.onCompleted: fit()

    UI.Text {
        width: root.width
        text: root.title
        type: TextType.H5
        color: Theme.onBackground
    }
    UI.Text {
        id: body
        objectName: "termsText"
        width: root.width
        text: root.text
        type: TextType.ButtonMd
        color: Theme.outlineBold
        horizontalAlignment: QQ.Text.AlignJustify
        wrapMode: QQ.Text.WordWrap
        elide: QQ.Text.ElideNone
    }
    // The text laid out at trial sizes, to count its lines.
    UI.Text {
        id: measure
        visible: false
        width: root.width
        height: 0
        text: root.text
        type: TextType.ButtonMd
        wrapMode: QQ.Text.WordWrap
        elide: QQ.Text.ElideNone
    }
}
