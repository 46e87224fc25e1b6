#include "CadroCore/api/UserDefaults.h"

#include "CadroCore/api/SettingsFileFormat.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>
#include <QStandardPaths>

namespace cadro {

namespace {

bool readJson(QIODevice &device, QSettings::SettingsMap &map)
{
    auto values = SettingsFileFormat::read(device.readAll());
    if (!values)
        return false;
    map = std::move(*values);
    return true;
}

bool writeJson(QIODevice &device, const QSettings::SettingsMap &map)
{
    const QByteArray text = SettingsFileFormat::write(map);
    return device.write(text) == text.size();
}

// Takes every right of the group and of others away, and leaves the owner's as they are
// (a file the user made read-only stays so); a missing path is left alone.
void makePrivate(const QString &path)
{
    constexpr QFile::Permissions shared = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                          | QFile::WriteOther | QFile::ExeOther;
    constexpr QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFileInfo info(path);
    if (info.exists() && (info.permissions() & shared))
        QFile::setPermissions(path, info.permissions() & owner);
}

// Moves a file that cannot be read as settings out of the way, so that the first write
// does not replace it; returns where it went, or nothing when the file reads or is absent.
QString keepAsideIfUnreadable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (SettingsFileFormat::read(file.readAll()))
        return {};
    file.close();
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 0; n < 100; ++n) {
        QString aside = path + QStringLiteral(".corrupt-") + stamp;
        if (n > 0)
            aside += QLatin1Char('-') + QString::number(n);
        if (QFile::exists(aside))
            continue;
        if (!QFile::rename(path, aside))
            return {};
        makePrivate(aside);
        return aside;
    }
    return {};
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

UserDefaults::UserDefaults(const QString &filePath)
{
    // QSettings writes the file but does not create its folder.
    const QString folder = QFileInfo(filePath).absolutePath();
    QDir().mkpath(folder);
    makePrivate(folder);
    makePrivate(filePath);
    m_keptCorruptFile = keepAsideIfUnreadable(filePath);
    m_settings = std::make_unique<QSettings>(filePath, jsonFormat());
    if (auto *application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, m_settings.get(), [this] { syncIfChanged(); });
}

UserDefaults::~UserDefaults() { syncIfChanged(); }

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

void UserDefaults::setBoolean(const QString &key, bool value) { store(key, value); }
void UserDefaults::setString(const QString &key, const QString &value) { store(key, value); }
void UserDefaults::setBytes(const QString &key, const QByteArray &value) { store(key, value); }
void UserDefaults::setInteger(const QString &key, qint64 value) { store(key, QVariant(value)); }
// JSON holds no NaN or infinity, nor values of other types: what the file cannot hold is
// not stored at all.
void UserDefaults::setNumber(const QString &key, double value) { store(key, value); }
void UserDefaults::setList(const QString &key, const QVariantList &value) { store(key, QVariant(value)); }

void UserDefaults::store(const QString &key, const QVariant &value)
{
    if (!SettingsFileFormat::canHold(value))
        return;
    m_settings->setValue(key, value);
    changed();
}

bool UserDefaults::contains(const QString &key) const { return m_settings->contains(key); }

void UserDefaults::remove(const QString &key)
{
    m_settings->remove(key);
    changed();
}

void UserDefaults::changed()
{
    if (m_writeQueued)
        return;
    m_writeQueued = true;
    // Queued on the settings object, so that a store gone by then writes nothing twice.
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(m_settings.get(), [this] { syncIfChanged(); }, Qt::QueuedConnection);
    else
        sync();
}

void UserDefaults::syncIfChanged()
{
    if (m_writeQueued)
        sync();
}

void UserDefaults::sync()
{
    m_writeQueued = false;
    m_settings->sync();
    // QSettings keeps the first error it met; a write that failed once stays reported.
    if (m_settings->status() == QSettings::AccessError) {
        m_writeFailed = true;
        reportWriteFailure();
        return;
    }
    // A new file is made with the process's usual mode.
    makePrivate(m_settings->fileName());
}

void UserDefaults::setWriteFailureHandler(std::function<void()> handler)
{
    m_onWriteFailure = std::move(handler);
    reportWriteFailure();
}

void UserDefaults::reportWriteFailure()
{
    if (!m_writeFailed || m_failureReported || !m_onWriteFailure)
        return;
    m_failureReported = true;
    m_onWriteFailure();
}

} // namespace cadro
