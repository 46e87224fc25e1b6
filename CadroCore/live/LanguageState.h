#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace cadro {

// The transcription language status of a session, as the server words it. Its keys sit
// beside the other keys of the object that carries it (the create answer, the language
// event), never under a key of their own. Views read it as a value; an unknown
// confidence is undefined there.
struct LanguageState {
    Q_GADGET
    Q_PROPERTY(QString language MEMBER language FINAL)
    Q_PROPERTY(QString mode MEMBER mode FINAL)
    Q_PROPERTY(QString state MEMBER state FINAL)
    Q_PROPERTY(QString source MEMBER source FINAL)
    Q_PROPERTY(QVariant confidence READ confidenceValue FINAL)
    Q_PROPERTY(QString fallbackReason MEMBER fallbackReason FINAL)

public:
    QString language;
    QString mode = QStringLiteral("explicit");
    QString state = QStringLiteral("locked");
    QString source = QStringLiteral("explicit");
    std::optional<double> confidence;
    QString fallbackReason;

    QVariant confidenceValue() const { return confidence ? QVariant(*confidence) : QVariant(); }

    friend bool operator==(const LanguageState &, const LanguageState &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        using json::field;
        return std::tuple{field("language", &LanguageState::language),
                          field("languageMode", &LanguageState::mode),
                          field("languageState", &LanguageState::state),
                          field("languageSource", &LanguageState::source),
                          field("languageConfidence", &LanguageState::confidence),
                          field("fallbackReason", &LanguageState::fallbackReason)};
    }
};

} // namespace cadro
