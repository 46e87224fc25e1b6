#pragma once

#include "ServiceKit/SocketRoute.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>

namespace cadro {
class LiveClock;
}

namespace cadro::service {

class WireServer;

// A scripted sales call that the server plays on its live socket, so that a local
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

    // The setup catalogue the bar's pickers and the meeting page's feedback form read.
    static QJsonObject catalogue();
    // The script's suggestions sent within the first `length` of a meeting that started at
    // `startedAt`, as the service stores signals: each with the time it was shown.
    static QJsonArray suggestionsWithin(std::chrono::seconds length, const QDateTime &startedAt);
    // The live socket's route: "listening", then the script; "stop" is answered "stopped".
    static SocketRoute socketRoute(std::shared_ptr<LiveClock> clock);

    // Answers the calls around a meeting (the setup catalogue with its feedback choices,
    // the template list and its use, session create, end and delete, the meeting's page
    // and its ratings and feedback) and serves the script on the live socket route
    // ("/ws/"). The page shows the transcript the client sent with its end and the
    // script's suggestions up to the meeting's length. The script's waits and the duration the end call reports run
    // on `clock`: a system clock in the program, a manual one in tests.
    static void install(WireServer &service, std::shared_ptr<LiveClock> clock);
};

} // namespace cadro::service
