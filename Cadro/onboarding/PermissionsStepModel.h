#pragma once

#include "Cadro/onboarding/PermissionStatus.h"
#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace cadro::onboarding {

class OnboardingModel;
class PermissionBackend;

// The permissions step's model: the status of the microphone, system audio and
// notifications as last read, and which request runs. The step creates one when it is
// first shown and keeps it; the backend comes from the desktop controller, the clock of
// its waits from the onboarding model.
//
//     PermissionsStepModel { id: permissions; backend: page.backend; model: page.model }
//     DeskButton { onClicked: permissions.request(PermissionKind.Microphone) }
//
// Statuses change only through refresh() (directly, at the end of request(), or every
// kMicrophoneRecheck while no microphone is found, so that one plugged in shows without a
// press). A model without a backend shows every status as not determined and its
// operations do nothing.
// Neither operation refuses to run while another does: `busy` then names the most recent
// request, and whichever request finishes first clears it. Main thread only; nothing here
// reports an error.
class PermissionsStepModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(cadro::onboarding::PermissionBackend *backend READ backend WRITE setBackend NOTIFY backendChanged FINAL)
    Q_PROPERTY(cadro::onboarding::OnboardingModel *model READ model WRITE setModel NOTIFY modelChanged FINAL)
    Q_PROPERTY(cadro::onboarding::PermissionStatuses::Status microphone READ microphone NOTIFY microphoneChanged FINAL)
    Q_PROPERTY(cadro::onboarding::PermissionStatuses::Status systemAudio READ systemAudio NOTIFY systemAudioChanged FINAL)
    Q_PROPERTY(cadro::onboarding::PermissionStatuses::Status notifications READ notifications NOTIFY notificationsChanged FINAL)
    // The kind whose request runs, or -1 when none does.
    Q_PROPERTY(int busy READ busyValue NOTIFY busyChanged FINAL)
    Q_MOC_INCLUDE("Cadro/onboarding/PermissionBackend.h")
    Q_MOC_INCLUDE("Cadro/onboarding/OnboardingModel.h")

public:
    using Status = PermissionStatus;
    using Kind = PermissionKind;

    // What a row of the step shows at its end.
    enum class Trailing { Progress, Allow, OpenSettings, Allowed, Asked };
    Q_ENUM(Trailing)

    static constexpr LiveClock::Duration kMicrophoneRecheck = std::chrono::seconds(2);

    explicit PermissionsStepModel(QObject *parent = nullptr);
    ~PermissionsStepModel() override;

    PermissionBackend *backend() const { return m_backend; }
    void setBackend(PermissionBackend *backend);
    OnboardingModel *model() const { return m_model; }
    void setModel(OnboardingModel *model);

    Status microphone() const { return m_microphone; }
    Status systemAudio() const { return m_systemAudio; }
    Status notifications() const { return m_notifications; }
    Status status(Kind kind) const;
    std::optional<Kind> busy() const { return m_busy; }

    // Reads the three statuses again: the microphone's and system audio's first, then
    // the notifications' once the session bus has answered.
    Q_INVOKABLE void refresh();
    // Asks for one permission, then refreshes and clears `busy`. Linux asks nothing of the
    // user: the microphone and notifications are checked again; system audio runs the
    // probe, after which it shows as granted or denied by whether the capture started (as
    // requested in a later process, which does not know).
    Q_INVOKABLE void request(cadro::onboarding::PermissionKinds::Kind kind);
    // Opens the desktop's settings for the permission; changes and re-reads nothing.
    Q_INVOKABLE void openSettings(cadro::onboarding::PermissionKinds::Kind kind);
    // Whether there are settings to open for the permission.
    Q_INVOKABLE bool canOpenSettings(cadro::onboarding::PermissionKinds::Kind kind) const;

    // The rules of the step's rows. A row is highlighted once its permission is granted
    // or asked; the system-audio row waits for the microphone (dimmed, its button off)
    // unless it is highlighted already.
    Q_INVOKABLE static bool isHighlighted(cadro::onboarding::PermissionStatuses::Status status);
    Q_INVOKABLE static bool isDimmed(cadro::onboarding::PermissionKinds::Kind kind,
                                     cadro::onboarding::PermissionStatuses::Status status,
                                     cadro::onboarding::PermissionStatuses::Status microphone);
    Q_INVOKABLE static bool canRequest(cadro::onboarding::PermissionKinds::Kind kind,
                                       cadro::onboarding::PermissionStatuses::Status microphone);
    // `busy` is a kind or -1, as the property. A refused permission offers its settings
    // when they can be opened, else another check.
    Q_INVOKABLE static cadro::onboarding::PermissionsStepModel::Trailing
    trailing(cadro::onboarding::PermissionKinds::Kind kind,
             cadro::onboarding::PermissionStatuses::Status status, int busy, bool settingsFound);
    // The copy key of a row's line under its title: what the permission is for, or what
    // went wrong when it is refused.
    Q_INVOKABLE static QString bodyKey(cadro::onboarding::PermissionKinds::Kind kind,
                                       cadro::onboarding::PermissionStatuses::Status status);

signals:
    void backendChanged();
    void modelChanged();
    void microphoneChanged();
    void systemAudioChanged();
    void notificationsChanged();
    void busyChanged();

private:
    QCoro::Task<> doRefresh();
    QCoro::Task<> doRequest(Kind kind);
    QCoro::Task<> watchForMicrophone();
    void setStatus(Kind kind, Status status);
    void setBusy(std::optional<Kind> busy);
    int busyValue() const { return m_busy ? int(*m_busy) : -1; }

    QPointer<PermissionBackend> m_backend;
    QPointer<OnboardingModel> m_model;
    bool m_watching = false;
    // Ends the wait between two checks when the model goes.
    CancellationSource m_cancel;
    Status m_microphone = Status::NotDetermined;
    Status m_systemAudio = Status::NotDetermined;
    Status m_notifications = Status::NotDetermined;
    std::optional<Kind> m_busy;
};

} // namespace cadro::onboarding
