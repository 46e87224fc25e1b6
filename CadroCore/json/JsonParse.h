#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include "CadroCore/common/Expected.h"

namespace cadro::json {

// Parses one JSON text whose top level may be any value (QJsonDocument takes only
// objects and arrays). Fails with the parser's description on invalid or empty text.
Expected<QJsonValue, QString> parse(const QByteArray &text);

} // namespace cadro::json
