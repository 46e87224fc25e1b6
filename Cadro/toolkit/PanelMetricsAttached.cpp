#include "Cadro/toolkit/PanelMetricsAttached.h"

#include "Cadro/toolkit/PanelTextModifier.h"

#include <QJSEngine>
#include <QVarLengthArray>
#include <QtQml/qqml.h>

#include <cmath>
#include <tuple>
#include <utility>

namespace cadro::toolkit {

namespace {

// A measure that QML may set on an item: its field, and the signal that tells it changed.
template<typename T>
struct Settable {
    T PanelMetrics::*field;
    void (PanelMetricsAttached::*changed)();
};

// Every settable measure, in the order of the bits of `m_isLocal`. Fields that change
// together share a signal.
const auto settables = std::make_tuple(
    Settable<double>{&PanelMetrics::textScale, &PanelMetricsAttached::textScaleChanged},
    Settable<double>{&PanelMetrics::textScaleCeiling, &PanelMetricsAttached::textScaleChanged},
    Settable<double>{&PanelMetrics::controlHeight, &PanelMetricsAttached::controlHeightChanged},
    Settable<double>{&PanelMetrics::tabHeight, &PanelMetricsAttached::tabHeightChanged},
    Settable<double>{&PanelMetrics::fieldHeight, &PanelMetricsAttached::fieldHeightChanged},
    Settable<double>{&PanelMetrics::gutter, &PanelMetricsAttached::gutterChanged},
    Settable<double>{&PanelMetrics::footerHeight, &PanelMetricsAttached::footerHeightChanged},
    Settable<QSizeF>{&PanelMetrics::backButtonSize, &PanelMetricsAttached::backButtonSizeChanged},
    Settable<double>{&PanelMetrics::tabPadding, &PanelMetricsAttached::tabPaddingChanged},
    Settable<bool>{&PanelMetrics::showsKeyHints, &PanelMetricsAttached::showsKeyHintsChanged},
    Settable<double>{&PanelMetrics::cardPadding, &PanelMetricsAttached::cardPaddingChanged},
    Settable<bool>{&PanelMetrics::capsPageHeight, &PanelMetricsAttached::capsPageHeightChanged},
    Settable<bool>{&PanelMetrics::compactTabs, &PanelMetricsAttached::compactTabsChanged},
    Settable<double>{&PanelMetrics::spaceScale, &PanelMetricsAttached::spaceScaleChanged});

static_assert(std::tuple_size_v<decltype(settables)> == PanelMetricsAttached::settableCount);

// Calls `visit(settable, index)` for each settable measure.
template<typename Visit>
void forEachSettable(Visit &&visit)
{
    [&]<std::size_t... Index>(std::index_sequence<Index...>) {
        (visit(std::get<Index>(settables), Index), ...);
    }(std::make_index_sequence<std::tuple_size_v<decltype(settables)>>());
}

} // namespace

PanelMetricsAttached::PanelMetricsAttached(QObject *attachee)
    : InheritedAttached(attachee)
{
    initialize();
}

PanelMetricsAttached *PanelMetricsAttached::qmlAttachedProperties(QObject *object)
{
    return new PanelMetricsAttached(object);
}

InheritedAttached *PanelMetricsAttached::attachedOn(QObject *object) const
{
    return qobject_cast<PanelMetricsAttached *>(qmlAttachedPropertiesObject<PanelMetricsAttached>(object, false));
}

double PanelMetricsAttached::textSizeOf(double size) const
{
    return PanelTextModifier::effectiveSize(size, m_value);
}

double PanelMetricsAttached::scaledOf(double points) const
{
    return std::round(points * m_value.spaceScale);
}

QJSValue PanelMetricsAttached::method(const char *name) const
{
    // The attached object is reached from QML, so it has an engine by the time a binding
    // reads one of these; its item has one in any case.
    QJSEngine *engine = qjsEngine(this);
    if (!engine)
        engine = qjsEngine(parent());
    if (!engine)
        return {};
    // A method read from the wrapper stays bound to this object when called on its own.
    // The object has a parent (its item), so the wrapper never takes ownership of it.
    return engine->newQObject(const_cast<PanelMetricsAttached *>(this)).property(QLatin1String(name));
}

template<std::size_t Index, typename T>
void PanelMetricsAttached::setLocal(const T &value)
{
    const auto field = std::get<Index>(settables).field;
    if (m_isLocal.test(Index) && (*m_local).*field == value)
        return;
    if (!m_local)
        m_local = std::make_unique<PanelMetrics>();
    (*m_local).*field = value;
    m_isLocal.set(Index);
    inherit();
}

void PanelMetricsAttached::inherit()
{
    const auto *parent = static_cast<PanelMetricsAttached *>(attachedParent());
    PanelMetrics next = parent ? parent->m_value : PanelMetrics::defaults();
    forEachSettable([&](const auto &settable, std::size_t index) {
        if (m_isLocal.test(index))
            next.*settable.field = (*m_local).*settable.field;
    });
    if (next == m_value)
        return;
    const PanelMetrics previous = std::exchange(m_value, next);
    // A group's signal goes out once however many of its fields changed, and after every
    // field has its new value, so a binding that reads two of them sees both.
    QVarLengthArray<void (PanelMetricsAttached::*)(), settableCount> changed;
    forEachSettable([&](const auto &settable, std::size_t) {
        if (!(previous.*settable.field == m_value.*settable.field) && !changed.contains(settable.changed))
            changed.append(settable.changed);
    });
    for (const auto signal : std::as_const(changed))
        (this->*signal)();
    propagate();
}

void PanelMetricsAttached::setTextScale(double value)
{
    setLocal<0>(value);
}

void PanelMetricsAttached::setTextScaleCeiling(double value)
{
    setLocal<1>(value);
}

void PanelMetricsAttached::setControlHeight(double value)
{
    setLocal<2>(value);
}

void PanelMetricsAttached::setTabHeight(double value)
{
    setLocal<3>(value);
}

void PanelMetricsAttached::setFieldHeight(double value)
{
    setLocal<4>(value);
}

void PanelMetricsAttached::setGutter(double value)
{
    setLocal<5>(value);
}

void PanelMetricsAttached::setFooterHeight(double value)
{
    setLocal<6>(value);
}

void PanelMetricsAttached::setBackButtonSize(const QSizeF &value)
{
    setLocal<7>(value);
}

void PanelMetricsAttached::setTabPadding(double value)
{
    setLocal<8>(value);
}

void PanelMetricsAttached::setShowsKeyHints(bool value)
{
    setLocal<9>(value);
}

void PanelMetricsAttached::setCardPadding(double value)
{
    setLocal<10>(value);
}

void PanelMetricsAttached::setCapsPageHeight(bool value)
{
    setLocal<11>(value);
}

void PanelMetricsAttached::setCompactTabs(bool value)
{
    setLocal<12>(value);
}

void PanelMetricsAttached::setSpaceScale(double value)
{
    setLocal<13>(value);
}

} // namespace cadro::toolkit
