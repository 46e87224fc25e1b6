#pragma once

#include "CadroCore/api/JSONValue.h"

#include <QString>
#include <QStringList>

namespace cadro::onboarding {

// What the user told the onboarding questions about their selling. Equal when every
// field is.
struct OnboardingAnswers {
    QString role;            // a stored role value; empty until the question is answered
    QStringList sellWhat;    // in the order chosen
    QStringList challenges;  // in the order chosen
    int confidence = 50;
    int callsPerMonth = 15;
    int closeRate = 20;
    int dealValue = 5000;
    QString currencyCode = defaultCurrencyCode();

    bool operator==(const OnboardingAnswers &) const = default;

    // The current locale's ISO 4217 code, "EUR" when it has none.
    static QString defaultCurrencyCode();

    // The audience label derived from role and products.
    QString persona() const;
    // The conversation profile sent to the server: version, persona and the answers.
    JSONValue::Object profilePayload() const;
};

} // namespace cadro::onboarding
