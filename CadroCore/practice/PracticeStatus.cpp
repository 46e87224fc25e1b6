/*
 * Converts between status values and the server's words by searching one shared table in both
 * directions, so the two functions cannot disagree.
 */
#include "CadroCore/practice/PracticeStatus.h"

#include <array>
#include <utility>

namespace cadro {

namespace {
// Each literal decays to a pointer, which gives the pairs one common type for std::array to
// deduce.
constexpr std::array kWords{
    std::pair{PracticeStatus::Listening, u"listening"},
    std::pair{PracticeStatus::Processing, u"processing"},
    std::pair{PracticeStatus::Speaking, u"speaking"},
    std::pair{PracticeStatus::Paused, u"paused"},
};
} // namespace

std::optional<PracticeStatus> practiceStatusFromText(QStringView text)
{
    for (const auto &[status, word] : kWords)
        if (text == QStringView(word))
            return status;
    return std::nullopt;
}

QString practiceStatusText(PracticeStatus status)
{
    for (const auto &[candidate, word] : kWords)
        if (candidate == status)
            return QString::fromUtf16(word);
    return {};
}

} // namespace cadro
