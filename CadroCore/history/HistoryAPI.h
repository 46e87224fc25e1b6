#pragma once

#include "CadroCore/api/APIClient.h"
#include "CadroCore/api/APIError.h"
#include "CadroCore/common/Expected.h"
#include "CadroCore/history/FeedbackResult.h"
#include "CadroCore/history/HomeResponse.h"
#include "CadroCore/history/RatingsResult.h"
#include "CadroCore/history/SessionDetail.h"
#include "CadroCore/history/SessionSummary.h"
#include "CadroCore/history/SuggestionRating.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

namespace cadro {

// The meeting-history calls of the service: a small value over the one APIClient that
// holds no state, caches nothing and retries nothing. Copies share the client; a call
// keeps what it needs in its own frame, so it may outlive the copy it was started from.
//
// Every call is authenticated and fails with the client's APIError: status, network and
// expiry failures as the client reports them, and an answer that cannot be read as the
// expected record with `decoding` ("Unexpected response from the server."). An empty
// answer body reads as "{}". A meeting id always travels as one path segment: "/", "?"
// or "#" in it are percent-encoded and cannot change the address.
class HistoryAPI {
public:
    explicit HistoryAPI(APIClient *api) : m_api(api) {}

    // GET /home. An empty answer gives a HomeResponse with every default.
    QCoro::Task<Expected<HomeResponse, APIError>> home() const;
    // GET /sessions, in the server's order. The list is read strictly: an answer that is
    // no array (an empty one included) or holds anything but objects fails the call.
    QCoro::Task<Expected<QList<SessionSummary>, APIError>> sessions() const;
    // GET /sessions/{id}.
    QCoro::Task<Expected<SessionDetail, APIError>> session(const QString &id) const;
    // DELETE /sessions/{id}: any 2xx answer is success; its body is not read.
    QCoro::Task<Expected<void, APIError>> deleteSession(const QString &id) const;
    // POST /sessions/{id}/suggestion-ratings with the ratings in the caller's order and
    // their count; sent also when there are none.
    QCoro::Task<Expected<RatingsResult, APIError>> submitRatings(const QString &id,
                                                                 QList<SuggestionRating> ratings) const;
    // POST /sessions/{id}/feedback with all four values, unchecked.
    QCoro::Task<Expected<FeedbackResult, APIError>> submitFeedback(const QString &id, const QString &mode,
                                                                   const QString &quality, const QString &outcome,
                                                                   bool skipped) const;

private:
    QPointer<APIClient> m_api;
};

} // namespace cadro
