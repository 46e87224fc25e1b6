#pragma once

#include "CadroCore/practice/PracticeFailure.h"
#include "CadroCore/practice/PracticeFeedback.h"

#include <QHashFunctions>
#include <QObject>
#include <QString>
#include <optional>

namespace cadro {

// Where a practice stands. `Feedback` carries the feedback that arrived and `Failed` the
// failure that stopped the practice; two phases are equal when their cases and payloads
// are equal. `starting`, `live` and `ending` are a practice under way; `starting` and
// `live` are one that closing the panel would interrupt. Views read it as a value: the
// case, the failure's user message (empty unless failed), the feedback (empty beside
// `hasFeedback` false unless in feedback) and the two tests below.
class PracticePhase {
    Q_GADGET
    Q_PROPERTY(Kind kind READ kind FINAL)
    Q_PROPERTY(QString failureMessage READ failureMessage FINAL)
    Q_PROPERTY(cadro::PracticeFeedback feedback READ feedbackOrEmpty FINAL)
    Q_PROPERTY(bool hasFeedback READ hasFeedback FINAL)
    Q_PROPERTY(bool allowsStart READ allowsStart FINAL)
    Q_PROPERTY(bool isUnderWay READ isUnderWay FINAL)

public:
    enum class Kind { Idle, Starting, Live, Ending, Feedback, Failed };
    Q_ENUM(Kind)

    PracticePhase() = default; // idle
    static PracticePhase idle() { return PracticePhase(Kind::Idle); }
    static PracticePhase starting() { return PracticePhase(Kind::Starting); }
    static PracticePhase live() { return PracticePhase(Kind::Live); }
    static PracticePhase ending() { return PracticePhase(Kind::Ending); }
    static PracticePhase feedback(PracticeFeedback feedback);
    static PracticePhase failed(PracticeFailure failure);

    Kind kind() const { return m_kind; }
    // The payload of `Feedback` and `Failed`; none for the other cases.
    const std::optional<PracticeFeedback> &feedback() const { return m_feedback; }
    const std::optional<PracticeFailure> &failure() const { return m_failure; }
    QString failureMessage() const { return m_failure ? m_failure->message() : QString(); }
    PracticeFeedback feedbackOrEmpty() const { return m_feedback.value_or(PracticeFeedback()); }
    bool hasFeedback() const { return m_feedback.has_value(); }

    // A new practice may begin only from idle, feedback or failed.
    bool allowsStart() const { return m_kind == Kind::Idle || m_kind == Kind::Feedback || m_kind == Kind::Failed; }
    // Closing the panel now would end the practice without feedback.
    bool isInterruptible() const { return m_kind == Kind::Starting || m_kind == Kind::Live; }
    // A practice holds the microphone: starting, live or ending.
    bool isUnderWay() const { return isInterruptible() || m_kind == Kind::Ending; }

    friend bool operator==(const PracticePhase &, const PracticePhase &) = default;
    friend size_t qHash(const PracticePhase &p, size_t seed = 0)
    {
        seed = qHashMulti(seed, int(p.m_kind));
        if (p.m_feedback)
            seed = qHash(*p.m_feedback, seed);
        if (p.m_failure)
            seed = qHash(*p.m_failure, seed);
        return seed;
    }

private:
    explicit PracticePhase(Kind kind) : m_kind(kind) {}

    Kind m_kind = Kind::Idle;
    std::optional<PracticeFeedback> m_feedback;
    std::optional<PracticeFailure> m_failure;
};

inline PracticePhase PracticePhase::feedback(PracticeFeedback feedback)
{
    PracticePhase phase(Kind::Feedback);
    phase.m_feedback = std::move(feedback);
    return phase;
}

inline PracticePhase PracticePhase::failed(PracticeFailure failure)
{
    PracticePhase phase(Kind::Failed);
    phase.m_failure = std::move(failure);
    return phase;
}

} // namespace cadro
