#pragma once

#include "Cadro/toolkit/InheritedAttached.h"
#include "Cadro/toolkit/Motion.h"
#include "Cadro/toolkit/Palette.h"

#include <QColor>
#include <QFont>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::toolkit {

// The palette, springs and font of the panels, read from any item as `Theme.ink`,
// `Theme.quickSpring`, `Theme.panelFont(13, CadroWeight.Semibold)`.
//
// Light and dark are chosen per window: `Theme.dark` set on a Window (or on any item)
// applies to everything below it, and the appearance-dependent colours follow. A window
// that sets nothing takes the desktop palette's choice.
class Theme : public InheritedAttached {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Theme is only available as attached properties")
    QML_ATTACHED(Theme)

    Q_PROPERTY(bool dark READ dark WRITE setDark RESET resetDark NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor ink READ ink NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor paper READ paper NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor positive READ positive NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor accent READ accent CONSTANT FINAL)
    Q_PROPERTY(QColor violet READ violet CONSTANT FINAL)
    Q_PROPERTY(QColor disabledFill READ disabledFill NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor disabledInk READ disabledInk NOTIFY darkChanged FINAL)
    // The ink levels and accent tints (InkRole, AccentRole): what views draw text, icons,
    // surfaces and lines with below the full ink.
    Q_PROPERTY(QColor secondaryInk READ secondaryInk NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor tertiaryInk READ tertiaryInk NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor quaternaryInk READ quaternaryInk NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor faintInk READ faintInk NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor fill READ fill NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor hoverFill READ hoverFill NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor selectedFill READ selectedFill NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor separator READ separator NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor outline READ outline NOTIFY darkChanged FINAL)
    Q_PROPERTY(QColor accentFill READ accentFill CONSTANT FINAL)
    Q_PROPERTY(QColor accentOutline READ accentOutline CONSTANT FINAL)
    Q_PROPERTY(QColor selection READ selection CONSTANT FINAL)
    // The dark bar and card as the illustrations draw them whatever the appearance, the
    // red dot of a call being recorded, and the white knob of a small slider.
    Q_PROPERTY(QColor barSurface READ barSurface CONSTANT FINAL)
    Q_PROPERTY(QColor cardSurface READ cardSurface CONSTANT FINAL)
    Q_PROPERTY(QColor recording READ recording CONSTANT FINAL)
    Q_PROPERTY(QColor knob READ knob CONSTANT FINAL)
    // Not part of the palette: destructive actions and warnings only.
    Q_PROPERTY(QColor danger READ danger CONSTANT FINAL)
    Q_PROPERTY(QColor warning READ warning NOTIFY darkChanged FINAL)

    Q_PROPERTY(cadro::toolkit::Motion *pageSpring READ pageSpring CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *quickSpring READ quickSpring CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *pressSpring READ pressSpring CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *gentleSpring READ gentleSpring CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *appearSpring READ appearSpring CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *cardSpring READ cardSpring CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *growSpring READ growSpring CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *countSpring READ countSpring CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *tickSpring READ tickSpring CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *leave READ leave CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *draw READ draw CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *dissolve READ dissolve CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *hoverFade READ hoverFade CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *fade READ fade CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *breathe READ breathe CONSTANT FINAL)
    Q_PROPERTY(cadro::toolkit::Motion *swell READ swell CONSTANT FINAL)

    // How strongly a colour is laid down, for faded(): named by what the faded colour is for.
    Q_PROPERTY(double clearOpacity READ clearOpacity CONSTANT FINAL)
    Q_PROPERTY(double washOpacity READ washOpacity CONSTANT FINAL)
    Q_PROPERTY(double haloOpacity READ haloOpacity CONSTANT FINAL)
    Q_PROPERTY(double noticeOpacity READ noticeOpacity CONSTANT FINAL)
    Q_PROPERTY(double tintOpacity READ tintOpacity CONSTANT FINAL)
    Q_PROPERTY(double edgeOpacity READ edgeOpacity CONSTANT FINAL)
    Q_PROPERTY(double hoverTintOpacity READ hoverTintOpacity CONSTANT FINAL)
    Q_PROPERTY(double glowOpacity READ glowOpacity CONSTANT FINAL)
    Q_PROPERTY(double areaOpacity READ areaOpacity CONSTANT FINAL)
    Q_PROPERTY(double chartOpacity READ chartOpacity CONSTANT FINAL)
    Q_PROPERTY(double outlineOpacity READ outlineOpacity CONSTANT FINAL)
    Q_PROPERTY(double dimmedOpacity READ dimmedOpacity CONSTANT FINAL)
    Q_PROPERTY(double strongOpacity READ strongOpacity CONSTANT FINAL)
    Q_PROPERTY(bool usesSystemFont READ usesSystemFont CONSTANT FINAL)
    // Whether views keep still: entrances only fade and illustrations hold their end state.
    // Linux desktops share no setting for it, so it is off unless an item (or a window)
    // sets it for itself and what lies below it, as `dark` is set.
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion RESET resetReduceMotion NOTIFY reduceMotionChanged FINAL)

public:
    explicit Theme(QObject *attachee);

    static Theme *qmlAttachedProperties(QObject *object);

    bool dark() const { return m_dark; }
    void setDark(bool dark);
    void resetDark();

    QColor ink() const;
    QColor paper() const;
    QColor positive() const;
    QColor accent() const;
    QColor violet() const;
    QColor disabledFill() const;
    QColor disabledInk() const;
    QColor secondaryInk() const { return Palette::ink(InkRole::SecondaryInk, m_dark); }
    QColor tertiaryInk() const { return Palette::ink(InkRole::TertiaryInk, m_dark); }
    QColor quaternaryInk() const { return Palette::ink(InkRole::QuaternaryInk, m_dark); }
    QColor faintInk() const { return Palette::ink(InkRole::FaintInk, m_dark); }
    QColor fill() const { return Palette::ink(InkRole::Fill, m_dark); }
    QColor hoverFill() const { return Palette::ink(InkRole::HoverFill, m_dark); }
    QColor selectedFill() const { return Palette::ink(InkRole::SelectedFill, m_dark); }
    QColor separator() const { return Palette::ink(InkRole::Separator, m_dark); }
    QColor outline() const { return Palette::ink(InkRole::Outline, m_dark); }
    QColor accentFill() const { return Palette::accent(AccentRole::AccentFill); }
    QColor accentOutline() const { return Palette::accent(AccentRole::AccentOutline); }
    QColor selection() const { return Palette::accent(AccentRole::Selection); }
    QColor barSurface() const { return QColor(22, 22, 24); }
    QColor cardSurface() const { return QColor(20, 20, 22); }
    QColor recording() const { return QColor(255, 77, 106); }
    QColor knob() const { return QColor(255, 255, 255); }
    QColor danger() const;
    QColor warning() const;

    Motion *pageSpring() const { return Motion::pageSpring(); }
    Motion *quickSpring() const { return Motion::quickSpring(); }
    Motion *pressSpring() const { return Motion::pressSpring(); }
    Motion *gentleSpring() const { return Motion::gentleSpring(); }
    Motion *appearSpring() const { return Motion::appearSpring(); }
    Motion *cardSpring() const { return Motion::cardSpring(); }
    Motion *growSpring() const { return Motion::growSpring(); }
    Motion *countSpring() const { return Motion::countSpring(); }
    Motion *tickSpring() const { return Motion::tickSpring(); }
    Motion *leave() const { return Motion::leave(); }
    Motion *draw() const { return Motion::draw(); }
    Motion *dissolve() const { return Motion::dissolve(); }
    Motion *hoverFade() const { return Motion::hoverFade(); }
    Motion *fade() const { return Motion::fade(); }
    Motion *breathe() const { return Motion::breathe(); }
    Motion *swell() const { return Motion::swell(); }

    // A gradient's transparent end, in the gradient's own colour.
    static double clearOpacity() { return 0; }
    // A colour washed over a large area.
    static double washOpacity() { return 0.05; }
    // The rings of a halo, stacked so they deepen toward the middle.
    static double haloOpacity() { return 0.07; }
    // The fill of a notice or a prompt.
    static double noticeOpacity() { return 0.1; }
    // A badge's tinted ground; a glow's brightest point.
    static double tintOpacity() { return 0.14; }
    // The outline of a washed area.
    static double edgeOpacity() { return 0.15; }
    // A prompt's fill under the pointer.
    static double hoverTintOpacity() { return 0.16; }
    // The soft glow under a chart's line.
    static double glowOpacity() { return 0.18; }
    // The top of the area under a chart's line.
    static double areaOpacity() { return 0.28; }
    // The top of a large chart's area.
    static double chartOpacity() { return 0.32; }
    // A tinted outline.
    static double outlineOpacity() { return 0.35; }
    // An item shown dimmed: a row that waits its turn, a placeholder at the low point of
    // its breathing.
    static double dimmedOpacity() { return 0.55; }
    // A colour nearly solid: the far side of a drawn orb.
    static double strongOpacity() { return 0.85; }

    bool usesSystemFont() const;

    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    void resetReduceMotion();

    // The panel font at `size` (logical pixels, half points kept), a CadroWeight and the
    // text style's tracking (halved on the system font).
    Q_INVOKABLE QFont panelFont(double size, int weight, double tracking = 0) const;
    // The size, weight and tracking of a TextStyle (PanelText's defaults for its style).
    Q_INVOKABLE double styleSize(int style) const;
    Q_INVOKABLE int styleWeight(int style) const;
    Q_INVOKABLE double styleTracking(int style) const;
    // Tracking as the text style applies it to the current font.
    Q_INVOKABLE double tracking(double tracking) const;
    // Extra line spacing of a line height (a multiple of the size; NaN for none).
    Q_INVOKABLE double lineSpacing(double lineHeight, double size) const;
    // `color` with its opacity multiplied by `opacity`.
    Q_INVOKABLE QColor faded(const QColor &color, double opacity) const;
    // From `from` towards `to` by `t` (clamped to 0..1).
    Q_INVOKABLE QColor mix(const QColor &from, const QColor &to, double t) const;
    // `color` with `delta` added to red, green and blue: pressed controls darken by 0.04.
    Q_INVOKABLE QColor brightened(const QColor &color, double delta) const;

signals:
    void darkChanged();
    void reduceMotionChanged();

protected:
    InheritedAttached *attachedOn(QObject *object) const override;
    void inherit() override;

private:
    std::optional<bool> m_local;
    bool m_dark = false;
    std::optional<bool> m_localReduceMotion;
    bool m_reduceMotion = false;
};

} // namespace cadro::toolkit
