#pragma once

#include "CadroCore/common/Expected.h"
#include "CadroCore/live/AudioSource.h"

#include <QByteArrayView>
#include <QString>
#include <functional>

namespace cadro {

// Something that delivers paired audio frames: the meeting capture, or a test double.
// Shared ownership (std::shared_ptr); the live and practice engines drive it.
class AudioFrameSource {
public:
    // Called on the source's own thread, one frame at a time; the bytes are only valid
    // during the call.
    using FrameCallback = std::function<void(AudioSource source, QByteArrayView pcm)>;
    // Called when capture fails after it started; the text is what the user reads.
    using ErrorCallback = std::function<void(const QString &message)>;

    virtual ~AudioFrameSource() = default;

    // Starts delivering audio. Fails with the text the live session reports when capture
    // cannot start.
    virtual Expected<void, QString> start(FrameCallback onFrame, ErrorCallback onError) = 0;
    // Stops delivering audio. No callback runs after stop() has returned.
    virtual void stop() = 0;
};

} // namespace cadro
