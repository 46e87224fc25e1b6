#pragma once

#include <QCoroTask>
#include <QString>

namespace cadro::toolkit {

// The one modal question of the application ("Delete this template?"): a message, a
// detail, a confirm button and "Cancel". The answer is true only for the confirm
// button. Callers await it; tests of other screens substitute an implementation that
// answers at once.
class ConfirmAlert {
public:
    virtual ~ConfirmAlert() = default;

    virtual QCoro::Task<bool> confirm(QString message, QString detail, QString confirmTitle) = 0;
};

} // namespace cadro::toolkit
