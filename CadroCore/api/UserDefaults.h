#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

class QSettings;

namespace cadro {

// The application's few persistent preferences: a QSettings store in a JSON file whose
// values keep their type (a bool stays a bool, a string a string, bytes bytes), so a
// value stored under a key with another type than the reader expects reads as absent.
//
// The file's text is SettingsFileFormat's. The answers it holds are the user's own, so the
// file is readable by the user alone (0600 in a 0700 folder), whatever modes it was found
// with. A file that cannot be read as settings is kept beside the new one under a name
// with the time ("cadro.json.corrupt-20261217-132144"), never overwritten. Changes are
// written together once the event loop's turn ends (a slider's drag makes one write per
// turn, not one per step), and at once when the application quits or the store goes away;
// when a write fails, the failure handler hears of it once.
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
    // Writes pending changes to the file now.
    void sync();

    // Where the unreadable file found at start was kept; empty when there was none.
    QString keptCorruptFile() const { return m_keptCorruptFile; }
    // Whether a write of the file has failed: changes since then may be lost at exit.
    bool writeFailed() const { return m_writeFailed; }
    // Called once, on the first failed write; at once when one has failed already and was
    // not reported yet. Replacing the handler does not report the same failure again.
    void setWriteFailureHandler(std::function<void()> handler);

private:
    void store(const QString &key, const QVariant &value);
    void changed();
    void syncIfChanged();
    void reportWriteFailure();

    std::unique_ptr<QSettings> m_settings;
    QString m_keptCorruptFile;
    bool m_writeQueued = false;
    bool m_writeFailed = false;
    bool m_failureReported = false;
    std::function<void()> m_onWriteFailure;
};

} // namespace cadro
