#pragma once

#include "CadroCore/json/JsonCodec.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace cadro {

// The optional JSON body of a request, encoded by the one shared codec when it is made.
// A body that cannot be encoded keeps the codec's description, so that building the
// request can fail with it.
class JsonBody {
public:
    // No body: neither a body nor "Content-Type" is sent.
    JsonBody() = default;

    template <class T>
    static JsonBody of(const T &record)
    {
        JsonBody body;
        auto encoded = json::encode(record);
        if (encoded)
            body.m_bytes = std::move(*encoded);
        else
            body.m_encodingError = encoded.error().message;
        return body;
    }

    bool isPresent() const { return m_bytes.has_value() || m_encodingError.has_value(); }
    const std::optional<QByteArray> &bytes() const { return m_bytes; }
    const std::optional<QString> &encodingError() const { return m_encodingError; }

private:
    std::optional<QByteArray> m_bytes;
    std::optional<QString> m_encodingError;
};

} // namespace cadro
