/*
 * Keeps a hint and a setup flag and builds the coach mark's text from them on each read. Both
 * setters store the value first and then emit the one changed() signal, so a reader woken by it
 * gets text that matches the new state. The wording sits in a static function that needs no
 * instance.
 */
#include "Cadro/overlay/CoachMarkPresenter.h"

#include "Cadro/toolkit/KeyNames.h"

namespace cadro::overlay {

using shell::BarHint;
using toolkit::KeyNames;

void CoachMarkPresenter::setHint(int hint)
{
    // A number that names no hint keeps the start message.
    const BarHint value = hint == int(BarHint::FinishLater) ? BarHint::FinishLater : BarHint::Start;
    // Compared after the mapping, so an unknown number emits nothing while the hint is already
    // Start.
    if (value == m_hint)
        return;
    m_hint = value;
    emit changed();
}

void CoachMarkPresenter::setSetupStarted(bool started)
{
    if (started == m_setupStarted)
        return;
    m_setupStarted = started;
    emit changed();
}

QString CoachMarkPresenter::detailFor(BarHint hint, bool setupStarted)
{
    const QString toggle = KeyNames::modifier() + QLatin1Char('+') + KeyNames::shift() + QStringLiteral("+W");
    const QString opening =
        QStringLiteral("It opens at the top of your screen by default, but you can drag it anywhere. ");
    if (hint == BarHint::Start)
        return opening + QStringLiteral("Join your call and press Start; suggestions appear right under the bar. ")
               + toggle + QStringLiteral(" shows or hides it.");
    return opening + QStringLiteral("Press ")
           + (setupStarted ? QStringLiteral("Continue to finish setting up") : QStringLiteral("Get started to set up"))
           + QStringLiteral(". ") + toggle + QStringLiteral(" shows or hides it.");
}

} // namespace cadro::overlay
