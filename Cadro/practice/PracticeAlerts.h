#pragma once

#include "Cadro/toolkit/Alerts.h"

#include <QString>

namespace cadro::practice {

// What a delete on the practice pages is about.
enum class PracticeItem { Scenario, Personality };

// The question before deleting a scenario or personality: its title quoted exactly as
// given (spaces and all, empty too), and "Delete" beside "Cancel".
toolkit::Alert deleteQuestion(PracticeItem item, const QString &title);
// The single-button alert after a failed delete, with the failure's message.
toolkit::Alert deleteFailure(PracticeItem item, const QString &message);

} // namespace cadro::practice
