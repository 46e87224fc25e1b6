// Feeds arbitrary bytes to the history decoders, as the history client hands them an
// answer body. A decode may fail only for a value that is no object (no array, for the
// meetings list); it must never crash, hang or leak, and what it gives must hold to the
// rules the pages rely on.
#include "CadroCore/history/FeedbackResult.h"
#include "CadroCore/history/HomeResponse.h"
#include "CadroCore/history/RatingsResult.h"
#include "CadroCore/history/SessionDetail.h"
#include "CadroCore/history/SessionSummary.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace cadro;

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// A copy equals its original and hashes alike.
template <class T>
void requireSelfEqual(const T &value)
{
    const T copy = value;
    require(copy == value);
    require(qHash(copy, 11) == qHash(value, 11));
}

void requireSummaryRules(const SessionSummary &summary)
{
    require(!summary.summary || !summary.summary->isEmpty());
    requireSelfEqual(summary);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto parsed = json::parse(text);
    const bool isObject = parsed && parsed->isObject();

    const auto home = json::decode<HomeResponse>(text);
    require(home.hasValue() == isObject);
    if (home) {
        requireSelfEqual(*home);
        if (home->latestSession)
            requireSummaryRules(*home->latestSession);
    }

    if (const auto list = json::decode<QList<SessionSummary>>(text))
        for (const SessionSummary &summary : *list)
            requireSummaryRules(summary);

    const auto detail = json::decode<SessionDetail>(text);
    require(detail.hasValue() == isObject);
    if (detail) {
        requireSelfEqual(*detail);
        requireSummaryRules(detail->session);
        if (detail->journeyAnalytics)
            require(detail->journeyAnalytics->raw.isObject());
    }

    require(json::decode<RatingsResult>(text).hasValue() == isObject);
    const auto feedback = json::decode<FeedbackResult>(text);
    require(feedback.hasValue() == isObject);
    return 0;
}
