#pragma once

#include "CadroCore/api/APIClient.h"

#include <QObject>
#include <optional>

namespace cadro {

// The one token refresh in flight for a credential generation. The call that starts it
// runs the refresh; every other call that needs it waits for `finished` and reads the
// same result. Invalidating the client cancels its transfer.
class RefreshFlight : public QObject {
    Q_OBJECT
public:
    explicit RefreshFlight(quint64 generation) : m_generation(generation) {}

    quint64 generation() const { return m_generation; }
    CancellationToken cancellation() const { return m_cancellation.token(); }
    void cancel() { m_cancellation.cancel(); }

    bool isFinished() const { return m_result.has_value(); }
    const APIClient::RefreshResult &result() const { return *m_result; }
    void finish(APIClient::RefreshResult result)
    {
        m_result = std::move(result);
        emit finished();
    }

signals:
    void finished();

private:
    quint64 m_generation;
    CancellationSource m_cancellation;
    std::optional<APIClient::RefreshResult> m_result;
};

} // namespace cadro
