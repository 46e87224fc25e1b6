#pragma once

#include <QObject>

namespace cadro::panel {

// The one meetings fetch in flight. It runs in a task of its own; every caller that
// arrives meanwhile holds it and waits for `finished`, so a caller that goes away neither
// cancels the fetch nor keeps the others waiting.
class SessionsFetch : public QObject {
    Q_OBJECT
public:
    bool isFinished() const { return m_finished; }
    void finish()
    {
        m_finished = true;
        emit finished();
    }

signals:
    void finished();

private:
    bool m_finished = false;
};

} // namespace cadro::panel
