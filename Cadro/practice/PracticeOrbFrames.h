#pragma once

#include "Cadro/practice/PracticeOrbFrame.h"
#include "CadroCore/practice/PracticeStatus.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace cadro::practice {

// The orb's frames for QML, and the buyer's turn status as a QML enumeration (the core's
// PracticeStatus carries no meta-object). Stateless.
//
//     readonly property practiceOrbFrame frame: PracticeOrbFrames.at(orb.status, orb.muted, orb.seconds)
class PracticeOrbFrames : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // PracticeStatus, case for case.
    enum Status {
        Listening = int(PracticeStatus::Listening),
        Processing = int(PracticeStatus::Processing),
        Speaking = int(PracticeStatus::Speaking),
        Paused = int(PracticeStatus::Paused),
    };
    Q_ENUM(Status)

    using QObject::QObject;

    static Status statusOf(PracticeStatus status) { return Status(int(status)); }
    static PracticeStatus coreStatus(Status status);

    Q_INVOKABLE static cadro::practice::PracticeOrbFrame at(cadro::practice::PracticeOrbFrames::Status status,
                                                            bool muted, double seconds);
};

} // namespace cadro::practice
