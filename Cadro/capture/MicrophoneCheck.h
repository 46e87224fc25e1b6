#pragma once

#include <QCoroTask>

namespace cadro::capture {

// hasMicrophoneSource() without blocking the caller: the probe runs on a thread of its own
// and the awaiting frame resumes, on its own thread, with the answer. The frame owns the
// thread, so a caller released meanwhile is never touched.
QCoro::Task<bool> checkMicrophoneSource();

} // namespace cadro::capture
