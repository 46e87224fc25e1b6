#include "CadroCore/history/HistoryAPI.h"

#include "CadroCore/history/FeedbackBody.h"
#include "CadroCore/history/RatingsBody.h"

namespace cadro {

namespace {

APIError clientGone()
{
    return APIError::network(QStringLiteral("Cancelled"));
}

QString sessionPath(const QString &id)
{
    return QStringLiteral("/sessions/") + APIClient::pathSegment(id);
}

// Free coroutines over copies of what they need, so that none depends on the HistoryAPI
// value that started it.
template <class T>
QCoro::Task<Expected<T, APIError>> requestRecord(QPointer<APIClient> api, HTTPMethod method, QString path,
                                                 JsonBody body)
{
    if (!api)
        co_return Unexpected{clientGone()};
    co_return co_await api->request<T>(method, std::move(path), {}, std::move(body));
}

QCoro::Task<Expected<void, APIError>> sendRequest(QPointer<APIClient> api, HTTPMethod method, QString path)
{
    if (!api)
        co_return Unexpected{clientGone()};
    co_return co_await api->send(method, std::move(path));
}

} // namespace

QCoro::Task<Expected<HomeResponse, APIError>> HistoryAPI::home() const
{
    return requestRecord<HomeResponse>(m_api, HTTPMethod::Get, QStringLiteral("/home"), {});
}

QCoro::Task<Expected<QList<SessionSummary>, APIError>> HistoryAPI::sessions() const
{
    return requestRecord<QList<SessionSummary>>(m_api, HTTPMethod::Get, QStringLiteral("/sessions"), {});
}

QCoro::Task<Expected<SessionDetail, APIError>> HistoryAPI::session(const QString &id) const
{
    return requestRecord<SessionDetail>(m_api, HTTPMethod::Get, sessionPath(id), {});
}

QCoro::Task<Expected<void, APIError>> HistoryAPI::deleteSession(const QString &id) const
{
    return sendRequest(m_api, HTTPMethod::Delete, sessionPath(id));
}

QCoro::Task<Expected<RatingsResult, APIError>> HistoryAPI::submitRatings(const QString &id,
                                                                         QList<SuggestionRating> ratings) const
{
    return requestRecord<RatingsResult>(m_api, HTTPMethod::Post, sessionPath(id) + QStringLiteral("/suggestion-ratings"),
                                        JsonBody::of(RatingsBody(std::move(ratings))));
}

QCoro::Task<Expected<FeedbackResult, APIError>> HistoryAPI::submitFeedback(const QString &id, const QString &mode,
                                                                           const QString &quality,
                                                                           const QString &outcome, bool skipped) const
{
    return requestRecord<FeedbackResult>(m_api, HTTPMethod::Post, sessionPath(id) + QStringLiteral("/feedback"),
                                         JsonBody::of(FeedbackBody{mode, quality, outcome, skipped}));
}

} // namespace cadro
