#pragma once

#include "CadroCore/common/CancellationToken.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <memory>
#include <optional>

namespace cadro {
class LiveClock;
}

namespace cadro::live {

class LiveController;

// The 8 s countdown of a dropped suggestion card, on the live clock: every 0.05 s it takes
// 0.05 s off `remaining` unless the pointer rests on the card, and at the end it reports
// `finished` once. A hover whose exit was never reported is dropped at the next tick once
// the overlay lets the pointer through again. The card view only sets `hovering`,
// `pointerOutside` and `active`, and draws `remaining`.
class DropCountdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("Cadro/live/LiveController.h")
    Q_PROPERTY(cadro::live::LiveController *controller READ controller WRITE setController NOTIFY controllerChanged FINAL)
    // Counts while true (a drop card on screen); turning it on, or a new `key`, restarts at 8 s.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    // The suggestion shown; a new one restarts the countdown.
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged FINAL)
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY hoveringChanged FINAL)
    // True while the overlay lets the pointer through (it is outside every hit region).
    Q_PROPERTY(bool pointerOutside READ pointerOutside WRITE setPointerOutside NOTIFY pointerOutsideChanged FINAL)
    Q_PROPERTY(double remaining READ remaining NOTIFY remainingChanged FINAL)
    // remaining / 8, for the bar along the card's edge.
    Q_PROPERTY(double fraction READ fraction NOTIFY remainingChanged FINAL)

public:
    static constexpr double total = 8.0;
    static constexpr double step = 0.05;
    static constexpr std::chrono::milliseconds tick{50};

    explicit DropCountdown(QObject *parent = nullptr);
    ~DropCountdown() override;

    LiveController *controller() const { return m_controller; }
    void setController(LiveController *controller);
    // Tests may give the clock directly.
    void setClock(std::shared_ptr<LiveClock> clock);

    bool active() const { return m_active; }
    void setActive(bool active);
    const QString &key() const { return m_key; }
    void setKey(const QString &key);
    bool hovering() const { return m_hovering; }
    void setHovering(bool hovering);
    bool pointerOutside() const { return m_pointerOutside; }
    void setPointerOutside(bool outside);
    double remaining() const { return m_remaining; }
    double fraction() const { return std::max(0.0, m_remaining / total); }

signals:
    void controllerChanged();
    void activeChanged();
    void keyChanged();
    void hoveringChanged();
    void pointerOutsideChanged();
    void remainingChanged();
    // The time is up; the owner closes the card.
    void finished();

private:
    void restart();
    void stop();
    void setRemaining(double remaining);
    static QCoro::Task<> run(QPointer<DropCountdown> self, std::shared_ptr<LiveClock> clock, CancellationToken token);

    QPointer<LiveController> m_controller;
    std::shared_ptr<LiveClock> m_clock;
    bool m_active = false;
    QString m_key;
    bool m_hovering = false;
    bool m_pointerOutside = false;
    double m_remaining = total;
    std::optional<CancellationSource> m_run;
};

} // namespace cadro::live
