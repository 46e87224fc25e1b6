#pragma once

#include "CadroCore/live/LiveFailure.h"
#include "CadroCore/live/SessionEndResult.h"

#include <QObject>
#include <QString>
#include <variant>

namespace cadro {

// Where a live session stands. `complete` carries the end call's result and `failed` the
// failure; two phases are equal when their case and payload are. Views read it as a
// value: the case, the failure's user message (empty unless failed) and the end result
// (empty unless complete).
class LivePhase {
    Q_GADGET
    Q_PROPERTY(Kind kind READ kind FINAL)
    Q_PROPERTY(QString failureMessage READ failureMessage FINAL)
    Q_PROPERTY(cadro::SessionEndResult endResult READ endResultOrEmpty FINAL)
    Q_PROPERTY(bool canStart READ canStart FINAL)

public:
    enum class Kind { Idle, Connecting, Live, Ending, Complete, Cancelled, Failed };
    Q_ENUM(Kind)

    LivePhase() = default; // idle
    static LivePhase idle() { return LivePhase(Kind::Idle); }
    static LivePhase connecting() { return LivePhase(Kind::Connecting); }
    static LivePhase live() { return LivePhase(Kind::Live); }
    static LivePhase ending() { return LivePhase(Kind::Ending); }
    static LivePhase complete(SessionEndResult result) { return LivePhase(Kind::Complete, std::move(result)); }
    static LivePhase cancelled() { return LivePhase(Kind::Cancelled); }
    static LivePhase failed(LiveFailure failure) { return LivePhase(Kind::Failed, std::move(failure)); }

    Kind kind() const { return m_kind; }
    // The payloads; null unless the phase is of that case.
    const SessionEndResult *endResult() const { return std::get_if<SessionEndResult>(&m_payload); }
    const LiveFailure *failure() const { return std::get_if<LiveFailure>(&m_payload); }
    QString failureMessage() const { return failure() ? failure()->message() : QString(); }
    SessionEndResult endResultOrEmpty() const { return endResult() ? *endResult() : SessionEndResult(); }

    // A new session may start only from a phase where nothing runs.
    bool canStart() const
    {
        return m_kind == Kind::Idle || m_kind == Kind::Complete || m_kind == Kind::Failed
               || m_kind == Kind::Cancelled;
    }

    friend bool operator==(const LivePhase &, const LivePhase &) = default;

private:
    using Payload = std::variant<std::monostate, SessionEndResult, LiveFailure>;
    explicit LivePhase(Kind kind, Payload payload = {}) : m_kind(kind), m_payload(std::move(payload)) {}

    Kind m_kind = Kind::Idle;
    Payload m_payload;
};

} // namespace cadro
