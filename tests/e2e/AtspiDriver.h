#pragma once

#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace cadro::test {

// The user's hands: atspi_driver.py as a child process, asked one command at a time
// ("click <name>", "rightclick <name>", "wait <name>", "gone <name>", "text <name>",
// "field <name>" for a text field's role and text, "listen" and "heard" for the text its
// change events insert; a name may be a path "Outer >> Inner"; "key <keysym>" presses a key). The driver reads this process's controls over AT-SPI, which this
// process answers from its event loop: every question turns the loop until the answer
// line comes. Answers are "ok ..." or "error ...".
class AtspiDriver {
public:
    // How long the driver waits for a name before it answers "error".
    static constexpr int waitSeconds = 10;

    ~AtspiDriver() { stop(); }

    bool start(const QString &script)
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({script, QString::number(QCoreApplication::applicationPid()), QStringLiteral("--timeout"),
                                QString::number(waitSeconds)});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return false;
        return readLine() == QStringLiteral("ready");
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The driver's answer to one command; "error driver: ..." when it said nothing in time.
    QString ask(const QString &command)
    {
        m_process.write(command.toUtf8() + '\n');
        return readLine();
    }

    // "ok" answers lose their "ok"; anything else is returned whole, for the failure's text.
    static bool isOk(const QString &answer) { return answer == u"ok" || answer.startsWith(u"ok "); }

    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QString readLine()
    {
        const bool answered = waitUntil([this] { return m_process.canReadLine() || m_process.state() != QProcess::Running; },
                                        (waitSeconds + 10) * 1000);
        if (!m_process.canReadLine())
            return answered ? QStringLiteral("error driver: it ended: ") + errors()
                            : QStringLiteral("error driver: no answer in time");
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
};

} // namespace cadro::test
