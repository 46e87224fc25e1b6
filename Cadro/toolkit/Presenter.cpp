#include "Cadro/toolkit/Presenter.h"

#include <QMetaProperty>

namespace cadro::toolkit {
namespace {

bool isDerived(const QMetaProperty &property)
{
    return property.isReadable() && !property.isWritable() && !property.isConstant() && property.hasNotifySignal();
}

} // namespace

bool Presenter::setSource(QObject *source)
{
    if (source == m_source)
        return false;
    if (m_values.isEmpty())
        m_values = readValues();
    m_followed.clear();
    m_source = source;
    if (source)
        followSource(*source);
    rederive();
    return true;
}

void Presenter::rederive()
{
    update();
    if (m_values.isEmpty())
        m_values = readValues();
    const QMetaObject *meta = metaObject();
    const QList<QVariant> values = readValues();
    for (int index = 0; index < values.size(); ++index) {
        if (values[index].metaType() == m_values[index].metaType() && values[index] == m_values[index])
            continue;
        m_values[index] = values[index];
        const QMetaProperty property = meta->property(index);
        if (isDerived(property))
            property.notifySignal().invoke(this, Qt::DirectConnection);
    }
}

QList<QVariant> Presenter::readValues() const
{
    // Every property by index (the invalid QVariant stands in for those not derived), so
    // that an index into the list is the property's own.
    const QMetaObject *meta = metaObject();
    QList<QVariant> values(meta->propertyCount());
    for (int index = 0; index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        if (!isDerived(property))
            continue;
        // A value that cannot be compared would notify on every input.
        Q_ASSERT_X(property.metaType().isEqualityComparable(), property.name(), "derived values need an operator==");
        values[index] = property.read(this);
    }
    return values;
}

} // namespace cadro::toolkit
