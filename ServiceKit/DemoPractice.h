#pragma once

#include "ServiceKit/SocketRoute.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>

namespace cadro {
class LiveClock;
}

namespace cadro::service {

class WireServer;

// A scripted practice call that the server plays on its practice socket, so that a
// local run of the application shows a rehearsal with a speaking buyer, and a test can
// follow one end to end.
//
// The buyer takes turns: "speaking", its words as 16-bit mono PCM (audio_start, chunks,
// audio_end) with their transcript, then "listening" once the words have had time to
// play. While it listens it counts the microphone frames; once `turnBytes` of them have
// arrived it transcribes the user's turn ("processing" first) and speaks its next line.
// After its last line it listens until the client stops; the stop is answered with
// "stopped". Waits run on the clock given (a system clock in the program, a manual one in
// tests). The create and finish calls are the service's canned answers.
struct DemoPractice {
    // What one socket saw, for tests: every frame, those that arrived while the buyer listened,
    // those that arrived while it did not (beyond a short grace for frames already on
    // their way when the turn changed), and whether the stop message came.
    struct Log {
        int frames = 0;
        int framesWhileListening = 0;
        int framesOutOfTurn = 0;
        bool stopReceived = false;
        // The status the script sent last.
        QString status;
    };

    // The buyer's voice: its sample rate, and how late a frame may still arrive after the
    // buyer stopped listening without counting as out of turn.
    static constexpr int sampleRate = 24000;
    static constexpr std::chrono::milliseconds grace{500};

    // The buyer's lines, in order; the first is the scenario's opener, which the client
    // shows from the scenario, so it is spoken without a transcript.
    static const QStringList &buyerLines();
    // What the service "hears" in the user's turns, in order (repeating the last).
    static const QStringList &userLines();
    // A voice-like sound of `ms` milliseconds as 16-bit little-endian mono PCM.
    static QByteArray voice(int ms);
    // How long the buyer takes to say `line`.
    static std::chrono::milliseconds speakingTime(const QString &line);

    // Serves the script on the practice socket route ("/ws/practice/"); the returned log
    // follows the newest socket. `turnBytes` of microphone audio end the user's turn
    // (16 kHz 16-bit mono is 32,000 bytes a second).
    // The practice socket's route alone; `log` follows the newest socket.
    static SocketRoute socketRoute(std::shared_ptr<LiveClock> clock, std::shared_ptr<Log> log,
                                   int turnBytes = 3 * 32000);
    static std::shared_ptr<Log> install(WireServer &service, std::shared_ptr<LiveClock> clock,
                                        int turnBytes = 3 * 32000);
};

} // namespace cadro::service
