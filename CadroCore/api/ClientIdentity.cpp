#include "CadroCore/api/ClientIdentity.h"

#include "cadro/BuildConfig.h"

#include <QNetworkRequest>

namespace cadro {

namespace {
// Only spaces and tabs: a line break inside a build number is kept, as it was given.
QString trimSpacesAndTabs(const QString &text)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

const ClientIdentity &ClientIdentity::current()
{
    // A function-local static is initialised exactly once, even under concurrent first use.
    static const ClientIdentity identity =
        fromVersion(QString::fromUtf8(build::appVersion), QString::fromUtf8(build::buildNumber));
    return identity;
}

ClientIdentity ClientIdentity::fromVersion(const QString &version, const QString &build)
{
    return ClientIdentity{
        .platform = QStringLiteral("linux"),
        .client = QStringLiteral("native"),
        .appVersion = normalizeVersion(version),
        .build = trimSpacesAndTabs(build),
    };
}

QString ClientIdentity::normalizeVersion(const QString &version)
{
    const QString trimmed = trimSpacesAndTabs(version);
    const qsizetype plus = trimmed.indexOf(QLatin1Char('+'));
    return plus < 0 ? trimmed : trimmed.left(plus);
}

QList<std::pair<QByteArray, QByteArray>> ClientIdentity::headers() const
{
    QList<std::pair<QByteArray, QByteArray>> result{
        {platformHeader, platform.toUtf8()},
        {clientHeader, client.toUtf8()},
    };
    if (!appVersion.isEmpty())
        result.append({appVersionHeader, appVersion.toUtf8()});
    if (!build.isEmpty())
        result.append({buildHeader, build.toUtf8()});
    return result;
}

void ClientIdentity::apply(QNetworkRequest &request) const
{
    for (const auto &[name, value] : headers())
        request.setRawHeader(name, value);
}

} // namespace cadro
