#pragma once

#include "CadroCore/account/GoogleSignInSettings.h"
#include "CadroCore/api/AppEnvironment.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace cadro {
class UserDefaults;
class TokenStore;
class LiveClock;
class AudioFrameSource;
class LiveSocketFactory;
class PracticeAudioSink;
class BrowserLauncher;
} // namespace cadro

namespace cadro::live {
class MicrophoneAccess;
}

namespace cadro::onboarding {
class SocialSignIn;
class PermissionBackend;
}

namespace cadro::shell {

// What the desktop controller builds the application over. Every part left empty is the
// production one; tests give their own.
struct DesktopParts {
    // The launch arguments, program path first.
    QStringList arguments;
    // The user's preferences; none: the standard store.
    std::shared_ptr<UserDefaults> defaults;
    // The service's deployment; none: resolved from the arguments with overrides not
    // allowed, which gives production.
    std::optional<AppEnvironment> environment;
    // Where the tokens live; none: the keyring under the environment's service name.
    std::shared_ptr<TokenStore> tokenStore;
    // The clock of every wait; none: the system's monotonic clock.
    std::shared_ptr<LiveClock> clock;
    // The meeting's audio; none: capture of the microphone and the playback on PipeWire.
    std::shared_ptr<AudioFrameSource> audio;
    // The live socket transport; none: QWebSocket.
    std::shared_ptr<LiveSocketFactory> sockets;
    // The microphone check of the live and practice starts; none: PipeWire's.
    std::shared_ptr<live::MicrophoneAccess> microphone;
    // The practice's microphone and its player of the buyer's voice; none: a capture of its
    // own and the PipeWire player.
    std::shared_ptr<AudioFrameSource> practiceAudio;
    std::shared_ptr<PracticeAudioSink> practiceSink;
    // The Apple and Google sign-in of the account step; none: the sign-ins in the browser,
    // over the two parts below.
    std::shared_ptr<onboarding::SocialSignIn> socialSignIn;
    // The onboarding permissions step's checks; none: PipeWire's, the session bus's and
    // the system audio probe on a capture engine of its own.
    std::shared_ptr<onboarding::PermissionBackend> permissions;
    // The browser the sign-ins with Apple and Google open; none: the desktop's default.
    std::shared_ptr<BrowserLauncher> browser;
    // Google's addresses and the application's client there; none: the build's.
    std::optional<GoogleSignInSettings> googleSignIn;
};

} // namespace cadro::shell
