#pragma once

#include <QHashFunctions>
#include <QString>

namespace cadro {

// Why a practice stopped, with the text the live page shows under "Practice stopped".
// Two failures are equal when their cases and payloads are equal.
class PracticeFailure {
public:
    enum class Kind {
        Start,               // creating the practice session failed; payload: the error's message
        UnsupportedPipeline, // the server chose a pipeline other than "standard"; payload: its name
        Guest,               // the socket was closed with 4403
        NotStarted,          // the socket was closed with 4409: the session had already ended
        Connection,          // any other socket failure, or the practice never went live
        Capture,             // the microphone failed; payload: the capture's text, maybe empty
        Finish,              // finishing failed; payload: the error's message
    };

    static PracticeFailure start(QString message) { return {Kind::Start, std::move(message)}; }
    static PracticeFailure unsupportedPipeline(QString name) { return {Kind::UnsupportedPipeline, std::move(name)}; }
    static PracticeFailure guest() { return {Kind::Guest, {}}; }
    static PracticeFailure notStarted() { return {Kind::NotStarted, {}}; }
    static PracticeFailure connection() { return {Kind::Connection, {}}; }
    static PracticeFailure capture(QString text) { return {Kind::Capture, std::move(text)}; }
    static PracticeFailure finish(QString message) { return {Kind::Finish, std::move(message)}; }

    Kind kind() const { return m_kind; }
    // The payload of start, unsupportedPipeline, capture and finish; empty otherwise.
    const QString &payload() const { return m_payload; }

    // What the user reads.
    QString message() const;

    friend bool operator==(const PracticeFailure &, const PracticeFailure &) = default;
    friend size_t qHash(const PracticeFailure &f, size_t seed = 0) { return qHashMulti(seed, int(f.m_kind), f.m_payload); }

private:
    PracticeFailure(Kind kind, QString payload) : m_kind(kind), m_payload(std::move(payload)) {}

    Kind m_kind;
    QString m_payload;
};

} // namespace cadro
