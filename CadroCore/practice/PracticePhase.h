#pragma once

namespace cadro {

// Where a practice call stands. `starting`, `live` and `ending` are a practice under way;
// `starting` and `live` are one that closing the panel would interrupt.
//
// The feedback of `feedback` and the failure of `failed` join as payloads with the
// practice records.
class PracticePhase {
public:
    enum class Kind { Idle, Starting, Live, Ending, Feedback, Failed };

    PracticePhase() = default; // idle
    static PracticePhase idle() { return PracticePhase(Kind::Idle); }
    static PracticePhase starting() { return PracticePhase(Kind::Starting); }
    static PracticePhase live() { return PracticePhase(Kind::Live); }
    static PracticePhase ending() { return PracticePhase(Kind::Ending); }
    static PracticePhase feedback() { return PracticePhase(Kind::Feedback); }
    static PracticePhase failed() { return PracticePhase(Kind::Failed); }

    Kind kind() const { return m_kind; }

    // Closing the panel now would end the practice without feedback.
    bool isInterruptible() const { return m_kind == Kind::Starting || m_kind == Kind::Live; }
    // A practice holds the microphone: starting, live or ending.
    bool isUnderWay() const { return isInterruptible() || m_kind == Kind::Ending; }

    friend bool operator==(const PracticePhase &, const PracticePhase &) = default;

private:
    explicit PracticePhase(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::Idle;
};

} // namespace cadro
