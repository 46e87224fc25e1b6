#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace cadro::capture::test {

// The audio devices of a real-daemon test, made on the PipeWire that
// scripts/with-test-services.sh runs: null sinks, virtual microphones (pw-loopback) and
// tone players. Names carry a per-rig suffix; everything is removed again on destruction.
class PipeWireRig {
public:
    PipeWireRig();
    ~PipeWireRig();

    // Empty when the daemon answers; otherwise why it does not, for the failure message.
    static QString unreachableReason();

    // A null sink; returns its node name.
    QString addSink(const QString &name);
    // A virtual microphone: a source fed through the sink "<name>_feed". Returns the
    // source's node name; the loopback's process id is in micPid().
    QString addMicrophone(const QString &name);
    qint64 micPid(const QString &name) const;
    void killMicrophone(const QString &name);

    void setDefaultSink(const QString &node);          // through the "default" metadata
    void setDefaultSource(const QString &node);

    // A WAV file of a sine tone at half amplitude.
    QString tone(double hz, int rate, int channels, double seconds);
    // Plays a file into a sink (the microphone's feed for a microphone).
    void play(const QString &file, const QString &targetNode);

    QString lastError() const { return m_error; }

    // The devices of a meeting: a sink and a virtual microphone, made the defaults. Empty
    // on success, otherwise what went wrong (a daemon that cannot be reached included).
    struct Meeting {
        QString sink;
        QString mic;
    };
    QString setUpMeeting(Meeting *meeting);

private:
    bool run(const QString &program, const QStringList &args, QString *out = nullptr, int timeoutMs = 10000);
    bool waitForNode(const QString &listCommand, const QString &node);
    QProcess *spawn(const QString &program, const QStringList &args);

    QString m_suffix;
    QTemporaryDir m_dir;
    QStringList m_modules;
    std::vector<std::pair<QString, std::unique_ptr<QProcess>>> m_mics;
    std::vector<std::unique_ptr<QProcess>> m_players;
    QString m_error;
};

} // namespace cadro::capture::test
