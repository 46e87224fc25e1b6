/*
 * Gives QML views their colours, fonts and text measures, and carries two settings, dark and
 * reduce motion, down a tree of attached objects. Each setting may be fixed locally; otherwise it
 * comes from the attached parent, and without a parent from a default. The setters and resets
 * change only the local choice and leave inherit() to work out the effective values, signal what
 * changed and pass it on. Colours that differ by theme are computed from the effective dark value
 * on each read, so nothing needs refreshing.
 */
#include "Cadro/toolkit/Theme.h"

#include "Cadro/toolkit/ButtonAccessible.h"
#include "Cadro/toolkit/Palette.h"
#include "Cadro/toolkit/PanelFont.h"
#include "Cadro/toolkit/PanelTextModifier.h"
#include "Cadro/toolkit/TextStyle.h"

#include <QtQml/qqml.h>

#include <cmath>

namespace cadro::toolkit {

Theme::Theme(QObject *attachee)
    : InheritedAttached(attachee)
{
    // Set before initialize() so that inherit() has a real value to compare with.
    m_dark = Palette::systemPrefersDark();
    initialize();
    // Every view of the toolkit reads its theme: the toolkit's descriptions for screen
    // readers are in place before any of its items is described.
    ButtonAccessible::install();
}

Theme *Theme::qmlAttachedProperties(QObject *object)
{
    return new Theme(object);
}

InheritedAttached *Theme::attachedOn(QObject *object) const
{
    // The false asks only for an existing theme: looking one up must not create it on the object.
    return qobject_cast<Theme *>(qmlAttachedPropertiesObject<Theme>(object, false));
}

void Theme::inherit()
{
    const auto *parent = static_cast<Theme *>(attachedParent());
    // The order of precedence is local choice, then parent, then default. Dark defaults to the
    // system's preference, reduce motion to false.
    bool next = Palette::systemPrefersDark();
    if (m_local)
        next = *m_local;
    else if (parent)
        next = parent->m_dark;
    bool nextReduce = false;
    if (m_localReduceMotion)
        nextReduce = *m_localReduceMotion;
    else if (parent)
        nextReduce = parent->m_reduceMotion;

    const bool darkChanges = next != m_dark;
    const bool reduceChanges = nextReduce != m_reduceMotion;
    // A theme fixed to light whose parent turns dark stops here: its own value stands, so it emits
    // nothing and does not propagate.
    if (!darkChanges && !reduceChanges)
        return;
    // Both values are stored before either signal, so a handler of one never reads a stale other.
    // propagate() comes last because children read these members from their parent.
    m_dark = next;
    m_reduceMotion = nextReduce;
    if (darkChanges)
        emit darkChanged();
    if (reduceChanges)
        emit reduceMotionChanged();
    propagate();
}

void Theme::setReduceMotion(bool reduceMotion)
{
    if (m_localReduceMotion == reduceMotion)
        return;
    m_localReduceMotion = reduceMotion;
    inherit();
}

void Theme::resetReduceMotion()
{
    if (!m_localReduceMotion)
        return;
    m_localReduceMotion.reset();
    inherit();
}

void Theme::setDark(bool dark)
{
    // An unset local choice equals neither true nor false, so setting the value already inherited
    // still fixes it against later changes of the parent.
    if (m_local == dark)
        return;
    m_local = dark;
    inherit();
}

void Theme::resetDark()
{
    if (!m_local)
        return;
    m_local.reset();
    inherit();
}

QColor Theme::ink() const { return Palette::ink(m_dark); }
QColor Theme::paper() const { return Palette::paper(m_dark); }
QColor Theme::positive() const { return Palette::positive(m_dark); }
QColor Theme::accent() const { return Palette::accent(); }
QColor Theme::violet() const { return Palette::violet(); }
QColor Theme::disabledFill() const { return Palette::disabledFill(m_dark); }
QColor Theme::disabledInk() const { return Palette::disabledInk(m_dark); }
QColor Theme::danger() const { return QColor(255, 107, 107); }

// The desktop's usual orange, a little deeper on light backgrounds.
QColor Theme::warning() const { return m_dark ? QColor(255, 159, 10) : QColor(255, 149, 0); }

bool Theme::usesSystemFont() const
{
    return PanelFont::usesSystemFont();
}

QFont Theme::panelFont(double size, int weight, double tracking) const
{
    // A number that is no known weight falls back to Regular.
    const auto w = CadroWeight::fromRaw(weight);
    QFont font = PanelFont::panelFont(size, w.value_or(CadroWeight::Regular));
    // A tracking of -0.6 is applied as -0.3 with the system font and unchanged with another.
    const double applied = PanelTextModifier::effectiveTracking(tracking, PanelFont::usesSystemFont());
    if (applied != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, applied);
    return font;
}

namespace {

// An unknown style reads as the body text rather than failing the binding.
TextStyle::Spec styleSpec(int style)
{
    // The range check relies on Badge being the first style and Display the last, with no gaps
    // between them; a style added at either end has to be reflected here.
    if (style < TextStyle::Badge || style > TextStyle::Display)
        return TextStyle::spec(TextStyle::Body);
    return TextStyle::spec(TextStyle::Value(style));
}

} // namespace

double Theme::styleSize(int style) const
{
    return styleSpec(style).size;
}

int Theme::styleWeight(int style) const
{
    return styleSpec(style).weight;
}

double Theme::styleTracking(int style) const
{
    return styleSpec(style).tracking;
}

double Theme::tracking(double tracking) const
{
    return PanelTextModifier::effectiveTracking(tracking, PanelFont::usesSystemFont());
}

double Theme::lineSpacing(double lineHeight, double size) const
{
    // NaN stands for "no line height", which a plain double cannot otherwise express.
    if (std::isnan(lineHeight))
        return 0;
    return PanelTextModifier::lineSpacing(lineHeight, size);
}

QColor Theme::faded(const QColor &color, double opacity) const
{
    return Palette::withOpacity(color, opacity);
}

QColor Theme::mix(const QColor &from, const QColor &to, double t) const
{
    return Palette::mix(from, to, t);
}

QColor Theme::brightened(const QColor &color, double delta) const
{
    return Palette::adjustBrightness(color, delta);
}

} // namespace cadro::toolkit
