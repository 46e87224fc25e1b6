/*
 * Finds an item's mark without creating one, and signals its flag only when the value really
 * changes.
 */
#include "Cadro/toolkit/HitRegion.h"

#include <QtQml/qqml.h>

namespace cadro::toolkit {

HitRegion *HitRegion::on(const QObject *item)
{
    return qobject_cast<HitRegion *>(qmlAttachedPropertiesObject<HitRegion>(item, false));
}

void HitRegion::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

} // namespace cadro::toolkit
