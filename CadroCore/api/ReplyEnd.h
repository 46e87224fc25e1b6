#pragma once

#include <QMetaObject>
#include <QNetworkReply>
#include <QPointer>

#include <coroutine>

namespace cadro {

// Awaits the end of a transfer: its reply finishing, or the reply being destroyed unfinished
// (its manager deleted with transfers still out, which emits no `finished`). The coroutine
// resumes once either way, so none waits forever on a reply that is gone; after resuming, a
// null QPointer to the reply tells the second case.
//
//     co_await ReplyEnd{reply};
class ReplyEnd {
public:
    explicit ReplyEnd(QNetworkReply *reply)
        : m_reply(reply)
    {
    }

    bool await_ready() const noexcept { return !m_reply || m_reply->isFinished(); }

    void await_suspend(std::coroutine_handle<> awaiting)
    {
        // The connections live in the suspended coroutine's frame: both are cut before it
        // resumes, since resuming may free that frame.
        const auto resume = [this, awaiting] {
            QObject::disconnect(m_finished);
            QObject::disconnect(m_destroyed);
            awaiting.resume();
        };
        m_finished = QObject::connect(m_reply, &QNetworkReply::finished, resume);
        m_destroyed = QObject::connect(m_reply, &QObject::destroyed, resume);
    }

    void await_resume() const noexcept {}

private:
    QPointer<QNetworkReply> m_reply;
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_destroyed;
};

} // namespace cadro
