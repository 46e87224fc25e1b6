#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "CadroCore/common/CancellationToken.h"

#include <chrono>

namespace cadro::onboarding {

class OnboardingModel;

// The tour's suggestion card coming and going under the bar mock-up, on the model's
// LiveClock: each pass waits 0.5 s, shows the card for 3.0 s, hides it and rests 1.7 s
// (5.2 s in all), for as long as the cycle is `active` (its view on screen). Every
// activation starts afresh from a hidden card; deactivation stops the cycle at once.
// With `reduceMotion` (read as the cycle starts) the card is shown and stays.
//
//     GuidanceCycle { id: cycle; model: page.model; active: page.visible; reduceMotion: Theme.reduceMotion }
class GuidanceCycle : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(cadro::onboarding::OnboardingModel *model READ model WRITE setModel NOTIFY modelChanged FINAL)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged FINAL)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged FINAL)
    Q_PROPERTY(bool showCard READ showCard NOTIFY showCardChanged FINAL)
    Q_MOC_INCLUDE("Cadro/onboarding/OnboardingModel.h")

public:
    using Duration = std::chrono::milliseconds;
    static constexpr Duration showDelay{500};
    static constexpr Duration shownFor{3000};
    static constexpr Duration restFor{1700};

    explicit GuidanceCycle(QObject *parent = nullptr);
    ~GuidanceCycle() override;

    OnboardingModel *model() const { return m_model; }
    void setModel(OnboardingModel *model);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduceMotion);
    bool showCard() const { return m_showCard; }

    // From QML the cycle starts once every property is set, whatever their order.
    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void modelChanged();
    void activeChanged();
    void reduceMotionChanged();
    void showCardChanged();

private:
    void restart();
    void stop();
    QCoro::Task<> run(quint64 run);
    void setShowCard(bool show);

    QPointer<OnboardingModel> m_model;
    bool m_active = false;
    bool m_reduceMotion = false;
    bool m_showCard = false;
    bool m_complete = true;
    quint64 m_run = 0;
    CancellationSource m_cancel;
};

} // namespace cadro::onboarding
