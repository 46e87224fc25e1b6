// Signs a user in at the local service and keeps the token pair in the keyring, where
// the application's session restore looks for the same service address, so that the
// next launch against that service starts signed in. It goes through the application's
// own authentication service; it adds nothing to the application.
//
//   printf '%s' "$password" | cadro-demo-sign-in --api-base http://127.0.0.1:PORT --email EMAIL
//
// The address is the one the application is given as "-CadroAPIBase"; only a loopback
// address is accepted, as the password travels unencrypted to a local service. The
// password is read from standard input (up to its first line break), so it never shows
// in a process list; no token is ever printed.
// Exit status: 0 signed in; 1 the service or the keyring refused; 2 bad usage; 3 no
// answer within a few seconds (a locked keyring asking for its password in a prompt that
// nobody answers): the run goes on signed out rather than waiting for ever.
#include "CadroCore/account/AuthService.h"
#include "CadroCore/api/AppEnvironment.h"
#include "CadroCore/common/SystemLiveClock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCoroTask>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QTextStream>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

using namespace cadro;

namespace {

constexpr int kRefused = 1;
constexpr int kBadUsage = 2;
constexpr int kNoAnswer = 3;
// The local service answers at once; only the keyring can keep the sign-in waiting.
constexpr std::chrono::seconds kAnswerWait{5};

int fail(int status, const QString &message)
{
    std::fprintf(stderr, "cadro-demo-sign-in: %s\n", qPrintable(message));
    return status;
}

bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

QCoro::Task<int> signIn(AuthService *auth, QString email, QString password)
{
    const auto user = co_await auth->signIn(email, password);
    // `auth` lives on main's stack until the event loop has ended.
    if (!user)
        co_return fail(kRefused, user.error().message());
    // An answer without a token pair signs nobody in and stores nothing.
    if (!auth->state().isSignedIn())
        co_return fail(kRefused, QStringLiteral("The service signed %1 in without a session.").arg(user->email));
    std::printf("Signed in as %s.\n", qPrintable(user->email));
    co_return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cadro-demo-sign-in"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Signs a user in at the local service and stores the session where Cadro finds it. "
        "The password is read from standard input."));
    parser.addHelpOption();
    const QCommandLineOption baseOption(QStringLiteral("api-base"),
                                        QStringLiteral("The local service's address, as Cadro is given it."),
                                        QStringLiteral("address"));
    const QCommandLineOption emailOption(QStringLiteral("email"), QStringLiteral("The account's e-mail."),
                                         QStringLiteral("email"));
    parser.addOption(baseOption);
    parser.addOption(emailOption);
    parser.process(app);

    const std::optional<AppEnvironment> environment = AppEnvironment::custom(parser.value(baseOption));
    if (!environment)
        return fail(kBadUsage, QStringLiteral("--api-base needs an http or https address, got \"%1\".")
                                   .arg(parser.value(baseOption)));
    if (!isLoopback(environment->apiBaseURL))
        return fail(kBadUsage, QStringLiteral("--api-base must be a loopback address (127.0.0.1, ::1 or localhost)."));
    const QString email = parser.value(emailOption).trimmed();
    if (email.isEmpty())
        return fail(kBadUsage, QStringLiteral("--email is required."));
    const QString password = QTextStream(stdin).readLine();
    if (password.isEmpty())
        return fail(kBadUsage, QStringLiteral("no password on standard input."));

    QNetworkAccessManager network;
    // No token store given: the keyring under the environment's service name, as the
    // application itself uses.
    const auto auth = AuthService::create(*environment, nullptr, std::make_shared<SystemLiveClock>(), &network, {}, {});
    QCoro::connect(signIn(auth.get(), email, password), &app, [](int status) { QCoreApplication::exit(status); });
    // The keyring is written on a worker thread, so this event loop stays free to end the
    // wait. A call left waiting for an unlock prompt cannot be waited out on the way out,
    // so the process leaves at once.
    QTimer::singleShot(kAnswerWait, &app, [] {
        fail(kNoAnswer, QStringLiteral("no answer within %1 s (the keyring may be locked and asking for its "
                                       "password); Cadro starts signed out.")
                            .arg(kAnswerWait.count()));
        std::fflush(stdout);
        std::_Exit(kNoAnswer);
    });
    return app.exec();
}
