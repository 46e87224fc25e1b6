/*
 * Builds capture errors as finished text: the step "start microphone" with code -5 becomes "start
 * microphone failed: -5".
 */
#include "Cadro/capture/MeetingCaptureError.h"

namespace cadro::capture {

MeetingCaptureError MeetingCaptureError::stepFailed(const QString &step, int code)
{
    return MeetingCaptureError(step + QStringLiteral(" failed: ") + QString::number(code));
}

MeetingCaptureError MeetingCaptureError::failed(QString text)
{
    return MeetingCaptureError(std::move(text));
}

} // namespace cadro::capture
