#include "CadroCore/api/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace cadro {

namespace {

const QLatin1StringView typeKey("$type");

std::optional<QVariant> readValue(const QJsonValue &json)
{
    switch (json.type()) {
    case QJsonValue::Bool:
        return QVariant(json.toBool());
    case QJsonValue::String:
        return QVariant(json.toString());
    case QJsonValue::Double:
        return QVariant(json.toDouble());
    case QJsonValue::Array: {
        // A list is read whole or not at all: one unreadable element drops the list.
        QVariantList list;
        for (const QJsonValue element : json.toArray()) {
            auto value = readValue(element);
            if (!value)
                return std::nullopt;
            list.append(*value);
        }
        return QVariant(list);
    }
    case QJsonValue::Object: {
        const QJsonObject tagged = json.toObject();
        const QString type = tagged.value(typeKey).toString();
        if (type == u"bytes") {
            const QJsonValue text = tagged.value(QLatin1StringView("base64"));
            if (!text.isString())
                return std::nullopt;
            auto decoded = QByteArray::fromBase64Encoding(text.toString().toLatin1(),
                                                          QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                return std::nullopt;
            return QVariant(*decoded);
        }
        if (type == u"int") {
            bool ok = false;
            const qint64 value = tagged.value(QLatin1StringView("value")).toString().toLongLong(&ok);
            if (!ok)
                return std::nullopt;
            return QVariant(value);
        }
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<QJsonValue> writeValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return QJsonValue(value.toBool());
    case QMetaType::QString:
        return QJsonValue(value.toString());
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return QJsonValue(d);
    }
    case QMetaType::QByteArray:
        return QJsonObject{{typeKey, QStringLiteral("bytes")},
                           {QLatin1StringView("base64"), QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::LongLong:
        return QJsonObject{{typeKey, QStringLiteral("int")},
                           {QLatin1StringView("value"), QString::number(value.toLongLong())}};
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant &element : value.toList()) {
            auto json = writeValue(element);
            if (!json)
                return std::nullopt;
            array.append(*json);
        }
        return QJsonValue(array);
    }
    default:
        return std::nullopt;
    }
}

bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    const QByteArray text = device.readAll();
    if (text.trimmed().isEmpty())
        return true;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return false;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (auto value = readValue(it.value()))
            map.insert(it.key(), *value);
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    QJsonObject object;
    // An entry that cannot be written is left out rather than failing the whole file.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (auto value = writeValue(it.value()))
            object.insert(it.key(), *value);
    const QByteArray text = QJsonDocument(object).toJson(QJsonDocument::Indented);
    return device.write(text) == text.size();
}

QSettings::Format jsonFormat()
{
    // Registered once per process; QSettings keeps the table for the process's life.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("json"), readJson, writeJson);
    return format;
}

QString standardPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Cadro/cadro.json");
}

template <class T>
std::optional<T> typed(const QSettings &settings, const QString &key, QMetaType::Type type)
{
    const QVariant value = settings.value(key);
    if (value.typeId() != type)
        return std::nullopt;
    return value.value<T>();
}

} // namespace

UserDefaults::UserDefaults() : UserDefaults(standardPath()) {}

UserDefaults::UserDefaults(const QString &filePath) : m_settings(std::make_unique<QSettings>(filePath, jsonFormat()))
{
    // QSettings writes the file but does not create its folder.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
}

UserDefaults::~UserDefaults() = default;

QString UserDefaults::filePath() const { return m_settings->fileName(); }

std::optional<bool> UserDefaults::boolean(const QString &key) const { return typed<bool>(*m_settings, key, QMetaType::Bool); }
std::optional<QString> UserDefaults::string(const QString &key) const
{
    return typed<QString>(*m_settings, key, QMetaType::QString);
}
std::optional<QByteArray> UserDefaults::bytes(const QString &key) const
{
    return typed<QByteArray>(*m_settings, key, QMetaType::QByteArray);
}
std::optional<qint64> UserDefaults::integer(const QString &key) const
{
    return typed<qint64>(*m_settings, key, QMetaType::LongLong);
}
std::optional<double> UserDefaults::number(const QString &key) const
{
    return typed<double>(*m_settings, key, QMetaType::Double);
}
std::optional<QVariantList> UserDefaults::list(const QString &key) const
{
    return typed<QVariantList>(*m_settings, key, QMetaType::QVariantList);
}

void UserDefaults::setBoolean(const QString &key, bool value) { m_settings->setValue(key, value); }
void UserDefaults::setString(const QString &key, const QString &value) { m_settings->setValue(key, value); }
void UserDefaults::setBytes(const QString &key, const QByteArray &value) { m_settings->setValue(key, value); }
void UserDefaults::setInteger(const QString &key, qint64 value) { m_settings->setValue(key, QVariant(value)); }
void UserDefaults::setNumber(const QString &key, double value)
{
    // JSON holds no NaN or infinity; such a value is not stored.
    if (std::isfinite(value))
        m_settings->setValue(key, value);
}

void UserDefaults::setList(const QString &key, const QVariantList &value)
{
    // As with numbers: what the file cannot hold is not stored at all.
    if (writeValue(QVariant(value)))
        m_settings->setValue(key, QVariant(value));
}

bool UserDefaults::contains(const QString &key) const { return m_settings->contains(key); }
void UserDefaults::remove(const QString &key) { m_settings->remove(key); }
void UserDefaults::sync() { m_settings->sync(); }

} // namespace cadro
