/*
 * Counts `remaining` down in a coroutine that sleeps on the live clock. A change of clock, active
 * or key goes through restart, which cancels the current run, refills `remaining` and starts
 * another run if active and given a clock. The hover flags restart nothing; the loop reads them at
 * its next tick.
 */
#include "Cadro/live/DropCountdown.h"

#include "Cadro/live/LiveController.h"
#include "CadroCore/common/LiveClock.h"

namespace cadro::live {

DropCountdown::DropCountdown(QObject *parent) : QObject(parent) {}

DropCountdown::~DropCountdown() { stop(); }

void DropCountdown::setController(LiveController *controller)
{
    if (controller == m_controller)
        return;
    m_controller = controller;
    emit controllerChanged();
    setClock(controller ? controller->clock() : nullptr);
}

void DropCountdown::setClock(std::shared_ptr<LiveClock> clock)
{
    m_clock = std::move(clock);
    restart();
}

void DropCountdown::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    restart();
}

void DropCountdown::setKey(const QString &key)
{
    if (key == m_key)
        return;
    m_key = key;
    emit keyChanged();
    restart();
}

void DropCountdown::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    emit hoveringChanged();
}

void DropCountdown::setPointerOutside(bool outside)
{
    if (outside == m_pointerOutside)
        return;
    m_pointerOutside = outside;
    emit pointerOutsideChanged();
}

void DropCountdown::setRemaining(double remaining)
{
    if (remaining == m_remaining)
        return;
    m_remaining = remaining;
    emit remainingChanged();
}

void DropCountdown::stop()
{
    if (m_run)
        m_run->cancel();
    m_run.reset();
}

void DropCountdown::restart()
{
    // The old run is cancelled first, so two loops never take steps off the same remaining time.
    stop();
    setRemaining(total);
    if (!m_active || !m_clock)
        return;
    m_run.emplace();
    // The clock and token go in by value and self is a guarded pointer, so a suspended run can
    // outlive this object.
    run(QPointer<DropCountdown>(this), m_clock, m_run->token());
}

QCoro::Task<> DropCountdown::run(QPointer<DropCountdown> self, std::shared_ptr<LiveClock> clock,
                                 CancellationToken token)
{
    while (self && self->m_remaining > 0) {
        co_await clock->sleep(tick, token);
        // A restart or a card that left the screen ends this run without closing anything.
        if (token.isCancelled() || !self)
            co_return;
        // Done before the test below, so the tick that drops the stale hover can already take off
        // its step.
        if (self->m_hovering && self->m_pointerOutside)
            self->setHovering(false);
        if (!self->m_hovering)
            self->setRemaining(self->m_remaining - step);
    }
    // A handler of the last remainingChanged may have deleted the object, so self is tested again.
    if (self && !token.isCancelled())
        emit self->finished();
}

} // namespace cadro::live
