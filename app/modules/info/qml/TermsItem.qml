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
    readonly property bool shrunk: measure.lineCount > lineLimit

    spacing: 8

    UI.Text {
        width: root.width
        text: root.title
        type: TextType.H5
        color: Theme.onBackground
    }
    UI.Text {
        id: body
        objectName: "termsText"
        readonly property real lineHeight: measure.implicitHeight / Math.max(1, measure.lineCount)
        width: root.width
        height: root.shrunk ? lineHeight * root.lineLimit : measure.implicitHeight
        text: root.text
        type: TextType.ButtonMd
        color: Theme.outlineBold
        horizontalAlignment: QQ.Text.AlignJustify
        wrapMode: QQ.Text.WordWrap
        autoSize: root.shrunk
        maximumLineCount: root.lineLimit
        elide: QQ.Text.ElideNone
    }
    // The text at its full size, to count its lines.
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
