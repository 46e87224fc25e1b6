/*
 * Joins a fixed resource folder, the asset name and the extension, without checking that the
 * picture exists.
 */
#include "Cadro/toolkit/ImageResource.h"

namespace cadro::toolkit {

QUrl ImageResource::named(const QString &assetName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Cadro/Toolkit/images/") + assetName + QStringLiteral(".svg"));
}

} // namespace cadro::toolkit
