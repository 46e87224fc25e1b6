/*
 * Tests three environment variables for presence and stops at the first one that is set.
 */
#include "Cadro/platform/RendererChoice.h"

#include <QtGlobal>

namespace cadro::platform {

bool environmentChoosesRenderer()
{
    for (const char *name : {"QT_QUICK_BACKEND", "QMLSCENE_DEVICE", "QSG_RHI_BACKEND"})
        if (qEnvironmentVariableIsSet(name))
            return true;
    return false;
}

} // namespace cadro::platform
