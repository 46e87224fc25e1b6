#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

class QSettings;

namespace cadro {

// The application's few persistent preferences: a QSettings store in a JSON file whose
// values keep their type (a bool stays a bool, a string a string, bytes bytes), so a
// value stored under a key with another type than the reader expects reads as absent.
//
// File format: one JSON object from key to value. Booleans, strings and doubles are
// plain JSON; lists are JSON arrays of such values; bytes are {"$type": "bytes", "base64": "..."} and 64-bit integers
// {"$type": "int", "value": "<decimal>"} (a JSON number would lose their precision and
// their type). A value of any other shape is skipped when the file is read.
class UserDefaults {
public:
    // The user's store: "Cadro/cadro.json" under the XDG config directory.
    UserDefaults();
    // A store in the given file (tests use a temporary path).
    explicit UserDefaults(const QString &filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

    QString filePath() const;

    // Each reader gives none when the key is absent or holds a value of another type.
    std::optional<bool> boolean(const QString &key) const;
    std::optional<QString> string(const QString &key) const;
    std::optional<QByteArray> bytes(const QString &key) const;
    std::optional<qint64> integer(const QString &key) const;
    std::optional<double> number(const QString &key) const;
    // A list of values of the types above; none when any element is of another shape.
    std::optional<QVariantList> list(const QString &key) const;

    void setBoolean(const QString &key, bool value);
    void setString(const QString &key, const QString &value);
    void setBytes(const QString &key, const QByteArray &value);
    void setInteger(const QString &key, qint64 value);
    void setNumber(const QString &key, double value);
    // A list holding an element of another type than those above is not stored.
    void setList(const QString &key, const QVariantList &value);

    bool contains(const QString &key) const;
    void remove(const QString &key);
    // Writes pending changes to the file now (they are also written on destruction and
    // from the event loop).
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace cadro
