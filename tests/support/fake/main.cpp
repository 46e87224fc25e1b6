// Runs the fake service on a fixed port with its canned answers, for local runs of the
// application:  cadro-fake-service [--port 8010]
#include "tests/support/fake/CannedRoutes.h"
#include "tests/support/fake/FakeService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("cadro-fake-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves the fake Cadro service on 127.0.0.1."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"),
                                        QStringLiteral("TCP port to listen on (0 picks a free one)."),
                                        QStringLiteral("port"), QStringLiteral("8010"));
    parser.addOption(portOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    if (!ok || port > 65535) {
        std::fprintf(stderr, "cadro-fake-service: invalid port \"%s\"\n", qPrintable(parser.value(portOption)));
        return 2;
    }

    cadro::test::FakeService service;
    cadro::test::installCannedRoutes(service);
    if (!service.start(quint16(port))) {
        std::fprintf(stderr, "cadro-fake-service: cannot listen on 127.0.0.1:%u: %s\n", port,
                     qPrintable(service.errorString()));
        return 1;
    }
    // One line for scripts that start the service and wait for it.
    std::printf("%s\n", qPrintable(service.baseUrl()));
    std::fflush(stdout);
    return app.exec();
}
