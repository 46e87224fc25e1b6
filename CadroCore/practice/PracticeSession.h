#pragma once

#include "CadroCore/practice/PracticePhase.h"

#include <QObject>

namespace cadro {

// The engine of a voice practice call with a simulated buyer. Main thread only.
//
// So far only what the desktop shell reads and calls: the phase and stop().
class PracticeSession : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    const PracticePhase &phase() const { return m_phase; }

    // Abandons a starting or live practice: back to idle, without feedback. Any other
    // phase is left as it is.
    void stop();

    // Stores the phase; observers hear of it only when it changes.
    void setPhase(PracticePhase phase);

signals:
    void phaseChanged();

private:
    PracticePhase m_phase;
};

} // namespace cadro
