#pragma once

#include "PipeWireRig.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

namespace cadro::capture::test {

// A virtual microphone on the test's PipeWire daemon for as long as this lives, for the
// checks that must find one.
//
//     VirtualMicrophone mic(QStringLiteral("cadro_probe_mic"));
//     ASSERT_TRUE(mic.ready());
class VirtualMicrophone {
public:
    explicit VirtualMicrophone(const QString &name)
        : m_error(PipeWireRig::unreachableReason())
    {
        if (m_error.isEmpty() && m_rig.addMicrophone(name).isEmpty())
            m_error = m_rig.lastError();
    }

    // Success when the microphone is in the daemon's graph; else why not (the daemon out of
    // reach included), for the failure message.
    ::testing::AssertionResult ready() const
    {
        if (m_error.isEmpty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << m_error.toStdString();
    }

private:
    PipeWireRig m_rig;
    QString m_error;
};

// The daemon out of reach for as long as this lives, for the checks that must find no
// microphone: PIPEWIRE_REMOTE names a daemon that does not run, and is put back as it was
// afterwards.
class NoDaemon {
public:
    NoDaemon()
        : m_previous(qgetenv("PIPEWIRE_REMOTE"))
    {
        qputenv("PIPEWIRE_REMOTE", "cadro-no-such-daemon");
    }
    ~NoDaemon()
    {
        if (m_previous.isNull())
            qunsetenv("PIPEWIRE_REMOTE");
        else
            qputenv("PIPEWIRE_REMOTE", m_previous);
    }
    NoDaemon(const NoDaemon &) = delete;
    NoDaemon &operator=(const NoDaemon &) = delete;

private:
    QByteArray m_previous;
};

} // namespace cadro::capture::test
