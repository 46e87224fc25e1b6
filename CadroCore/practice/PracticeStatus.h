#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace cadro {

// The buyer side's turn state as the server reports it. Only `Listening` opens the
// microphone uplink.
enum class PracticeStatus { Listening, Processing, Speaking, Paused };

// The status for one of the server's four words, compared exactly (case included);
// none for any other text.
std::optional<PracticeStatus> practiceStatusFromText(QStringView text);
// "listening", "processing", "speaking" or "paused".
QString practiceStatusText(PracticeStatus status);

} // namespace cadro
