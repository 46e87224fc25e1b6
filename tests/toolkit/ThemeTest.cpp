/*
 * Pins down the numbers behind the toolkit's look: spring curves and shared motions, font weights
 * and sizes, panel metrics, colours and opacities, text styles, flow layout and symbol resources.
 * The tests call value functions directly and open no window. Expected values are mostly worked
 * out by hand or from a formula, and exact comparisons stand where rounding or clamping must land
 * on one value. The spring tests run one body over a table of curves, while the other tests keep
 * their cases inline.
 */
#include "Cadro/toolkit/CadroWeight.h"
#include "Cadro/toolkit/FlowArrangement.h"
#include "Cadro/toolkit/InkRole.h"
#include "Cadro/toolkit/Motion.h"
#include "Cadro/toolkit/Palette.h"
#include "Cadro/toolkit/PanelFont.h"
#include "Cadro/toolkit/PanelTextModifier.h"
#include "Cadro/toolkit/SpringCurve.h"
#include "Cadro/toolkit/SymbolTable.h"
#include "Cadro/toolkit/TextStyle.h"

#include <QFile>
#include <QFontInfo>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cadro::toolkit;

namespace {

// One curve with the range its settle time must fall in, both ends excluded, and whether it may
// pass its target on the way.
struct SpringCase {
    const char *name;
    SpringCurve curve;
    double settleLow, settleHigh; // seconds
    bool overshoots;
};

// gtest finds this by argument type and prints the name in failure messages instead of the raw
// bytes of the struct.
void PrintTo(const SpringCase &c, std::ostream *os) { *os << c.name; }

class SpringTest : public ::testing::TestWithParam<SpringCase> {};

TEST_P(SpringTest, StartsAtRestEndsOnTargetAndSettlesInTime)
{
    const SpringCase &c = GetParam();
    // The settle time is the length over which progress 0 to 1 is spread, so every easedProgress
    // call below must get the same value.
    const double settle = c.curve.settleTime();
    EXPECT_GT(settle, c.settleLow);
    EXPECT_LT(settle, c.settleHigh);

    // Exact on purpose: an animation must begin and finish on its end values, with no remainder of
    // the decaying spring.
    EXPECT_EQ(c.curve.easedProgress(0, settle), 0.0);
    EXPECT_EQ(c.curve.easedProgress(1, settle), 1.0);
    // Starting at rest: the very first moment moves far less than a linear curve would.
    EXPECT_LT(c.curve.easedProgress(0.001, settle), 0.0005);

    double peak = 0;
    double previous = 0;
    bool monotonic = true;
    // Samples 0.001 to 0.999 and leaves out 1, where the result is set to exactly 1 and would hide
    // how near the curve itself has come.
    for (int i = 1; i < 1000; ++i) {
        const double v = c.curve.easedProgress(i / 1000.0, settle);
        peak = std::max(peak, v);
        // The small slack keeps rounding noise in the flat tail from counting as a step back.
        monotonic = monotonic && v >= previous - 1e-12;
        previous = v;
    }
    // About the tolerance away at the end, so the jump to exactly 1 is invisible.
    EXPECT_NEAR(previous, 1.0, 2 * SpringCurve::settleTolerance);
    // Only a peak above the target by more than the tolerance counts as overshoot, so the tail's
    // remaining error cannot pass for one.
    EXPECT_EQ(peak > 1.0 + SpringCurve::settleTolerance, c.overshoots);
    EXPECT_EQ(monotonic, !c.overshoots);
}

// The second number of each curve is the damping fraction: from 1 upwards the spring never passes
// its target, below 1 it does. At 0.85 the overshoot is only about 0.6 %, still enough to be told
// from the tolerance. The names become part of the test names, so they must be plain letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(ThemeSprings, SpringTest,
    ::testing::Values(
        SpringCase{"page", {0.32, 1.0}, 0.40, 0.55, false},
        SpringCase{"quick", {0.2, 0.85}, 0.18, 0.32, true},
        SpringCase{"press", {0.22, 0.7}, 0.25, 0.40, true},
        SpringCase{"gentle", {0.45, 0.85}, 0.45, 0.70, true},
        SpringCase{"overdamped", {0.3, 1.5}, 0.3, 1.5, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SpringTest, UnderdampedOvershootMatchesTheDampingFraction)
{
    // Peak overshoot of a spring released from rest is exp(-pi z / sqrt(1 - z^2)).
    const SpringCurve press{0.22, 0.7};
    double peak = 0;
    // Steps of 0.1 ms put a sample close enough to the peak for the 1e-3 allowed below.
    for (double t = 0; t < 1; t += 1e-4)
        peak = std::max(peak, press.displacement(t));
    // For a damping fraction of 0.7 the formula gives about 0.046, a peak near 1.046.
    EXPECT_NEAR(peak - 1, std::exp(-M_PI * 0.7 / std::sqrt(1 - 0.49)), 1e-3);
}

TEST(MotionTest, SharedMotionsCarryTheirSettleTimeAndCurve)
{
    // The same numbers as the "quick" row above; the shared motion has to be built from them too.
    const SpringCurve quick{0.2, 0.85};
    // The settle time is in seconds and the duration in whole milliseconds, so the expectation
    // rounds it the same way.
    EXPECT_EQ(Motion::quickSpring()->duration(), int(std::lround(quick.settleTime() * 1000)));
    EXPECT_EQ(Motion::quickSpring()->easing().type(), QEasingCurve::Custom);
    EXPECT_NEAR(Motion::quickSpring()->easing().valueForProgress(0.5),
                quick.easedProgress(0.5, quick.settleTime()), 1e-12);
    EXPECT_EQ(Motion::quickSpring(), Motion::quickSpring()); // built once, shared
    EXPECT_EQ(Motion::hoverFade()->duration(), 120);
    // Ease-out: ahead of linear in the middle, exactly on the ends.
    EXPECT_GT(Motion::hoverFade()->easing().valueForProgress(0.5), 0.6);
    EXPECT_NEAR(Motion::hoverFade()->easing().valueForProgress(1.0), 1.0, 1e-9);
}

// Matching is exact, not to the nearest: 400.5 must not be cut down to Regular, and 800 and 850
// have no name although they lie between Bold and Black. NaN compares unequal to everything and so
// must end as no weight.
TEST(CadroWeightTest, OnlyTheFiveAxisValuesNameAWeight)
{
    const struct {
        double raw;
        std::optional<CadroWeight::Value> weight;
    } cases[] = {
        {400, CadroWeight::Regular}, {500, CadroWeight::Medium}, {600, CadroWeight::Semibold},
        {700, CadroWeight::Bold}, {900, CadroWeight::Black}, {800, std::nullopt},
        {850, std::nullopt}, {0, std::nullopt}, {400.5, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CadroWeight::fromRaw(c.raw), c.weight) << c.raw;
        // Each named weight must also convert back to the number it came from.
        if (c.weight) {
            EXPECT_EQ(CadroWeight::rawValue(*c.weight), c.raw);
        }
    }
}

// The switch is matched as a whole argument with its case: another spelling or an added "=1"
// leaves the system font in use. Its place among other arguments does not matter.
TEST(PanelFontTest, InterOnlyWithTheExactArgument)
{
    EXPECT_TRUE(PanelFont::argumentsUseSystemFont({"cadro"}));
    EXPECT_TRUE(PanelFont::argumentsUseSystemFont({"cadro", "-cadrointerfont"}));
    EXPECT_TRUE(PanelFont::argumentsUseSystemFont({"cadro", "-CadroInterFont=1"}));
    EXPECT_FALSE(PanelFont::argumentsUseSystemFont({"cadro", "-x", "-CadroInterFont", "-y"}));
}

TEST(PanelFontTest, InterKeepsHalfPointSizesAndWeights)
{
    const QFont font = PanelFont::font(12.5, CadroWeight::Semibold, false, 96);
    EXPECT_EQ(font.family(), "Inter");
    // Pixels become points by 72 / dpi: 12.5 px at 96 dpi is 9.375 pt. Rounding to whole points
    // would lose the half sizes.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 12.5 * 72 / 96);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    // The face really is there (fonts-inter), not a fallback.
    EXPECT_EQ(QFontInfo(font).family(), "Inter");

    EXPECT_EQ(PanelFont::font(13, CadroWeight::Black, true, 96).weight(), QFont::Black);
    // A higher dpi gives fewer points for the same pixels: 13.5 px at 120 dpi is 8.1 pt.
    EXPECT_DOUBLE_EQ(PanelFont::pointSizeForPixels(13.5, 120), 13.5 * 72 / 120);
    EXPECT_DOUBLE_EQ(PanelFont::pointSizeForPixels(12, 0), 9.0); // no screen: 96 dpi
}

TEST(PanelTextModifierTest, SizesScaleOnHalfPointsUpToTheCeiling)
{
    PanelMetrics metrics;
    // Default metrics leave a size as it is, half points included.
    EXPECT_EQ(PanelTextModifier::effectiveSize(12.5, metrics), 12.5);
    metrics.textScale = 1.1;
    // Scaled sizes round to the nearest half point: 13 gives 14.3 and then 14.5, 14 gives 15.4 and
    // then 15.5, 11 gives 12.1 and then 12. At 15 the ceiling holds the size where it is, so a
    // scaled 14 ends up larger than a scaled 15.
    const struct {
        double size, expected;
    } scaled[] = {{13, 14.5}, {14, 15.5}, {15, 15}, {11, 12}};
    for (const auto &c : scaled)
        EXPECT_EQ(PanelTextModifier::effectiveSize(c.size, metrics), c.expected) << c.size;
    metrics.textScale = 0.9;
    // Shrinking rounds on the same grid: 9.9 becomes 10.
    EXPECT_EQ(PanelTextModifier::effectiveSize(11, metrics), 10.0);
}

// Line spacing is what must be added between lines, so a multiple that asks for no more than the
// font's own line gives 0 and never a negative gap. Both positive rows fit (multiple - 1.21) *
// size: 0.19 * 12 = 2.28 and 0.09 * 10 = 0.9.
TEST(PanelTextModifierTest, LineSpacingAndTracking)
{
    EXPECT_EQ(PanelTextModifier::lineSpacing(std::nullopt, 12), 0.0);
    EXPECT_EQ(PanelTextModifier::lineSpacing(1.2, 12), 0.0);
    EXPECT_EQ(PanelTextModifier::lineSpacing(1.18, 30), 0.0);
    EXPECT_NEAR(PanelTextModifier::lineSpacing(1.4, 12), 2.28, 1e-9);
    EXPECT_NEAR(PanelTextModifier::lineSpacing(1.3, 10), 0.9, 1e-9);
    // The flag halves the tracking and keeps its sign, so tightened text stays tightened.
    EXPECT_EQ(PanelTextModifier::effectiveTracking(0.6, true), 0.3);
    EXPECT_EQ(PanelTextModifier::effectiveTracking(0.6, false), 0.6);
    EXPECT_EQ(PanelTextModifier::effectiveTracking(-0.3, true), -0.15);
}

TEST(PanelMetricsTest, DefaultsAndEquality)
{
    const PanelMetrics d = PanelMetrics::defaults();
    EXPECT_EQ(d.controlHeight, 30);
    EXPECT_EQ(d.backButtonSize, QSizeF(30, 26));
    EXPECT_TRUE(d.capsPageHeight);
    EXPECT_FALSE(d.compactTabs);
    PanelMetrics other = d;
    EXPECT_EQ(other, d);
    // Changing a single flag must be enough to make two metrics differ.
    other.compactTabs = true;
    EXPECT_NE(other, d);
}

TEST(PaletteTest, AppearanceColoursAndDerivedOpacities)
{
    EXPECT_EQ(Palette::ink(false), QColor(0, 0, 0));
    EXPECT_EQ(Palette::ink(true), QColor(255, 255, 255));
    EXPECT_EQ(Palette::paper(false), QColor(255, 255, 255));
    EXPECT_EQ(Palette::paper(true), QColor(0, 0, 0));
    EXPECT_EQ(Palette::positive(false), QColor(0, 163, 107));
    EXPECT_EQ(Palette::positive(true), QColor(0, 255, 162));
    EXPECT_EQ(Palette::accent(), QColor(255, 0, 212));
    EXPECT_EQ(Palette::violet(), QColor(138, 43, 226));

    const QColor disabledInkDark = Palette::disabledInk(true);
    // rgb() leaves the alpha out, so colour and opacity are checked apart.
    EXPECT_EQ(disabledInkDark.rgb(), QColor(255, 255, 255).rgb());
    // QColor stores channels as integers, so an opacity comes back only nearly equal.
    EXPECT_NEAR(disabledInkDark.alphaF(), 0.64, 1e-3);
    EXPECT_EQ(Palette::disabledFill(false).rgb(), QColor(0, 0, 0).rgb());
    EXPECT_NEAR(Palette::disabledFill(false).alphaF(), 0.07, 1e-3);
}

TEST(PaletteTest, OpacityMultipliesAndBrightnessShiftsChannels)
{
    // A second opacity applies on top of the first, 0.5 * 0.5 = 0.25, rather than replacing it.
    EXPECT_NEAR(Palette::withOpacity(Palette::withOpacity(Palette::accent(), 0.5), 0.5).alphaF(), 0.25, 1e-3);
    // Factors outside 0 to 1 are clamped to fully opaque or fully clear.
    EXPECT_EQ(Palette::withOpacity(Palette::accent(), 2).alphaF(), 1.0f);
    EXPECT_EQ(Palette::withOpacity(Palette::accent(), -1).alphaF(), 0.0f);

    // The shift is added to each channel: red goes from 1 to 0.96 and blue from about 0.831 to
    // 0.791.
    const QColor pressed = Palette::adjustBrightness(QColor(255, 0, 212), -0.04);
    EXPECT_NEAR(pressed.redF(), 0.96, 1e-3);
    EXPECT_EQ(pressed.greenF(), 0.0f); // clamped, not negative
    EXPECT_NEAR(pressed.blueF(), 212 / 255.0 - 0.04, 1e-3);
    // Brightness must leave the alpha alone, and white is already at the top, so its channels stay
    // at 1.
    const QColor halfWhite = Palette::withOpacity(Qt::white, 0.5);
    EXPECT_NEAR(Palette::adjustBrightness(halfWhite, 0.5).alphaF(), 0.5, 1e-3);
    EXPECT_EQ(Palette::adjustBrightness(halfWhite, 0.5).redF(), 1.0f);
}

// The ink levels stay distinguishable: each text level lighter than the one above it and
// darker than any surface or line, each fill lighter than the next, in both appearances.
TEST(PaletteTest, InkRolesStayInTheirOrderInBothAppearances)
{
    using namespace InkRole;
    // Each list runs from strongest to faintest. Fill ends both, which ties text and lines to the
    // same faintest level as the surfaces.
    const QList<QList<Value>> ladders{
        {SecondaryInk, TertiaryInk, QuaternaryInk, FaintInk, Outline, Separator, Fill},
        {SelectedFill, HoverFill, Fill},
    };
    for (bool dark : {false, true}) {
        for (const QList<Value> &ladder : ladders) {
            // Starts at full opacity, so even the first role of a ladder must be partly
            // transparent.
            double above = 1;
            for (Value role : ladder) {
                const QColor colour = Palette::ink(role, dark);
                // Roles differ from the plain ink in opacity alone.
                EXPECT_EQ(colour.rgb(), Palette::ink(dark).rgb()) << role;
                EXPECT_LT(colour.alphaF(), above) << role << (dark ? " dark" : " light");
                EXPECT_GT(colour.alphaF(), 0) << role;
                above = colour.alphaF();
            }
        }
    }
    EXPECT_EQ(Palette::accent(AccentRole::AccentFill).rgb(), Palette::accent().rgb());
    EXPECT_LT(Palette::accent(AccentRole::AccentFill).alphaF(), Palette::accent(AccentRole::AccentOutline).alphaF());
}

// Text styles grow with their order, land on half points (the text style's own grid) and
// keep the tracking only for the spaced capitals.
TEST(TextStyleTest, SizesGrowOnHalfPointsAndOnlyCapitalsAreTracked)
{
    double previous = 0;
    // Relies on the styles being consecutive numbers from Badge to Display; a style outside that
    // range would not be checked.
    for (int raw = TextStyle::Badge; raw <= TextStyle::Display; ++raw) {
        const auto style = TextStyle::Value(raw);
        const TextStyle::Spec spec = TextStyle::spec(style);
        // Neighbouring styles may share a size, but none may be smaller than the one before.
        EXPECT_GE(spec.size, previous) << raw;
        // A size is on the half-point grid when its double is a whole number.
        EXPECT_EQ(std::round(spec.size * 2), spec.size * 2) << raw;
        EXPECT_TRUE(CadroWeight::fromRaw(spec.weight).has_value()) << raw;
        const bool capitals = style == TextStyle::Badge || style == TextStyle::Heading;
        EXPECT_EQ(spec.tracking > 0, capitals) << raw;
        previous = spec.size;
    }
    EXPECT_EQ(TextStyle::spec(TextStyle::Body).size, 13);
    EXPECT_EQ(TextStyle::spec(TextStyle::Body).weight, CadroWeight::Regular);
}

TEST(FlowArrangementTest, WrapsWhenTheNextChildWouldPassTheWidth)
{
    const QList<QSizeF> three(3, QSizeF(50, 30));
    // Two children take 50 + 6 + 50 = 106 of the 120. A third would need 162, so it starts a new
    // row at 30 + 6 = 36, and the total height is 66.
    const FlowArrangement a = FlowArrangement::arrange(three, 120, 6);
    EXPECT_EQ(a.offsets, (QList<QPointF>{{0, 0}, {56, 0}, {0, 36}}));
    EXPECT_EQ(a.width, 106);
    EXPECT_EQ(a.height, 66);

    // Exactly filling the row stays; one point more wraps.
    EXPECT_EQ(FlowArrangement::arrange(three, 106, 6).offsets[1], QPointF(56, 0));
    EXPECT_EQ(FlowArrangement::arrange(three, 105, 6).offsets[1], QPointF(0, 36));
}

TEST(FlowArrangementTest, EdgeCases)
{
    const double unbounded = std::numeric_limits<double>::infinity();
    // A child wider than the limit keeps its size at the start of the row, and the reported width
    // grows to 200 instead of stopping at 120.
    const FlowArrangement wide = FlowArrangement::arrange({QSizeF(200, 20)}, 120, 6);
    EXPECT_EQ(wide.offsets, QList<QPointF>{QPointF(0, 0)});
    EXPECT_EQ(wide.width, 200);

    // With no limit nothing wraps; the row's height is that of its tallest child.
    const FlowArrangement oneRow = FlowArrangement::arrange({{50, 30}, {40, 10}, {30, 20}}, unbounded, 8);
    EXPECT_EQ(oneRow.width, 50 + 8 + 40 + 8 + 30);
    EXPECT_EQ(oneRow.height, 30);

    // Mixed heights: top-aligned, the next row below the tallest.
    const FlowArrangement mixed = FlowArrangement::arrange({{50, 10}, {50, 40}, {50, 10}}, 110, 5);
    EXPECT_EQ(mixed.offsets[2], QPointF(0, 45));
    EXPECT_EQ(mixed.height, 55);

    // No children means no row and no stray spacing in the size.
    const FlowArrangement none = FlowArrangement::arrange({}, 100, 6);
    EXPECT_TRUE(none.offsets.isEmpty());
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

TEST(SymbolTableTest, EveryNamedSymbolShips)
{
    const char *names[] = {"house", "house.fill", "clock.arrow.circlepath", "bubble.left.and.bubble.right",
                           "bubble.left.and.bubble.right.fill", "slider.horizontal.3", "gearshape",
                           "gearshape.fill", "arrow.left", "xmark", "checkmark", "stop.fill", "play.fill",
                           "exclamationmark.triangle.fill", "mic.slash.fill"};
    // Checks both halves: the name must map to a path, and a resource must really exist at that
    // path. The assertion stops the test before an empty path is looked up.
    for (const char *name : names) {
        const QString path = SymbolTable::resourceFor(QString::fromLatin1(name));
        ASSERT_FALSE(path.isEmpty()) << name;
        EXPECT_TRUE(QFile::exists(path)) << name;
    }
    // An unknown name gives an empty path, which callers can test for.
    EXPECT_TRUE(SymbolTable::resourceFor("no.such.symbol").isEmpty());
}

} // namespace

namespace {

// An overshooting spring yields progress above 1, and a return can go below 0. The mix is held at
// its end colours there, because running on would push channels and alpha past the intended look.
TEST(PaletteTest, MixStaysBetweenItsEndsWhenASpringOvershoots)
{
    const QColor from = Palette::withOpacity(Qt::black, 0.08);
    const QColor to = Palette::accent();
    EXPECT_EQ(Palette::mix(from, to, 0).rgba(), from.rgba());
    EXPECT_EQ(Palette::mix(from, to, 1).rgba(), to.rgba());
    EXPECT_EQ(Palette::mix(from, to, 1.05).rgba(), to.rgba());
    EXPECT_EQ(Palette::mix(from, to, -0.1).rgba(), from.rgba());
    const QColor half = Palette::mix(from, to, 0.5);
    // Channels are averaged without weighting by alpha: red is (0 + 1) / 2 = 0.5 and alpha (0.08 +
    // 1) / 2 = 0.54.
    EXPECT_NEAR(half.redF(), 0.5, 1e-3);
    EXPECT_NEAR(half.alphaF(), 0.54, 1e-3);
}

} // namespace
