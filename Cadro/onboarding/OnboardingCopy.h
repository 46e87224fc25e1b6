#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace cadro::onboarding {

// The onboarding copy and money texts for QML, in the user's current locale:
//
//     DeskTitle { text: OnboardingCopy.text("roleTitle") }
//     DeskButton { title: OnboardingCopy.buttonTitle("continueLabel") }
//     PanelText { text: OnboardingCopy.money(model.answers.currencyCode, model.metrics.baselineMonthly) }
class OnboardingCopy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The text of a copy key with placeholders filled: whole numbers without grouping,
    // everything else as text.
    Q_INVOKABLE QString text(const QString &key, const QVariantMap &values = {}) const;
    // The text of a copy key as a button title (arrows removed).
    Q_INVOKABLE QString buttonTitle(const QString &key) const;
    // The text of a copy key split at "|" (bullets, the personalizing items).
    Q_INVOKABLE QStringList pieces(const QString &key) const;

    Q_INVOKABLE QString roleLabel(const QString &value) const;
    Q_INVOKABLE QString sellLabel(const QString &value) const;
    Q_INVOKABLE QString challengeLabel(const QString &value) const;

    // Two runs of text in one paragraph, the second in `accent`, as styled text for a
    // Text item (both runs escaped, so nothing in them is read as markup).
    Q_INVOKABLE static QString twoTone(const QString &plain, const QString &accented, const QColor &accent);

    // Money of the given currency in the current locale.
    Q_INVOKABLE QString money(const QString &currency, qint64 amount) const;
    Q_INVOKABLE QString compactMoney(const QString &currency, qint64 amount) const;
    Q_INVOKABLE QString currencySymbol(const QString &currency) const;
    Q_INVOKABLE QString percent(qint64 value) const;

private:
    void checkKey(const QString &key) const;
};

} // namespace cadro::onboarding
