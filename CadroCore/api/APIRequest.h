#pragma once

#include "CadroCore/api/HTTPMethod.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QString>
#include <optional>
#include <utility>

namespace cadro {

// Query items in the order they are sent; an empty list adds no "?".
using QueryItems = QList<std::pair<QString, QString>>;

// A request built by APIClient::makeRequest, ready to be performed (and performed again
// for the one retry after a refresh).
struct APIRequest {
    HTTPMethod method = HTTPMethod::Get;
    QString path;                    // as the caller gave it, for messages
    QNetworkRequest request;         // address, headers, timeout
    std::optional<QByteArray> body;  // encoded JSON, when the call has a body
};

// Any HTTP answer, whatever its status.
struct HTTPResponse {
    QByteArray body;
    int status = 0;
};

} // namespace cadro
