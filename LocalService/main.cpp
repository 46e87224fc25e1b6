// Runs the local service in the foreground:
//     cadro-local-service [--port N] [--data FILE] [--developer-password TEXT]
// The first line on standard output is the address; the e-mails' links follow.
#include "LocalService/LocalService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

// The read end, then the write end. Global because a signal handler is given nothing but the
// signal's number.
int signalPipe[2] = {-1, -1};

// Runs in the middle of whatever the program was doing, where Qt calls are not allowed but write
// is. The byte wakes the notifier set up in main, and the event loop then quits in the normal way.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// $XDG_DATA_HOME, or ~/.local/share without it.
QString defaultDataFile()
{
    // The generic location holds no application name, so the folder is added here.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/cadro/local-service.sqlite");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cadro-local-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves a local Cadro service on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("TCP port (0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption dataOption(QStringLiteral("data"),
                                        QStringLiteral("The SQLite file (default $XDG_DATA_HOME/cadro/local-service.sqlite)."),
                                        QStringLiteral("file"), defaultDataFile());
    const QCommandLineOption developerOption(
        QStringLiteral("developer-password"),
        QStringLiteral("The password of the developer unlock; without it the unlock is off."), QStringLiteral("text"));
    parser.addOptions({portOption, dataOption, developerOption});
    // Ends the program itself after --help or an unknown option.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // Text and negative numbers fail the conversion. The upper bound matters because of the later
    // cast to 16 bits: 65536 would become 0 and silently pick a free port.
    if (!ok || port > 65535) {
        std::fprintf(stderr, "cadro-local-service: invalid port \"%s\"\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    cadro::local::ServiceOptions options;
    options.dataFile = parser.value(dataOption);
    // Without the option the password stays unset, which is what turns the unlock off.
    if (parser.isSet(developerOption))
        options.developerPassword = parser.value(developerOption);
    options.mail = [](const QString &subject, const QString &link) {
        std::printf("%s: %s\n", qPrintable(subject), qPrintable(link));
        // Output to a pipe or a file is buffered in blocks; without the flush a waiting reader
        // would not see the link yet.
        std::fflush(stdout);
    };
    cadro::local::LocalService service(std::move(options));
    // An empty text means the start succeeded. Failure exits with 1, a bad argument with 2.
    if (const QString error = service.start(quint16(port)); !error.isEmpty()) {
        std::fprintf(stderr, "cadro-local-service: %s\n", qPrintable(error));
        return 1;
    }
    // Printed only after the start, because with port 0 the address is not known before.
    std::printf("%s\n", qPrintable(service.baseUrl()));
    std::fflush(stdout);

    // SIGTERM and SIGINT end the event loop, so that the database closes cleanly.
    if (::pipe(signalPipe) == 0) {
        // The pipe and its notifier come before the handlers, so that an early signal finds
        // somewhere to write. If the pipe cannot be made, both signals keep their default action.
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        std::signal(SIGTERM, onSignal);
        std::signal(SIGINT, onSignal);
    }
    // After the loop ends, the service is destroyed before the application object, in reverse
    // order of their declaration.
    return app.exec();
}
