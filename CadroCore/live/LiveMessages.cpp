/*
 * Builds the texts sent on the live socket. Two are filled into a private struct and go through
 * the shared JSON encoder, whose failure becomes an empty optional; the stop message is a fixed
 * literal, so its caller has no failure to handle.
 */
#include "CadroCore/live/LiveMessages.h"

#include "CadroCore/json/JsonCodec.h"

namespace cadro::LiveMessages {

namespace {

struct SessionContextMessage {
    QString notes;
    // Defaulted and declared last, so that SessionContextMessage{notes} fills only the field
    // before it.
    QString type = QStringLiteral("session_context");
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SessionContextMessage, notes),
                          CADRO_JSON_FIELD(SessionContextMessage, type)};
    }
};

struct SignalRenderedMessage {
    QString correlationId;
    qint64 receiveToRenderMs = 0;
    QString signalId;
    qint64 timingVersion = 0;
    QString type = QStringLiteral("signal_rendered");
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(SignalRenderedMessage, correlationId),
                          CADRO_JSON_FIELD(SignalRenderedMessage, receiveToRenderMs),
                          CADRO_JSON_FIELD(SignalRenderedMessage, signalId),
                          CADRO_JSON_FIELD(SignalRenderedMessage, timingVersion),
                          CADRO_JSON_FIELD(SignalRenderedMessage, type)};
    }
};

template <class Message>
std::optional<QString> write(const Message &message)
{
    // Sorting here keeps the key order independent of the order in jsonFields().
    auto written = json::encode(message, {.sortedKeys = true});
    if (!written)
        return std::nullopt;
    return QString::fromUtf8(*written);
}

} // namespace

std::optional<QString> sessionContext(const QString &notes)
{
    return write(SessionContextMessage{notes});
}

QString stop()
{
    return QStringLiteral(R"({"type":"stop"})");
}

std::optional<QString> signalRendered(const QString &correlationId, qint64 receiveToRenderMs,
                                      const QString &signalId, qint64 timingVersion)
{
    // Filled by position, so the arguments must follow the struct's field order; swapping the two
    // ids or the two numbers would still compile. A delay of 120 and version 2 give
    // "receive_to_render_ms":120 and "timing_version":2.
    return write(SignalRenderedMessage{correlationId, receiveToRenderMs, signalId, timingVersion});
}

} // namespace cadro::LiveMessages
