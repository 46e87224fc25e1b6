#pragma once

namespace cadro::platform {

// True when the environment names a scene graph renderer, so that the application leaves
// the choice to Qt: QT_QUICK_BACKEND, QMLSCENE_DEVICE or QSG_RHI_BACKEND is present,
// whatever its value. Qt reads an empty value as no preference and takes its own default,
// so `QT_QUICK_BACKEND=` asks for Qt's default renderer, not the application's.
bool environmentChoosesRenderer();

} // namespace cadro::platform
