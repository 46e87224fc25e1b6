#pragma once

#include <QJsonObject>
#include <QStringList>
#include <optional>

namespace cadro::service {
struct WireRequest;
}

namespace cadro::local {

// Reads a request's JSON body field by field. A body that is not a JSON object, a missing
// required field or one of the wrong JSON type refuses the request with 422 and a detail
// naming the field, as the service's validation does.
class JsonInput {
public:
    explicit JsonInput(const service::WireRequest &request);
    explicit JsonInput(QJsonObject object) : m_object(std::move(object)) {}

    const QJsonObject &object() const { return m_object; }
    bool has(const char *key) const;

    // Required fields: missing, null or of another type refuses the request.
    QString text(const char *key) const;
    bool boolean(const char *key) const;
    qint64 integer(const char *key) const;
    QStringList textList(const char *key) const;
    QJsonObject object(const char *key) const;
    QJsonArray array(const char *key) const;

    // Optional fields: none when missing or null; of another type refuses the request.
    std::optional<QString> optionalText(const char *key) const { return ifPresent(key, &JsonInput::text); }
    std::optional<bool> optionalBoolean(const char *key) const { return ifPresent(key, &JsonInput::boolean); }
    std::optional<QStringList> optionalTextList(const char *key) const { return ifPresent(key, &JsonInput::textList); }
    std::optional<QJsonObject> optionalObject(const char *key) const { return ifPresent(key, &JsonInput::object); }

private:
    template <class T>
    std::optional<T> ifPresent(const char *key, T (JsonInput::*read)(const char *) const) const
    {
        if (!has(key))
            return std::nullopt;
        return (this->*read)(key);
    }
    QJsonValue present(const char *key) const;
    QJsonObject m_object;
};

} // namespace cadro::local
