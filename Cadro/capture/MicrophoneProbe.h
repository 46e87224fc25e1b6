#pragma once

#include <chrono>

namespace cadro::capture {

// Whether the audio graph holds a microphone to capture: a node of the class
// "Audio/Source" (a device) or "Audio/Source/Virtual". Connects to the PipeWire daemon,
// lists its nodes once and disconnects; blocks the calling thread for at most `timeout`.
// No daemon, or no complete answer in time: false.
bool hasMicrophoneSource(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));

} // namespace cadro::capture
