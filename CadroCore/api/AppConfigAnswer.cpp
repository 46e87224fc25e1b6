/*
 * Turns the bytes of an answer into flags and a version policy: the text is parsed, decoded into a
 * wire form whose flags may hold any JSON type, then copied with only the booleans kept.
 */
#include "CadroCore/api/AppConfigAnswer.h"

#include "CadroCore/api/JSONValue.h"

namespace cadro {
namespace {

// The answer as the service sends it.
struct WireAnswer {
    QMap<QString, JSONValue> flags;
    AppVersionPolicy version;
    static constexpr auto jsonReading = json::Reading::Lenient;
    static auto jsonFields()
    {
        return std::tuple{CADRO_JSON_FIELD(WireAnswer, flags), CADRO_JSON_FIELD(WireAnswer, version)};
    }
};

} // namespace

std::optional<AppConfigAnswer> AppConfigAnswer::read(const QByteArray &body)
{
    const auto parsed = json::parse(body);
    // Tested before decoding, so an array or a bare number is refused outright.
    if (!parsed || !parsed->isObject())
        return std::nullopt;
    const auto wire = json::decodeValue<WireAnswer>(*parsed);
    if (!wire)
        return std::nullopt;
    AppConfigAnswer answer;
    // Filtering entry by entry drops a wrongly typed flag alone: {"a": true, "b": 1} keeps a and
    // loses b.
    for (auto it = wire->flags.cbegin(); it != wire->flags.cend(); ++it)
        if (it.value().isBool())
            answer.flags.insert(it.key(), it.value().toBool());
    answer.policy = wire->version;
    return answer;
}

} // namespace cadro
