#pragma once

#include "CadroCore/practice/PracticeAudioSink.h"

#include <QStringList>
#include <atomic>
#include <mutex>

namespace cadro::test {

// A practice sink that records what it was asked to play, one line per call
// ("open 24000x1", "chunk <hex>", "end", "clip <mime> <bytes>", "stop"). `playing` is what
// isPlaying() reports; the gate reads it from the capture's thread. `full` is what
// enqueue() reports.
class TestPracticeSink final : public PracticeAudioSink {
public:
    void openStream(qint64 sampleRate, qint64 channels) override
    {
        record(QStringLiteral("open %1x%2").arg(sampleRate).arg(channels));
    }
    Enqueued enqueue(const QByteArray &pcm) override
    {
        record(QStringLiteral("chunk ") + QString::fromLatin1(pcm.toHex()));
        return full ? Enqueued::Full : Enqueued::Taken;
    }
    void endStream() override { record(QStringLiteral("end")); }
    void playEncoded(const QByteArray &bytes, const QString &mimeType) override
    {
        record(QStringLiteral("clip ") + mimeType + u' ' + QString::fromLatin1(bytes));
    }
    void stop() override { record(QStringLiteral("stop")); }
    bool isPlaying() const override { return playing; }

    QStringList calls() const
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // The calls other than stop(), which every teardown makes.
    QStringList playback() const
    {
        QStringList out = calls();
        out.removeAll(QStringLiteral("stop"));
        return out;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_calls.clear();
    }

    std::atomic<bool> playing = false;
    // Whether enqueue() reports its queue full.
    std::atomic<bool> full = false;

private:
    void record(QString call)
    {
        std::lock_guard lock(m_mutex);
        m_calls.append(std::move(call));
    }

    mutable std::mutex m_mutex;
    QStringList m_calls;
};

} // namespace cadro::test
