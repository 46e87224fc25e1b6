/*
 * Turns copy keys into finished display texts: the JSON table is loaded on first use and kept,
 * onboardingText looks a key up and fills in its values, and the two helpers reshape a text
 * afterwards.
 */
#include "CadroCore/onboarding/OnboardingText.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace cadro::onboarding {

namespace {

// The English table, read once. A table that cannot be read leaves every key missing,
// which shows the keys themselves rather than failing.
const QHash<QString, QString> &copyTable()
{
    // The first lookup runs the lambda and later ones reuse its result, so a table that failed to
    // load stays empty until the application restarts.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> entries;
        QFile file(QStringLiteral(":/cadro/onboarding/copy/en.json"));
        if (!file.open(QIODevice::ReadOnly))
            return entries;
        // Malformed JSON gives a null document and so an empty object, which ends like an
        // unreadable file.
        const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (it.value().isString())
                entries.insert(it.key(), it.value().toString());
        return entries;
    }();
    return table;
}

} // namespace

QString onboardingText(const QString &key, const CopyValues &values)
{
    const QString fullKey = QStringLiteral("onboarding.") + key;
    QString text = copyTable().value(fullKey, fullKey);
    // Values are applied in list order to the text filled so far, so a placeholder inside an
    // earlier value is replaced by a later one, and "$count" also matches the start of "$counter":
    // list the longer name first.
    for (const auto &[name, value] : values) {
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value.text);
        text.replace(QLatin1Char('$') + name, value.text);
    }
    return text;
}

bool hasOnboardingText(const QString &key)
{
    return copyTable().contains(QStringLiteral("onboarding.") + key);
}

QString withoutArrows(QString title)
{
    // The arrow goes together with its space first; the other order would leave "Next " with a
    // trailing blank.
    title.remove(QStringLiteral(" \u2192"));
    title.remove(QChar(0x2192));
    return title;
}

QStringList copyPieces(const QString &text)
{
    return text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
}

} // namespace cadro::onboarding
