// The service paths the application's sources name, each matched to a route the local
// service serves: a call added to the client without a route here fails this test, before
// a user meets "no such route". (The routes test calls every served route through its
// handler.) Paths are read from the client library's string literals, comment lines aside.
#include "tests/localservice/LocalServiceFixture.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <set>

using namespace cadro;
using namespace cadro::test;

namespace {

// Paths the client names that are not the service's: the parts of the links it opens
// (e-mail confirmation, password reset, the Apple page's return).
const std::set<QString> kLinkPaths = {"/email/confirm", "/password/reset", "/password/reset/confirm", "/apple-web"};

// Every literal of the client library that reads as a service path ("/word/word-2/").
std::set<QString> clientPaths()
{
    std::set<QString> paths;
    const QRegularExpression literal(QStringLiteral("\"(/[a-z][a-z0-9_/-]*)\""));
    QDirIterator files(QStringLiteral(CADRO_SOURCE_DIR "/CadroCore"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(u"//") || line.startsWith(u'*') || line.startsWith(u"/*"))
                continue;
            for (const QRegularExpressionMatch &match : literal.globalMatch(line))
                if (!kLinkPaths.contains(match.captured(1)))
                    paths.insert(match.captured(1));
        }
    }
    return paths;
}

// A literal is served when it is a whole route, the head of one before an id ("/sessions/"),
// or the tail of one after an id ("/end").
bool served(const QString &path, const std::set<QString> &patterns)
{
    return std::any_of(patterns.begin(), patterns.end(), [&path](const QString &pattern) {
        return pattern == path || (path.endsWith(u'/') && pattern.startsWith(path + QStringLiteral("{}")))
               || pattern.endsWith(QStringLiteral("{}") + path);
    });
}

TEST_F(LocalServiceTest, EveryPathTheClientNamesIsServed)
{
    std::set<QString> patterns{QStringLiteral("/ws/{}"), QStringLiteral("/ws/practice/{}")};
    for (const local::Router::Route &route : service->router().routes())
        patterns.insert(route.pattern);

    const std::set<QString> paths = clientPaths();
    // The scan sees the client: its calls of every kind are among what it found.
    for (const char *known : {"/app-config", "/auth/refresh", "/sessions/", "/suggestion-ratings", "/practice/voices"})
        EXPECT_TRUE(paths.contains(QString::fromLatin1(known))) << known;
    for (const QString &path : paths)
        EXPECT_TRUE(served(path, patterns)) << "the client names " << path.toStdString() << ", which no route serves";

    // The matching itself: a head, a tail and a stranger.
    EXPECT_TRUE(served(QStringLiteral("/practice/scenarios/"), patterns));
    EXPECT_TRUE(served(QStringLiteral("/finish"), patterns));
    EXPECT_FALSE(served(QStringLiteral("/sessions/archive"), patterns));
    EXPECT_FALSE(served(QStringLiteral("/archive"), patterns));
}

} // namespace
