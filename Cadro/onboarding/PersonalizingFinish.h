#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include "CadroCore/common/CancellationToken.h"

namespace cadro::onboarding {

class OnboardingModel;

// The personalizing page's way out: 0.45 s after its 3.2 s run (3.65 s from the page's
// start, on the model's LiveClock) it moves the flow on, if the flow is still on the
// personalizing step. A page that goes away earlier (the panel closes) moves it on at
// once, so the interstitial is never shown twice; a flow that has left the step already
// (the user went back) is left alone.
//
//     PersonalizingFinish { model: page.model }
class PersonalizingFinish : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(cadro::onboarding::OnboardingModel *model READ model WRITE setModel FINAL)
    Q_MOC_INCLUDE("Cadro/onboarding/OnboardingModel.h")

public:
    explicit PersonalizingFinish(QObject *parent = nullptr);
    ~PersonalizingFinish() override;

    OnboardingModel *model() const { return m_model; }
    void setModel(OnboardingModel *model);

    // Starts the wait; QML calls it once the declaration is complete.
    void start();

    void classBegin() override {}
    void componentComplete() override { start(); }

private:
    QCoro::Task<> waitAndFinish();
    void finish();

    QPointer<OnboardingModel> m_model;
    CancellationSource m_cancel;
    bool m_started = false;
    bool m_finished = false;
};

} // namespace cadro::onboarding
