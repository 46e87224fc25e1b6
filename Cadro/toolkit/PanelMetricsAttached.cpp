#include "Cadro/toolkit/PanelMetricsAttached.h"

#include "Cadro/toolkit/PanelTextModifier.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

#include <cmath>

namespace cadro::toolkit {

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

template<typename T>
void PanelMetricsAttached::setLocal(T PanelMetrics::*field, int index, const T &value)
{
    if (m_isLocal.test(size_t(index)) && m_local.*field == value)
        return;
    m_local.*field = value;
    m_isLocal.set(size_t(index));
    inherit();
}

void PanelMetricsAttached::inherit()
{
    const auto *parent = static_cast<PanelMetricsAttached *>(attachedParent());
    PanelMetrics next = parent ? parent->m_value : PanelMetrics::defaults();
    auto pick = [&](auto PanelMetrics::*field, int index) {
        if (m_isLocal.test(size_t(index)))
            next.*field = m_local.*field;
    };
    pick(&PanelMetrics::textScale, 0);
    pick(&PanelMetrics::textScaleCeiling, 1);
    pick(&PanelMetrics::controlHeight, 2);
    pick(&PanelMetrics::tabHeight, 3);
    pick(&PanelMetrics::fieldHeight, 4);
    pick(&PanelMetrics::gutter, 5);
    pick(&PanelMetrics::headerHeight, 6);
    pick(&PanelMetrics::footerHeight, 7);
    pick(&PanelMetrics::iconButtonSize, 8);
    pick(&PanelMetrics::backButtonSize, 9);
    pick(&PanelMetrics::tabPadding, 10);
    pick(&PanelMetrics::showsKeyHints, 11);
    pick(&PanelMetrics::cardPadding, 12);
    pick(&PanelMetrics::capsPageHeight, 13);
    pick(&PanelMetrics::compactTabs, 14);
    pick(&PanelMetrics::spaceScale, 15);
    if (next == m_value)
        return;
    m_value = next;
    emit metricsChanged();
    propagate();
}

void PanelMetricsAttached::setTextScale(double value)
{
    setLocal(&PanelMetrics::textScale, 0, value);
}

void PanelMetricsAttached::setTextScaleCeiling(double value)
{
    setLocal(&PanelMetrics::textScaleCeiling, 1, value);
}

void PanelMetricsAttached::setControlHeight(double value)
{
    setLocal(&PanelMetrics::controlHeight, 2, value);
}

void PanelMetricsAttached::setTabHeight(double value)
{
    setLocal(&PanelMetrics::tabHeight, 3, value);
}

void PanelMetricsAttached::setFieldHeight(double value)
{
    setLocal(&PanelMetrics::fieldHeight, 4, value);
}

void PanelMetricsAttached::setGutter(double value)
{
    setLocal(&PanelMetrics::gutter, 5, value);
}

void PanelMetricsAttached::setHeaderHeight(double value)
{
    setLocal(&PanelMetrics::headerHeight, 6, value);
}

void PanelMetricsAttached::setFooterHeight(double value)
{
    setLocal(&PanelMetrics::footerHeight, 7, value);
}

void PanelMetricsAttached::setIconButtonSize(double value)
{
    setLocal(&PanelMetrics::iconButtonSize, 8, value);
}

void PanelMetricsAttached::setBackButtonSize(const QSizeF &value)
{
    setLocal(&PanelMetrics::backButtonSize, 9, value);
}

void PanelMetricsAttached::setTabPadding(double value)
{
    setLocal(&PanelMetrics::tabPadding, 10, value);
}

void PanelMetricsAttached::setShowsKeyHints(bool value)
{
    setLocal(&PanelMetrics::showsKeyHints, 11, value);
}

void PanelMetricsAttached::setCardPadding(double value)
{
    setLocal(&PanelMetrics::cardPadding, 12, value);
}

void PanelMetricsAttached::setCapsPageHeight(bool value)
{
    setLocal(&PanelMetrics::capsPageHeight, 13, value);
}

void PanelMetricsAttached::setCompactTabs(bool value)
{
    setLocal(&PanelMetrics::compactTabs, 14, value);
}

void PanelMetricsAttached::setSpaceScale(double value)
{
    setLocal(&PanelMetrics::spaceScale, 15, value);
}

} // namespace cadro::toolkit
