/*
 * Builds audio devices for tests by running command-line tools against a live PipeWire daemon:
 * pactl, pw-metadata and pw-loopback for the devices, sox and pw-play for sound. Short commands go
 * through run(), which waits for them, while microphones and players stay alive as child processes
 * the rig owns. A new device is recorded for cleanup before waitForNode() polls for it, so the
 * destructor removes it even if it never showed up. Failures land in m_error, which a later
 * success does not clear.
 */
#include "PipeWireRig.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <csignal>

namespace cadro::capture::test {

// The process id keeps node names apart when several test processes share a daemon. Rigs within
// one process get the same suffix, so they need different base names.
PipeWireRig::PipeWireRig() : m_suffix(QString::number(QCoreApplication::applicationPid())) {}

// Players end first, while the sinks they play into still exist, then the loopbacks, then the null
// sinks. The WAV files outlast this body because m_dir is destroyed after it.
PipeWireRig::~PipeWireRig()
{
    // SIGTERM, which `timeout` passes on to its pw-play; a SIGKILL would orphan the player.
    for (auto &p : m_players) {
        p->terminate();
        if (!p->waitForFinished(2000))
            p->kill();
    }
    for (auto &[name, p] : m_mics) {
        ::kill(pid_t(p->processId()), SIGCONT); // a test may have frozen it
        p->kill();
        p->waitForFinished(2000);
    }
    for (const auto &module : m_modules)
        run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module});
}

QString PipeWireRig::unreachableReason()
{
    // Uses its own QProcess because run() reports through m_error, which a static method does not
    // have.
    QProcess p;
    p.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    if (!p.waitForStarted(5000))
        return QStringLiteral("pactl could not be started (is pulseaudio-utils installed?)");
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        return QStringLiteral("PipeWire is not reachable (XDG_RUNTIME_DIR=%1): %2")
            .arg(qEnvironmentVariable("XDG_RUNTIME_DIR"), QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return {};
}

bool PipeWireRig::run(const QString &program, const QStringList &args, QString *out, int timeoutMs)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished() is also false when the program never started or ran past timeoutMs. On
    // each of these failures *out is left untouched.
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        m_error = program + QLatin1Char(' ') + args.join(QLatin1Char(' ')) + QStringLiteral(": ")
                  + QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        return false;
    }
    if (out)
        *out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return true;
}

QProcess *PipeWireRig::spawn(const QString &program, const QStringList &args)
{
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->setStandardOutputFile(QProcess::nullDevice());
    p->start(program, args);
    if (!p->waitForStarted(5000)) {
        m_error = program + QStringLiteral(" did not start");
        return nullptr;
    }
    // The vector owns the process. The returned pointer stays valid while the vector grows, until
    // the rig is destroyed.
    m_players.push_back(std::move(p));
    return m_players.back().get();
}

bool PipeWireRig::waitForNode(const QString &listCommand, const QString &node)
{
    // The daemon announces new nodes asynchronously; poll its list until the node is there.
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QString out;
        // The short list separates its columns with tabs, so a tab on both sides matches the whole
        // name: waiting for cadro_mic_77 is not satisfied by cadro_mic_77_feed.
        if (run(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("short"), listCommand}, &out)
            && out.contains(QLatin1Char('\t') + node + QLatin1Char('\t')))
            return true;
        QThread::msleep(20);
    }
    m_error = node + QStringLiteral(" did not appear");
    return false;
}

QString PipeWireRig::addSink(const QString &name)
{
    const QString node = name + QLatin1Char('_') + m_suffix;
    QString module;
    if (!run(QStringLiteral("pactl"),
             {QStringLiteral("load-module"), QStringLiteral("module-null-sink"), QStringLiteral("sink_name=") + node},
             &module))
        return {};
    // pactl prints the index of the loaded module, which is what unload-module takes later;
    // trimming drops the line end.
    m_modules << module.trimmed();
    return waitForNode(QStringLiteral("sinks"), node) ? node : QString();
}

QString PipeWireRig::setUpMeeting(Meeting *meeting)
{
    if (const QString reason = unreachableReason(); !reason.isEmpty())
        return reason + QStringLiteral("\nRun the capture tests through scripts/with-test-services.sh.");
    meeting->sink = addSink(QStringLiteral("cadro_meeting"));
    if (meeting->sink.isEmpty())
        return lastError();
    meeting->mic = addMicrophone(QStringLiteral("cadro_mic"));
    if (meeting->mic.isEmpty())
        return lastError();
    setDefaultSink(meeting->sink);
    setDefaultSource(meeting->mic);
    return {};
}

QString PipeWireRig::addMicrophone(const QString &name)
{
    // With process id 77, "cadro_mic" becomes the source cadro_mic_77, fed by the sink
    // cadro_mic_77_feed. Both must be listed before the name is returned, since a test plays into
    // the one and records from the other.
    const QString node = name + QLatin1Char('_') + m_suffix;
    auto p = std::make_unique<QProcess>();
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QStringLiteral("pw-loopback"),
             {QStringLiteral("-n"), node + QStringLiteral("_pair"),
              QStringLiteral("--capture-props=media.class=Audio/Sink node.name=%1_feed audio.position=[MONO]").arg(node),
              QStringLiteral("--playback-props=media.class=Audio/Source node.name=%1 audio.position=[MONO]").arg(node)});
    if (!p->waitForStarted(5000)) {
        m_error = QStringLiteral("pw-loopback did not start");
        return {};
    }
    m_mics.emplace_back(node, std::move(p));
    return waitForNode(QStringLiteral("sources"), node) && waitForNode(QStringLiteral("sinks"), node + QStringLiteral("_feed"))
               ? node
               : QString();
}

qint64 PipeWireRig::micPid(const QString &name) const
{
    // The name is the full node name that addMicrophone() returned, suffix included. Check for 0
    // before signalling the result: kill() with pid 0 reaches the caller's whole process group.
    for (const auto &[node, p] : m_mics)
        if (node == name)
            return p->processId();
    return 0;
}

void PipeWireRig::killMicrophone(const QString &name)
{
    // The entry stays in m_mics after the kill, so the destructor still reaps the process.
    for (auto &[node, p] : m_mics) {
        if (node == name) {
            ::kill(pid_t(p->processId()), SIGKILL);
            ::kill(pid_t(p->processId()), SIGCONT);
        }
    }
}

void PipeWireRig::setDefaultSink(const QString &node)
{
    run(QStringLiteral("pw-metadata"), {QStringLiteral("0"), QStringLiteral("default.configured.audio.sink"),
                                        QStringLiteral("{ \"name\": \"%1\" }").arg(node),
                                        // Without the type the session manager ignores the value.
                                        QStringLiteral("Spa:String:JSON")});
}

void PipeWireRig::setDefaultSource(const QString &node)
{
    run(QStringLiteral("pactl"), {QStringLiteral("set-default-source"), node});
}

QString PipeWireRig::tone(double hz, int rate, int channels, double seconds)
{
    // The length is not part of the name: a second tone with the same frequency, rate and channels
    // overwrites the first file.
    const QString file = m_dir.filePath(QStringLiteral("tone-%1-%2-%3.wav").arg(hz).arg(rate).arg(channels));
    if (!run(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QString::number(rate),
                                     QStringLiteral("-c"), QString::number(channels), QStringLiteral("-b"),
                                     QStringLiteral("16"), file, QStringLiteral("synth"), QString::number(seconds),
                                     QStringLiteral("sine"), QString::number(hz), QStringLiteral("vol"),
                                     QStringLiteral("0.5")}))
        return {};
    return file;
}

// Returns once the player process has started, not when sound flows or ends. A failed start shows
// only in lastError().
void PipeWireRig::play(const QString &file, const QString &targetNode)
{
    // pw-play waits for ever when nothing links it; the timeout bounds every player.
    spawn(QStringLiteral("timeout"),
          {QStringLiteral("20"), QStringLiteral("pw-play"), QStringLiteral("--target"), targetNode, file});
}

} // namespace cadro::capture::test
