import QtQuick
import Cadro.Toolkit
import Cadro.Home

// A text of a home card in the colour of its tone (HomeTone): the one place a tone
// becomes a colour of the theme.
PanelText {
    property int tone: HomeTone.Ink

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    color: tone === HomeTone.Positive ? Theme.positive
         : tone === HomeTone.Caution ? Theme.warning
         : tone === HomeTone.Muted ? Theme.secondaryInk
         : tone === HomeTone.Faint ? Theme.faintInk
         : Theme.ink
}
