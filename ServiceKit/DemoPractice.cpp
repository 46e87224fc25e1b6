#include "ServiceKit/DemoPractice.h"

#include "CadroCore/common/CancellationToken.h"
#include "CadroCore/common/LiveClock.h"
#include "ServiceKit/WireServer.h"
#include "ServiceKit/SocketPeer.h"
#include "ServiceKit/SocketRoute.h"
#include "ServiceKit/PracticeFrames.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace cadro::service {

namespace {

using std::chrono::milliseconds;

// The speaker number the service gives the user's lines; the buyer's is the engine's own.
constexpr int userSpeaker = 1;
constexpr int buyerSpeaker = 2;
// PCM goes out in pieces of this length, as a streaming voice would.
constexpr int chunkMs = 100;
// The pause while the service "thinks" about what the user said.
constexpr milliseconds thinking{700};

bool isStopText(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() && document.object().value(QLatin1String("type")) == QLatin1String("stop");
}

// One practice socket's script. Lives as a child of its peer, so it goes with it; its
// turns run as coroutines that check it is still there after every wait.
class PracticeCall : public QObject {
public:
    PracticeCall(SocketPeer &peer, std::shared_ptr<LiveClock> clock, std::shared_ptr<DemoPractice::Log> log,
                 int turnBytes)
        : QObject(&peer), m_peer(&peer), m_clock(std::move(clock)), m_log(std::move(log)), m_turnBytes(turnBytes)
    {
        // The route answers the stop with "stopped" before this handler runs; cancelling
        // here, in the same turn, keeps every later message from following it.
        peer.setTextHandler([this](SocketPeer &, const QString &text) {
            if (!isStopText(text))
                return;
            m_log->stopReceived = true;
            m_running.cancel();
        });
        connect(&peer, &SocketPeer::binaryReceived, this, &PracticeCall::heard);
        connect(&peer, &SocketPeer::disconnected, this, [this] { m_running.cancel(); });
    }
    ~PracticeCall() override { m_running.cancel(); }

    void start() { speak(QPointer<PracticeCall>(this), m_clock, m_running.token()); }

private:
    void send(const QString &text)
    {
        if (m_peer && m_peer->isConnected())
            m_peer->sendText(text);
    }
    void setStatus(const QString &status)
    {
        if (status != QLatin1String("listening") && m_listening)
            m_leftListeningAt = m_clock->now();
        m_listening = status == QLatin1String("listening");
        m_log->status = status;
        send(PracticeFrames::status(status));
    }

    void heard(const QByteArray &frame)
    {
        ++m_log->frames;
        if (!m_listening) {
            if (m_clock->now() - m_leftListeningAt > DemoPractice::grace)
                ++m_log->framesOutOfTurn;
            return;
        }
        ++m_log->framesWhileListening;
        m_heardBytes += int(frame.size());
        // The user's turn ends once enough audio came; the last line listens for good.
        if (m_heardBytes >= m_turnBytes && m_turn < DemoPractice::buyerLines().size()) {
            m_heardBytes = 0;
            setStatus(QStringLiteral("processing"));
            speak(QPointer<PracticeCall>(this), m_clock, m_running.token());
        }
    }

    // The buyer's next turn: the user's words transcribed (after the first turn), the
    // line spoken, then listening once it has had time to play.
    static QCoro::Task<> speak(QPointer<PracticeCall> self, std::shared_ptr<LiveClock> clock, CancellationToken stop)
    {
        const int turn = self->m_turn++;
        if (turn > 0) {
            const QStringList &said = DemoPractice::userLines();
            self->send(PracticeFrames::transcript(said.at(std::min<qsizetype>(turn - 1, said.size() - 1)), true,
                                                  userSpeaker));
            if (!co_await clock->sleep(thinking, stop) || !self)
                co_return;
        }
        const QString line = DemoPractice::buyerLines().at(turn);
        const milliseconds length = DemoPractice::speakingTime(line);
        const QByteArray pcm = DemoPractice::voice(int(length.count()));
        self->setStatus(QStringLiteral("speaking"));
        self->send(PracticeFrames::audioStart(DemoPractice::sampleRate, 1));
        const qsizetype chunkBytes = qsizetype(DemoPractice::sampleRate) * 2 * chunkMs / 1000;
        for (qsizetype at = 0; at < pcm.size(); at += chunkBytes)
            self->send(PracticeFrames::audioChunk(pcm.mid(at, chunkBytes)));
        self->send(PracticeFrames::audioEnd());
        if (turn > 0)
            self->send(PracticeFrames::transcript(line, true, buyerSpeaker));
        if (!co_await clock->sleep(length, stop) || !self)
            co_return;
        self->setStatus(QStringLiteral("listening"));
    }

    QPointer<SocketPeer> m_peer;
    std::shared_ptr<LiveClock> m_clock;
    std::shared_ptr<DemoPractice::Log> m_log;
    CancellationSource m_running;
    const int m_turnBytes;
    int m_turn = 0;
    int m_heardBytes = 0;
    bool m_listening = false;
    LiveClock::Duration m_leftListeningAt{};
};

} // namespace

const QStringList &DemoPractice::buyerLines()
{
    static const QStringList lines{
        QStringLiteral("Hi, you have ten minutes."),
        QStringLiteral("We already use spreadsheets for this. Why would we change?"),
        QStringLiteral("Fair enough. What would it cost us for a team of forty?"),
        QStringLiteral("That is more than I expected. Can you send me something I can show my CFO?"),
    };
    return lines;
}

const QStringList &DemoPractice::userLines()
{
    static const QStringList lines{
        QStringLiteral("Thanks for your time. How do you onboard new hires today?"),
        QStringLiteral("Most teams we talk to lose about a day a week keeping them current."),
        QStringLiteral("It depends on the plan; could we look at what a pilot would need first?"),
    };
    return lines;
}

std::chrono::milliseconds DemoPractice::speakingTime(const QString &line)
{
    // About three words a second, as a calm speaker talks.
    const auto words = line.split(u' ', Qt::SkipEmptyParts).size();
    return milliseconds(std::max<qsizetype>(1000, words * 330));
}

QByteArray DemoPractice::voice(int ms)
{
    const int samples = sampleRate * ms / 1000;
    QByteArray pcm(qsizetype(samples) * 2, Qt::Uninitialized);
    const double pi = std::numbers::pi;
    double phase = 0;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / sampleRate;
        // A low voice's pitch drifting a little, its harmonics falling off, in syllables
        // of about a fifth of a second; soft edges so nothing clicks.
        const double pitch = 135 + 12 * std::sin(2 * pi * 0.7 * t);
        phase += 2 * pi * pitch / sampleRate;
        double tone = 0;
        for (int k = 1; k <= 6; ++k)
            tone += std::sin(k * phase) / k;
        const double syllables = std::pow(std::abs(std::sin(pi * 2.4 * t)), 0.6);
        const double edge = std::min({1.0, t / 0.05, (double(samples - i) / sampleRate) / 0.05});
        const double value = 0.18 * tone * syllables * edge;
        qToLittleEndian<qint16>(qint16(std::clamp(value, -1.0, 1.0) * 32767), pcm.data() + 2 * i);
    }
    return pcm;
}

std::shared_ptr<DemoPractice::Log> DemoPractice::install(WireServer &service, std::shared_ptr<LiveClock> clock,
                                                         int turnBytes)
{
    auto log = std::make_shared<Log>();
    service.setSocketRoute(QStringLiteral("/ws/practice/"), socketRoute(std::move(clock), log, turnBytes));
    return log;
}

SocketRoute DemoPractice::socketRoute(std::shared_ptr<LiveClock> clock, std::shared_ptr<Log> log, int turnBytes)
{
    SocketRoute practice;
    practice.answersByType.insert(QStringLiteral("stop"), {PracticeFrames::stopped()});
    practice.onAccepted = [clock, log, turnBytes](SocketPeer &peer) {
        *log = Log{};
        (new PracticeCall(peer, clock, log, turnBytes))->start();
    };
    return practice;
}

} // namespace cadro::service
