import QtQuick
import Cadro.Toolkit

// Text with the toolkit's symbols among its words, where the words would otherwise need an
// emoji that no installed font may have. Each of `parts` is text, or "symbol:" and a
// symbol's name; the words and symbols wrap as the words of a text do. `spokenText` is
// what a screen reader reads.
//
//     SymbolText { parts: ["Your", "symbol:hand.thumbsup", "votes"]; spokenText: "Your thumbs-up votes" }
Flow {
    id: root

    property list<string> parts
    property string spokenText
    property int textStyle: TextStyle.Body
    property color color: Theme.ink

    // Words and symbols in order: a text part splits at its spaces.
    readonly property var tokens: {
        const out = []
        for (const part of parts) {
            if (part.startsWith("symbol:"))
                out.push(part)
            else
                out.push(...part.split(" ").filter(word => word.length > 0))
        }
        return out
    }

    spacing: space.advanceWidth
    Accessible.role: Accessible.StaticText
    Accessible.name: spokenText

    TextMetrics {
        id: space
        font: Theme.panelFont(PanelMetrics.textSize(Theme.styleSize(root.textStyle)), Theme.styleWeight(root.textStyle),
                              Theme.styleTracking(root.textStyle))
        text: " "
    }

    Repeater {
        model: root.tokens
        Item {
            id: token
            required property string modelData
            readonly property bool isSymbol: modelData.startsWith("symbol:")
            implicitWidth: isSymbol ? symbol.implicitWidth : word.implicitWidth
            implicitHeight: word.implicitHeight

            PanelText {
                id: word
                visible: !token.isSymbol
                text: token.isSymbol ? "" : token.modelData
                textStyle: root.textStyle
                color: root.color
            }
            Symbol {
                id: symbol
                visible: token.isSymbol
                anchors.verticalCenter: parent.verticalCenter
                name: token.isSymbol ? token.modelData.slice(7) : ""
                size: word.effectiveSize
                color: root.color
            }
        }
    }
}
