#pragma once

#include <QString>

namespace cadro::local {

// The kinds of record an account owns (RecordStore), one name each.
namespace RecordKind {
inline const QString meeting = QStringLiteral("meeting");
inline const QString setup = QStringLiteral("template");
inline const QString scenario = QStringLiteral("scenario");
inline const QString personality = QStringLiteral("personality");
inline const QString voicePreset = QStringLiteral("voice_preset");
inline const QString practice = QStringLiteral("practice");
} // namespace RecordKind

} // namespace cadro::local
