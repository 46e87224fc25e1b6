#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QObject>

namespace cadro {

// A meeting template stored on the server. Its identity is `id`. Read from the server's
// answers, never written whole (see SavedSetupInput and SavedSetupUpdate). Views read
// it as a value.
struct SavedSetup {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id FINAL)
    Q_PROPERTY(QString name MEMBER name FINAL)
    Q_PROPERTY(QString mode MEMBER mode FINAL)
    Q_PROPERTY(QList<QString> goals MEMBER goals FINAL)
    Q_PROPERTY(QString context MEMBER context FINAL)
    Q_PROPERTY(qint64 usageCount MEMBER usageCount FINAL)
    Q_PROPERTY(QString lastUsed MEMBER lastUsed FINAL)

public:
    QString id;
    QString name;
    QString mode;
    QList<QString> goals;
    QString context; // free text; see SetupBrief and SetupContext for its layouts
    qint64 usageCount = 0;
    QString lastUsed = QStringLiteral("Never"); // the server's display text, never parsed

    friend bool operator==(const SavedSetup &, const SavedSetup &) = default;

    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SavedSetup, id),      CADRO_JSON_FIELD(SavedSetup, name),
                          CADRO_JSON_FIELD(SavedSetup, mode),    CADRO_JSON_FIELD(SavedSetup, goals),
                          CADRO_JSON_FIELD(SavedSetup, context), CADRO_JSON_FIELD(SavedSetup, usageCount),
                          CADRO_JSON_FIELD(SavedSetup, lastUsed)};
    }
};

} // namespace cadro
