// GLib's headers use `signals` as an identifier, which Qt defines as a keyword macro:
// libsecret comes before every Qt header.
#include <libsecret/secret.h>

#include "CadroCore/api/KeyringTokenStore.h"

#include <QMutexLocker>
#include <QStringDecoder>

#include <memory>

namespace cadro {

namespace {

const SecretSchema &tokenSchema()
{
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "app.cadro.Token";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return schema;
}

struct ErrorFree {
    void operator()(GError *e) const { g_error_free(e); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

struct AttributesFree {
    void operator()(GHashTable *t) const { g_hash_table_unref(t); }
};
using AttributesPtr = std::unique_ptr<GHashTable, AttributesFree>;

struct ValueFree {
    void operator()(SecretValue *v) const { secret_value_unref(v); }
};
using ValuePtr = std::unique_ptr<SecretValue, ValueFree>;

// The strings stay owned by the caller; the table only points at them.
AttributesPtr attributes(const QByteArray &service, const char *account)
{
    GHashTable *table = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(table, const_cast<char *>("service"), const_cast<char *>(service.constData()));
    g_hash_table_insert(table, const_cast<char *>("account"), const_cast<char *>(account));
    return AttributesPtr(table);
}

qint32 statusOf(const GError *error)
{
    if (!error)
        return 1;
    if (error->domain == SECRET_ERROR)
        return 100 + error->code;
    if (error->domain == G_DBUS_ERROR)
        return 200 + error->code;
    if (error->domain == G_IO_ERROR)
        return 300 + error->code;
    return 1;
}

} // namespace

KeyringTokenStore::KeyringTokenStore(const QString &service) : m_service(service), m_serviceUtf8(service.toUtf8()) {}

std::optional<QString> KeyringTokenStore::accessToken()
{
    QMutexLocker lock(&m_mutex);
    return read(m_access);
}

std::optional<QString> KeyringTokenStore::refreshToken()
{
    QMutexLocker lock(&m_mutex);
    return read(m_refresh);
}

Expected<void, TokenStoreError> KeyringTokenStore::save(const std::optional<QString> &accessToken,
                                                        const std::optional<QString> &refreshToken)
{
    QMutexLocker lock(&m_mutex);
    if (refreshToken)
        if (auto written = write(m_refresh, *refreshToken); !written)
            return written;
    if (accessToken)
        if (auto written = write(m_access, *accessToken); !written)
            return written;
    return {};
}

void KeyringTokenStore::clear()
{
    QMutexLocker lock(&m_mutex);
    remove(m_access);
    remove(m_refresh);
}

std::optional<QString> KeyringTokenStore::read(Item &item)
{
    if (item.cached)
        return *item.cached;

    GError *rawError = nullptr;
    const AttributesPtr attrs = attributes(m_serviceUtf8, item.account);
    ValuePtr value(secret_password_lookupv_binary_sync(&tokenSchema(), attrs.get(), nullptr, &rawError));
    const ErrorPtr error(rawError);
    if (error)
        return std::nullopt; // not remembered: the keyring may be reachable next time

    std::optional<QString> token;
    if (value) {
        gsize length = 0;
        const gchar *data = secret_value_get(value.get(), &length);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        const QString text = utf8.decode(QByteArrayView(data, qsizetype(length)));
        if (!utf8.hasError() && !text.isEmpty())
            token = text;
    }
    item.cached.emplace(token);
    return token;
}

Expected<void, TokenStoreError> KeyringTokenStore::write(Item &item, const QString &token)
{
    QByteArray bytes = token.toUtf8();
    const AttributesPtr attrs = attributes(m_serviceUtf8, item.account);
    auto store = [&]() -> ErrorPtr {
        ValuePtr value(secret_value_new(bytes.constData(), gssize(bytes.size()), "text/plain"));
        GError *rawError = nullptr;
        // Storing under the same attributes replaces the existing item.
        const gboolean ok = secret_password_storev_binary_sync(&tokenSchema(), attrs.get(), SECRET_COLLECTION_DEFAULT,
                                                               item.label, value.get(), nullptr, &rawError);
        ErrorPtr error(rawError);
        if (!ok && !error)
            error.reset(g_error_new_literal(G_IO_ERROR, G_IO_ERROR_FAILED, "store failed"));
        return error;
    };

    ErrorPtr error = store();
    if (error) {
        // A damaged or duplicated item can make the replacement fail: delete it and add afresh.
        secret_password_clearv_sync(&tokenSchema(), attrs.get(), nullptr, nullptr);
        error = store();
    }
    bytes.fill('\0');
    if (error) {
        item.cached.reset(); // the item may be gone or unchanged: read it again next time
        return Unexpected{TokenStoreError{statusOf(error.get())}};
    }
    item.cached.emplace(token.isEmpty() ? std::nullopt : std::optional<QString>(token));
    return {};
}

void KeyringTokenStore::remove(Item &item)
{
    const AttributesPtr attrs = attributes(m_serviceUtf8, item.account);
    GError *rawError = nullptr;
    secret_password_clearv_sync(&tokenSchema(), attrs.get(), nullptr, &rawError);
    if (rawError)
        g_error_free(rawError);
    // Signed out for this process even if the keyring could not be reached.
    item.cached.emplace(std::nullopt);
}

} // namespace cadro
