#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace cadro::setups {

// One goal chip of the template editor, as the view shows it.
struct SetupGoalChip {
    Q_GADGET
    QML_VALUE_TYPE(setupGoalChip)
    Q_PROPERTY(QString label MEMBER label FINAL)
    Q_PROPERTY(bool selected MEMBER selected FINAL)
    Q_PROPERTY(bool enabled MEMBER enabled FINAL)

public:
    QString label;
    bool selected = false;
    // A selected chip can always be tapped off; another only while there is room.
    bool enabled = true;

    bool operator==(const SetupGoalChip &) const = default;
};

} // namespace cadro::setups
