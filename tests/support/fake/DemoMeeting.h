#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>

namespace cadro {
class LiveClock;
}

namespace cadro::test {

class FakeService;

// A scripted sales call that the fake service plays on its live socket, so that a local
// run of the application shows a meeting from start to summary without a real service.
//
// Over about a minute the "server" sends what a real one would: the two speakers'
// transcript (each line first as unfinished words, then final), the speakers' names,
// the language, suggestions of both display variants (each with a timing tag, so the
// client acknowledges them), and a running summary that grows. The script starts as the
// socket is accepted, right after "listening": a client that has notes sends its context
// message first, but one without notes sends none, and the meeting must run for both.
// On the client's stop the script stops and "stopped" is answered.
struct DemoMeeting {
    // The session every create call returns; its end and delete calls are answered.
    static constexpr const char *sessionID = "local-live";
    // The one meeting template of the service's template list.
    static constexpr const char *setupID = "local-setup-1";

    // One message of the script: when it is sent, counted from the socket's acceptance.
    struct Beat {
        std::chrono::milliseconds at;
        QString text;
    };

    // Every message, in the order and at the times they are sent.
    static const QList<Beat> &script();
    // The summary the end call returns: the last running summary of the script.
    static QJsonObject finalSummary();

    // Answers the calls around a meeting (the setup catalogue with its feedback choices,
    // the template list and its use, session create, end and delete, the meeting's page
    // and its ratings and feedback) and serves the script on the live socket route
    // ("/ws/"). The page shows the transcript the client sent with its end and the
    // script's suggestions up to the meeting's length. The script's waits and the duration the end call reports run
    // on `clock`: a system clock in the program, a manual one in tests.
    static void install(FakeService &service, std::shared_ptr<LiveClock> clock);
};

} // namespace cadro::test
