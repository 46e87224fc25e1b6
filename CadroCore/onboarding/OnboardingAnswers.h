#pragma once

#include "CadroCore/api/JSONValue.h"
#include "CadroCore/json/JsonCodec.h"
#include "CadroCore/onboarding/Money.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace cadro::onboarding {

// What the user told the onboarding flow about their selling. Stored as JSON under the
// answers key of the user defaults after every change: all eight members are always
// written under their field names ("sellWhat", not "sell_what"), and reading is strict,
// so a stored value missing a member or holding a wrong type is refused whole (extra
// members are ignored). The numbers are not range-checked here; the step controls
// bound them.
struct OnboardingAnswers {
    Q_GADGET
    Q_PROPERTY(QString role MEMBER role)
    Q_PROPERTY(QStringList sellWhat MEMBER sellWhat)
    Q_PROPERTY(QStringList challenges MEMBER challenges)
    Q_PROPERTY(qint64 confidence MEMBER confidence)
    Q_PROPERTY(qint64 callsPerMonth MEMBER callsPerMonth)
    Q_PROPERTY(qint64 closeRate MEMBER closeRate)
    Q_PROPERTY(qint64 dealValue MEMBER dealValue)
    Q_PROPERTY(QString currencyCode MEMBER currencyCode)
    Q_PROPERTY(QString persona READ persona)

public:
    QString role;           // a stored role value, empty until the question is answered
    QStringList sellWhat;   // stored product values in the order chosen
    QStringList challenges; // stored challenge values in the order chosen
    qint64 confidence = 50;
    qint64 callsPerMonth = 15;
    qint64 closeRate = 20;
    qint64 dealValue = 5000;
    QString currencyCode = defaultCurrencyCode(); // taken from the locale when built

    bool operator==(const OnboardingAnswers &) const = default;

    // The audience label of the role, in its software form when "Software / SaaS" is
    // among the products ("SaaS Founders").
    QString persona() const;

    // The conversation profile sent to the server: version 3, the persona and one
    // {key, question, answer} object per answer with the stored (English) values; the
    // numbers are JSON reals. The settings page reads "key" and "answer" back.
    JSONValue::Object profilePayload() const;

    static constexpr auto jsonReading = json::Reading::Strict;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(OnboardingAnswers, role),
                          CADRO_JSON_FIELD(OnboardingAnswers, sellWhat),
                          CADRO_JSON_FIELD(OnboardingAnswers, challenges),
                          CADRO_JSON_FIELD(OnboardingAnswers, confidence),
                          CADRO_JSON_FIELD(OnboardingAnswers, callsPerMonth),
                          CADRO_JSON_FIELD(OnboardingAnswers, closeRate),
                          CADRO_JSON_FIELD(OnboardingAnswers, dealValue),
                          CADRO_JSON_FIELD(OnboardingAnswers, currencyCode)};
    }
};

// The stored JSON form (field-name keys) and its strict reading.
QByteArray encodeAnswers(const OnboardingAnswers &answers);
std::optional<OnboardingAnswers> decodeAnswers(const QByteArray &stored);

} // namespace cadro::onboarding
