#pragma once

#include "tests/support/Wait.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace cadro::test {

// The local service program run as the scripts run it, on a free loopback port over
// `dataFile`: its first line on standard output is its address; what follows (the
// e-mails' links) stays in the pipe for the test to read.
class LocalServiceProcess {
public:
    explicit LocalServiceProcess(QString program) : m_program(std::move(program)) {}
    ~LocalServiceProcess()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Starts it and reads its address; false when it ended or printed something else.
    bool start(const QString &dataFile, const QStringList &arguments = {})
    {
        m_process.start(m_program, QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"),
                                               dataFile} + arguments);
        if (!waitUntil([&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; }, 20000))
            return false;
        m_address = QString::fromUtf8(m_process.readLine()).trimmed();
        return QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:\\d+$")).match(m_address).hasMatch();
    }

    // SIGTERM, as Control+C in the terminal: true when it ended cleanly.
    bool stop()
    {
        m_process.terminate();
        return m_process.waitForFinished(20000) && m_process.exitStatus() == QProcess::NormalExit
               && m_process.exitCode() == 0;
    }

    const QString &address() const { return m_address; }
    QProcess &process() { return m_process; }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QString m_program;
    QProcess m_process;
    QString m_address;
};

} // namespace cadro::test
