#pragma once

#include "CadroCore/onboarding/OnboardingAnswers.h"
#include "CadroCore/onboarding/PotentialFigures.h"
#include "CadroCore/onboarding/UpliftFigures.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace cadro::onboarding {

// The figures and texts of the question pages for QML, in the user's current locale:
// what a slider position stores, the lines under the sliders, the deal amount field's
// text in both directions and the potential page's totals.
//
//     onMoved: page.model.setCloseRate(OnboardingFigures.sliderValue(slider.value))
//     PanelText { text: OnboardingFigures.closedDealsLine(answers.callsPerMonth, answers.closeRate) }
class OnboardingFigures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList dealCurrencies READ dealCurrencies CONSTANT FINAL)
    Q_PROPERTY(QList<qint64> dealPresets READ dealPresets CONSTANT FINAL)
    // The uplift page's reveal: the boosted bar grows from the baseline's height to the
    // peak, and the yearly figure rolls up, each after its delay (milliseconds).
    Q_PROPERTY(double upliftBarBase READ upliftBarBase CONSTANT FINAL)
    Q_PROPERTY(double upliftBarPeak READ upliftBarPeak CONSTANT FINAL)
    Q_PROPERTY(int upliftBarDelay READ upliftBarDelay CONSTANT FINAL)
    Q_PROPERTY(int upliftFigureDelay READ upliftFigureDelay CONSTANT FINAL)
    // The potential page's figure cards count up this long after they are shown
    // (milliseconds).
    Q_PROPERTY(int statCountDelay READ statCountDelay CONSTANT FINAL)

public:
    using QObject::QObject;

    static QStringList dealCurrencies();
    static double upliftBarBase() { return 46; }
    static double upliftBarPeak() { return 96; }
    static int upliftBarDelay() { return 150; }
    static int upliftFigureDelay() { return 200; }
    static int statCountDelay() { return 800; }
    static QList<qint64> dealPresets();

    Q_INVOKABLE static qint64 sliderValue(double position);
    Q_INVOKABLE static QString confidenceBand(qint64 confidence);
    Q_INVOKABLE static QString callsDisplay(qint64 callsPerMonth);
    Q_INVOKABLE static QString closedDealsLine(qint64 callsPerMonth, qint64 closeRate);

    Q_INVOKABLE static qint64 parseDealAmount(const QString &text);
    Q_INVOKABLE static QString dealAmountText(qint64 amount);

    Q_INVOKABLE static cadro::onboarding::PotentialFigures potential(const cadro::onboarding::OnboardingAnswers &answers);
    // "+" and the four-month gain as money of the currency.
    Q_INVOKABLE static QString gainCaption(const cadro::onboarding::PotentialFigures &figures, const QString &currency);
    // "+" and the close-rate uplift as a percentage.
    Q_INVOKABLE static QString upliftBadge();

    // The tour's uplift page: the monthly figures and the extras a month and a year.
    Q_INVOKABLE static cadro::onboarding::UpliftFigures uplift(const cadro::onboarding::OnboardingAnswers &answers);

    // The feature tour: whether a page shows text (pages 0 to 3), its title and bullets,
    // its counter, the state of a dot (TourDot: 0 passed, 1 current, 2 ahead) and the
    // button's title.
    Q_INVOKABLE static bool isTourTextPage(int page);
    Q_INVOKABLE static QString tourTitle(int page);
    Q_INVOKABLE static QStringList tourBullets(int page);
    Q_INVOKABLE static QString tourCounter(int page);
    Q_INVOKABLE static int tourDot(int dot, int page);
    Q_INVOKABLE static QString tourButtonTitle(int page, bool hasRoute);
    // The sample sections of the summary mock-up: a list of { title, items }.
    Q_INVOKABLE static QVariantList tourSummarySections();

    // The personalizing run at `seconds` in: its progress (0 to 1), the items ticked of
    // `itemCount` and the percentage text.
    Q_INVOKABLE static double personalizingProgress(double seconds);
    Q_INVOKABLE static int personalizingTicked(double progress, int itemCount);
    Q_INVOKABLE static QString personalizingPercent(double progress);
};

} // namespace cadro::onboarding
