#pragma once

#include "CadroCore/live/LiveSession.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace cadro {

// The common part of the list models over a live session: the `session` a page sets,
// taking the session's rows then, and following its row notices from there on, so that
// each change costs one row notice and nothing is copied again. Main thread only.
class LiveListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(cadro::LiveSession *session READ session WRITE setSession NOTIFY sessionChanged FINAL)

public:
    LiveSession *session() const { return m_session; }
    // Resets the model to the rows of `session` (none for null).
    void setSession(LiveSession *session);

signals:
    void sessionChanged();

protected:
    using QAbstractListModel::QAbstractListModel;

    // Takes the rows of `session`, or none for null; called inside a model reset.
    virtual void load(const LiveSession *session) = 0;
    // Connects the row notices of `session` that the model follows, with this as the
    // context of each connection.
    virtual void follow(LiveSession *session) = 0;
    // Asks views to read the speaker labels of every row again (a speaker was named).
    void relabel(int role);

private:
    void reset(LiveSession *session);

    QPointer<LiveSession> m_session;
};

} // namespace cadro
