#include "CadroCore/practice/PracticeAudioSink.h"

namespace cadro {

// Out of line, so the interface's vtable has one home.
PracticeAudioSink::~PracticeAudioSink() = default;

} // namespace cadro
