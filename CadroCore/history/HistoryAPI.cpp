/*
 * Maps each history operation to one HTTP request, building the path and any JSON body here and
 * leaving the sending and decoding to the guarded helpers. The template argument names the record
 * the answer is read into. The methods are not coroutines themselves; they hand back the helper's
 * task.
 */
#include "CadroCore/history/HistoryAPI.h"

#include "CadroCore/api/GuardedCall.h"

#include "CadroCore/history/FeedbackBody.h"
#include "CadroCore/history/RatingsBody.h"

namespace cadro {

namespace {

// The four calls on one meeting start from this, so the id is encoded in one place and suffixes
// such as "/feedback" are added after it with their slash intact.
QString sessionPath(const QString &id)
{
    return QStringLiteral("/sessions/") + APIClient::pathSegment(id);
}

} // namespace

QCoro::Task<Expected<HomeResponse, APIError>> HistoryAPI::home() const
{
    return guarded::request<HomeResponse>(m_api, HTTPMethod::Get, QStringLiteral("/home"), {});
}

QCoro::Task<Expected<QList<SessionSummary>, APIError>> HistoryAPI::sessions() const
{
    return guarded::request<QList<SessionSummary>>(m_api, HTTPMethod::Get, QStringLiteral("/sessions"), {});
}

QCoro::Task<Expected<SessionDetail, APIError>> HistoryAPI::session(const QString &id) const
{
    return guarded::request<SessionDetail>(m_api, HTTPMethod::Get, sessionPath(id), {});
}

QCoro::Task<Expected<void, APIError>> HistoryAPI::deleteSession(const QString &id) const
{
    // Uses send, not request, as there is no record to decode.
    return guarded::send(m_api, HTTPMethod::Delete, sessionPath(id));
}

QCoro::Task<Expected<RatingsResult, APIError>> HistoryAPI::submitRatings(const QString &id,
                                                                         QList<SuggestionRating> ratings) const
{
    return guarded::request<RatingsResult>(m_api, HTTPMethod::Post, sessionPath(id) + QStringLiteral("/suggestion-ratings"),
                                        JsonBody::of(RatingsBody(std::move(ratings))));
}

QCoro::Task<Expected<FeedbackResult, APIError>> HistoryAPI::submitFeedback(const QString &id, const QString &mode,
                                                                           const QString &quality,
                                                                           const QString &outcome, bool skipped) const
{
    // The braces fill the members by position; mode, quality and outcome are all strings, so a
    // swap would still compile.
    return guarded::request<FeedbackResult>(m_api, HTTPMethod::Post, sessionPath(id) + QStringLiteral("/feedback"),
                                         JsonBody::of(FeedbackBody{mode, quality, outcome, skipped}));
}

} // namespace cadro
