/*
 * Drives the permissions step: it asks a PermissionBackend what the machine can do, keeps one
 * status per permission and offers the rules by which a row picks its button and text. A request
 * marks its kind busy, runs the probe if system audio was asked for, and then goes through the
 * same refresh as a plain one. A refresh that finds no microphone starts a loop that sleeps on the
 * onboarding model's clock and refreshes again. The public entry points drop the returned tasks,
 * which run on by themselves, so the coroutines guard with QPointers against a model or backend
 * that dies while they are suspended.
 */
#include "Cadro/onboarding/PermissionsStepModel.h"

#include "Cadro/onboarding/OnboardingModel.h"
#include "Cadro/onboarding/PermissionBackend.h"

namespace cadro::onboarding {

PermissionsStepModel::PermissionsStepModel(QObject *parent) : QObject(parent) {}

// Wakes a watch loop that is asleep, so it does not linger until its delay has passed.
PermissionsStepModel::~PermissionsStepModel() { m_cancel.cancel(); }

// Reads nothing by itself: statuses from an earlier backend stay until the next refresh.
void PermissionsStepModel::setBackend(PermissionBackend *backend)
{
    if (m_backend == backend)
        return;
    m_backend = backend;
    emit backendChanged();
}

// The watch loop takes its clock from here when it starts, so a model set later counts from the
// next refresh that finds no microphone.
void PermissionsStepModel::setModel(OnboardingModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    emit modelChanged();
}

PermissionStatus PermissionsStepModel::status(Kind kind) const
{
    switch (kind) {
    case Kind::Microphone:
        return m_microphone;
    case Kind::SystemAudio:
        return m_systemAudio;
    case Kind::Notifications:
        return m_notifications;
    }
    return Status::NotDetermined;
}

void PermissionsStepModel::refresh() { doRefresh(); }

void PermissionsStepModel::request(Kind kind) { doRequest(kind); }

void PermissionsStepModel::openSettings(Kind kind)
{
    if (m_backend)
        m_backend->openSettings(kind);
}

// Without a backend the answer is false, which makes a denied row offer Allow again.
bool PermissionsStepModel::canOpenSettings(Kind kind) const { return m_backend && m_backend->canOpenSettings(kind); }

// One loop at a time, for as long as no microphone is found and the model lives.
QCoro::Task<> PermissionsStepModel::watchForMicrophone()
{
    // The shared pointer is held for the whole loop, so the wait does not depend on the onboarding
    // model staying alive.
    const std::shared_ptr<LiveClock> clock = m_model ? m_model->clock() : nullptr;
    if (!clock || m_watching)
        co_return;
    m_watching = true;
    QPointer<PermissionsStepModel> self(this);
    const CancellationToken token = m_cancel.token();
    while (self && self->m_microphone == Status::Denied) {
        const bool elapsed = co_await clock->sleep(kMicrophoneRecheck, token);
        // The destructor cancels before QObject's own destructor clears QPointers, so self can
        // still be set when the wait ends early; the elapsed result catches that case.
        if (!elapsed || !self)
            co_return;
        // This refresh calls watchForMicrophone again while the microphone is missing; m_watching
        // makes that inner call return at once, and this loop carries on.
        co_await self->doRefresh();
    }
    if (self)
        self->m_watching = false;
}

QCoro::Task<> PermissionsStepModel::doRefresh()
{
    QPointer<PermissionsStepModel> self(this);
    QPointer<PermissionBackend> backend = m_backend;
    if (!backend)
        co_return;

    const bool microphone = co_await backend->hasMicrophone();
    // Either object may have gone during the wait, and both are used below.
    if (!self || !backend)
        co_return;
    // Linux has no per-application refusal: without a source there is nothing to allow.
    setStatus(Kind::Microphone, microphone ? Status::Granted : Status::Denied);
    const std::optional<bool> probed = backend->probeStarted();
    // Testing probed asks whether a probe ran in this process, not how it ended: a stored false
    // gives Denied, while an empty value falls back to the saved flag, giving Requested or
    // NotDetermined.
    setStatus(Kind::SystemAudio, probed                         ? (*probed ? Status::Granted : Status::Denied)
                                 : backend->systemAudioAsked() ? Status::Requested
                                                               : Status::NotDetermined);
    // Must follow the microphone's setStatus, because the loop runs only while m_microphone is
    // Denied.
    if (!microphone)
        watchForMicrophone();

    const bool notifications = co_await backend->hasNotificationService();
    if (!self)
        co_return;
    // No service is not a refusal: one may still be started, so the request stays offered.
    setStatus(Kind::Notifications, notifications ? Status::Granted : Status::NotDetermined);
}

QCoro::Task<> PermissionsStepModel::doRequest(Kind kind)
{
    QPointer<PermissionsStepModel> self(this);
    QPointer<PermissionBackend> backend = m_backend;
    if (!backend)
        co_return;
    setBusy(kind);

    if (kind == Kind::SystemAudio) {
        const bool started = co_await backend->probeSystemAudio();
        // The record belongs to the backend, which outlives a page left during the probe:
        // a probe that ran is recorded even when nobody shows the answer any more.
        if (backend)
            backend->recordProbe(started);
        // The result is recorded before the refresh, which reads it back through probeStarted() to
        // choose between Granted and Denied.
        if (!self)
            co_return;
    }
    // The microphone and notifications have nothing to ask on Linux: the refresh below is
    // the new check.

    co_await doRefresh();
    if (!self)
        co_return;
    setBusy(std::nullopt);
}

// Signals only on a real change, so the repeated microphone checks do not make bindings evaluate
// again for nothing.
void PermissionsStepModel::setStatus(Kind kind, Status status)
{
    switch (kind) {
    case Kind::Microphone:
        if (m_microphone != status) {
            m_microphone = status;
            emit microphoneChanged();
        }
        break;
    case Kind::SystemAudio:
        if (m_systemAudio != status) {
            m_systemAudio = status;
            emit systemAudioChanged();
        }
        break;
    case Kind::Notifications:
        if (m_notifications != status) {
            m_notifications = status;
            emit notificationsChanged();
        }
        break;
    }
}

void PermissionsStepModel::setBusy(std::optional<Kind> busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

bool PermissionsStepModel::isHighlighted(Status status)
{
    return status == Status::Granted || status == Status::Requested;
}

// With the microphone Denied, system audio is dimmed while NotDetermined or Denied, but not once
// Requested.
bool PermissionsStepModel::isDimmed(Kind kind, Status status, Status microphone)
{
    return kind == Kind::SystemAudio && microphone != Status::Granted && !isHighlighted(status);
}

// Looks at the microphone alone: a system-audio row already Requested still gets false while the
// microphone is Denied.
bool PermissionsStepModel::canRequest(Kind kind, Status microphone)
{
    return kind != Kind::SystemAudio || microphone == Status::Granted;
}

PermissionsStepModel::Trailing PermissionsStepModel::trailing(Kind kind, Status status, int busy, bool settingsFound)
{
    // A running request wins over the status. Kinds count from 0, so -1 matches no row, and 1
    // shows progress on system audio only.
    if (busy == int(kind))
        return Trailing::Progress;
    switch (status) {
    case Status::NotDetermined:
        return Trailing::Allow;
    case Status::Denied:
        return settingsFound ? Trailing::OpenSettings : Trailing::Allow;
    case Status::Granted:
        return Trailing::Allowed;
    case Status::Requested:
        return Trailing::Asked;
    }
    return Trailing::Allow;
}

QString PermissionsStepModel::bodyKey(Kind kind, Status status)
{
    switch (kind) {
    case Kind::Microphone:
        return status == Status::Denied ? QStringLiteral("permissionMicMissing") : QStringLiteral("permissionMicBody");
    case Kind::SystemAudio:
        return status == Status::Denied ? QStringLiteral("permissionAudioFailed")
                                        : QStringLiteral("permissionAudioBody");
    // One text serves every status here, as doRefresh never sets notifications to Denied.
    case Kind::Notifications:
        break;
    }
    return QStringLiteral("notificationsBody");
}

} // namespace cadro::onboarding
