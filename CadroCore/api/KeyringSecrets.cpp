// GLib's headers use `signals` as an identifier, which Qt defines as a keyword macro:
// libsecret comes before every Qt header. The D-Bus path calls (secret-paths.h) let the
// unlock prompt be told apart from the service's own answers.
#define SECRET_API_SUBJECT_TO_CHANGE
#include <libsecret/secret.h>

#include "CadroCore/api/KeyringSecrets.h"

#include <QStringDecoder>

#include <cstring>
#include <memory>
#include <vector>

namespace cadro {

namespace {

constexpr char kSchemaName[] = "app.cadro.Token";
constexpr char kAccessAccount[] = "access_token";
constexpr char kRefreshAccount[] = "refresh_token";
constexpr char kItemInterface[] = "org.freedesktop.Secret.Item";

template <class T, void (*Free)(T *)>
struct GFree {
    void operator()(T *p) const
    {
        if (p)
            Free(p);
    }
};
void unrefObject(SecretService *s) { g_object_unref(s); }
void unrefTable(GHashTable *t) { g_hash_table_unref(t); }
void unrefVariant(GVariant *v) { g_variant_unref(v); }
void freeStrv(gchar **v) { g_strfreev(v); }
void freeString(gchar *s) { g_free(s); }
void unrefValue(SecretValue *v) { secret_value_unref(v); }

using ErrorPtr = std::unique_ptr<GError, GFree<GError, g_error_free>>;
using ServicePtr = std::unique_ptr<SecretService, GFree<SecretService, unrefObject>>;
using TablePtr = std::unique_ptr<GHashTable, GFree<GHashTable, unrefTable>>;
using VariantPtr = std::unique_ptr<GVariant, GFree<GVariant, unrefVariant>>;
using StrvPtr = std::unique_ptr<gchar *, GFree<gchar *, freeStrv>>;
using StringPtr = std::unique_ptr<gchar, GFree<gchar, freeString>>;
using ValuePtr = std::unique_ptr<SecretValue, GFree<SecretValue, unrefValue>>;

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

Unexpected<TokenStoreError> failure(const ErrorPtr &error) { return Unexpected{TokenStoreError{statusOf(error.get())}}; }
Unexpected<TokenStoreError> locked() { return Unexpected{TokenStoreError{KeyringSecrets::kLockedStatus}}; }

// The item attributes of a service, and of one of its accounts when one is given. The
// schema name is an attribute of its own, as libsecret's password calls store it.
TablePtr attributes(const QByteArray &service, const char *account)
{
    GHashTable *table = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(table, const_cast<char *>("xdg:schema"), const_cast<char *>(kSchemaName));
    g_hash_table_insert(table, const_cast<char *>("service"), const_cast<char *>(service.constData()));
    if (account)
        g_hash_table_insert(table, const_cast<char *>("account"), const_cast<char *>(account));
    return TablePtr(table);
}

std::vector<const gchar *> pathList(gchar **a, gchar **b = nullptr)
{
    std::vector<const gchar *> list;
    for (gchar **p = a; p && *p; ++p)
        list.push_back(*p);
    for (gchar **p = b; p && *p; ++p)
        list.push_back(*p);
    list.push_back(nullptr);
    return list;
}

std::optional<QString> decode(SecretValue *value)
{
    if (!value)
        return std::nullopt;
    gsize length = 0;
    const gchar *data = secret_value_get(value, &length);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QString text = utf8.decode(QByteArrayView(data, qsizetype(length)));
    if (utf8.hasError() || text.isEmpty())
        return std::nullopt;
    return text;
}

// The calls of one operation over one connection to the service.
class Session {
public:
    Session(GCancellable *cancellable, const KeyringSecrets::Report &report)
        : m_cancellable(cancellable), m_report(report)
    {
    }

    Expected<SecretService *, TokenStoreError> open()
    {
        GError *raw = nullptr;
        m_service.reset(
            secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, m_cancellable, &raw));
        ErrorPtr error(raw);
        if (!m_service)
            return failure(error);
        return m_service.get();
    }

    // The items of the service (and account), unlocked and locked.
    Expected<std::pair<StrvPtr, StrvPtr>, TokenStoreError> search(const QByteArray &service, const char *account)
    {
        gchar **unlocked = nullptr;
        gchar **lockedPaths = nullptr;
        GError *raw = nullptr;
        const TablePtr attrs = attributes(service, account);
        secret_service_search_for_dbus_paths_sync(m_service.get(), nullptr, attrs.get(), m_cancellable, &unlocked,
                                                  &lockedPaths, &raw);
        ErrorPtr error(raw);
        std::pair<StrvPtr, StrvPtr> found{StrvPtr(unlocked), StrvPtr(lockedPaths)};
        if (error)
            return failure(error);
        return found;
    }

    // Unlocks the objects at `paths`, through the service's prompt when it asks for one.
    // Fails with 102 when the prompt is dismissed or something stays locked.
    Expected<void, TokenStoreError> unlock(std::vector<const gchar *> paths)
    {
        if (paths.size() <= 1)
            return {};
        GError *raw = nullptr;
        VariantPtr answer(g_dbus_proxy_call_sync(
            G_DBUS_PROXY(m_service.get()), "Unlock",
            g_variant_new("(@ao)", g_variant_new_objv(paths.data(), -1)), G_DBUS_CALL_FLAGS_NONE, -1, m_cancellable,
            &raw));
        ErrorPtr error(raw);
        if (!answer)
            return failure(error);
        VariantPtr unlocked;
        const gchar *prompt = nullptr;
        {
            GVariant *list = nullptr;
            g_variant_get(answer.get(), "(@ao&o)", &list, &prompt);
            unlocked.reset(list);
        }
        if (prompt && std::strcmp(prompt, "/") != 0) {
            m_report(KeyringWait::User);
            unlocked.reset(secret_service_prompt_at_dbus_path_sync(m_service.get(), prompt, m_cancellable,
                                                                   G_VARIANT_TYPE("ao"), &raw));
            m_report(KeyringWait::Service);
            error.reset(raw);
            if (error)
                return failure(error);
            if (!unlocked)
                return locked(); // dismissed
        }
        return g_variant_n_children(unlocked.get()) + 1 >= paths.size() ? Expected<void, TokenStoreError>{} : locked();
    }

    Expected<TablePtr, TokenStoreError> secrets(std::vector<const gchar *> paths)
    {
        if (paths.size() <= 1)
            return TablePtr(nullptr);
        GError *raw = nullptr;
        TablePtr table(secret_service_get_secrets_for_dbus_paths_sync(m_service.get(), paths.data(), m_cancellable, &raw));
        ErrorPtr error(raw);
        if (!table)
            return failure(error);
        return table;
    }

    Expected<StringPtr, TokenStoreError> defaultCollection()
    {
        GError *raw = nullptr;
        StringPtr path(secret_service_read_alias_dbus_path_sync(m_service.get(), SECRET_COLLECTION_DEFAULT,
                                                                m_cancellable, &raw));
        ErrorPtr error(raw);
        if (error)
            return failure(error);
        if (!path)
            return Unexpected{TokenStoreError{100 + SECRET_ERROR_NO_SUCH_OBJECT}};
        return path;
    }

    Expected<void, TokenStoreError> create(const gchar *collection, const QByteArray &service, const char *account,
                                           const char *label, const QByteArray &bytes)
    {
        GVariantBuilder builder;
        g_variant_builder_init(&builder, G_VARIANT_TYPE("a{ss}"));
        const TablePtr attrs = attributes(service, account);
        GHashTableIter it;
        gpointer key = nullptr;
        gpointer value = nullptr;
        g_hash_table_iter_init(&it, attrs.get());
        while (g_hash_table_iter_next(&it, &key, &value))
            g_variant_builder_add(&builder, "{ss}", static_cast<const char *>(key), static_cast<const char *>(value));

        const QByteArray labelName = QByteArray(kItemInterface) + ".Label";
        const QByteArray attributesName = QByteArray(kItemInterface) + ".Attributes";
        TablePtr properties(g_hash_table_new_full(g_str_hash, g_str_equal, nullptr, GDestroyNotify(g_variant_unref)));
        g_hash_table_insert(properties.get(), const_cast<char *>(labelName.constData()),
                            g_variant_ref_sink(g_variant_new_string(label)));
        g_hash_table_insert(properties.get(), const_cast<char *>(attributesName.constData()),
                            g_variant_ref_sink(g_variant_builder_end(&builder)));

        ValuePtr secret(secret_value_new(bytes.constData(), gssize(bytes.size()), "text/plain"));
        GError *raw = nullptr;
        StringPtr item(secret_service_create_item_dbus_path_sync(m_service.get(), collection, properties.get(),
                                                                 secret.get(), SECRET_ITEM_CREATE_REPLACE,
                                                                 m_cancellable, &raw));
        ErrorPtr error(raw);
        if (!item)
            return failure(error);
        return {};
    }

    Expected<void, TokenStoreError> remove(const gchar *path)
    {
        GError *raw = nullptr;
        secret_service_delete_item_dbus_path_sync(m_service.get(), path, m_cancellable, &raw);
        ErrorPtr error(raw);
        if (error)
            return failure(error);
        return {};
    }

    // The items of the service (and account), unlocked first where they are locked.
    Expected<StrvPtr, TokenStoreError> unlockedItems(const QByteArray &service, const char *account)
    {
        auto found = search(service, account);
        if (!found)
            return Unexpected{found.error()};
        if (found->second && *found->second) {
            if (auto opened = unlock(pathList(found->second.get())); !opened)
                return Unexpected{opened.error()};
        }
        std::vector<const gchar *> all = pathList(found->first.get(), found->second.get());
        all.pop_back();
        gchar **paths = g_new0(gchar *, all.size() + 1);
        for (size_t i = 0; i < all.size(); ++i)
            paths[i] = g_strdup(all[i]);
        return StrvPtr(paths);
    }

private:
    GCancellable *m_cancellable;
    const KeyringSecrets::Report &m_report;
    ServicePtr m_service;
};

} // namespace

KeyringSecrets::KeyringSecrets(QByteArray service, GCancellable *cancellable, Report report)
    : m_service(std::move(service)), m_cancellable(cancellable), m_report(std::move(report))
{
}

Expected<StoredTokens, TokenStoreError> KeyringSecrets::read() const
{
    Session session(m_cancellable, m_report);
    if (auto opened = session.open(); !opened)
        return Unexpected{opened.error()};

    StoredTokens tokens;
    const std::pair<const char *, std::optional<QString> *> accounts[] = {{kAccessAccount, &tokens.accessToken},
                                                                          {kRefreshAccount, &tokens.refreshToken}};
    // Both accounts' items are found first, so that one prompt unlocks them all.
    std::vector<StrvPtr> found;
    std::vector<const gchar *> lockedPaths;
    for (const auto &[account, slot] : accounts) {
        auto items = session.search(m_service, account);
        if (!items)
            return Unexpected{items.error()};
        for (gchar **p = items->second.get(); p && *p; ++p)
            lockedPaths.push_back(*p);
        found.push_back(std::move(items->first));
        found.push_back(std::move(items->second));
    }
    lockedPaths.push_back(nullptr);
    if (auto opened = session.unlock(lockedPaths); !opened)
        return Unexpected{opened.error()};

    for (size_t i = 0; i < std::size(accounts); ++i) {
        const std::vector<const gchar *> paths = pathList(found[2 * i].get(), found[2 * i + 1].get());
        auto values = session.secrets(paths);
        if (!values)
            return Unexpected{values.error()};
        // Of several items for one account, the first readable one counts.
        for (size_t p = 0; *values && p + 1 < paths.size() && !*accounts[i].second; ++p)
            *accounts[i].second = decode(static_cast<SecretValue *>(g_hash_table_lookup(values->get(), paths[p])));
    }
    return tokens;
}

Expected<void, TokenStoreError> KeyringSecrets::write(const std::optional<QString> &accessToken,
                                                      const std::optional<QString> &refreshToken) const
{
    if (!accessToken && !refreshToken)
        return {};
    Session session(m_cancellable, m_report);
    if (auto opened = session.open(); !opened)
        return Unexpected{opened.error()};
    auto collection = session.defaultCollection();
    if (!collection)
        return Unexpected{collection.error()};
    if (auto opened = session.unlock({collection->get(), nullptr}); !opened)
        return Unexpected{opened.error()};

    const std::tuple<const char *, const char *, const std::optional<QString> *> items[] = {
        {kRefreshAccount, "Cadro refresh token", &refreshToken},
        {kAccessAccount, "Cadro access token", &accessToken},
    };
    for (const auto &[account, label, token] : items) {
        if (!*token)
            continue;
        QByteArray bytes = (*token)->toUtf8();
        auto created = session.create(collection->get(), m_service, account, label, bytes);
        if (!created) {
            // A damaged or duplicated item can make the replacement fail: delete it and add afresh.
            if (auto existing = session.unlockedItems(m_service, account))
                for (gchar **p = existing->get(); *p; ++p)
                    session.remove(*p);
            created = session.create(collection->get(), m_service, account, label, bytes);
        }
        bytes.fill('\0');
        if (!created)
            return created;
    }
    return {};
}

Expected<void, TokenStoreError> KeyringSecrets::remove() const
{
    Session session(m_cancellable, m_report);
    if (auto opened = session.open(); !opened)
        return Unexpected{opened.error()};
    auto items = session.unlockedItems(m_service, nullptr);
    if (!items)
        return Unexpected{items.error()};
    for (gchar **p = items->get(); *p; ++p)
        if (auto removed = session.remove(*p); !removed)
            return removed;
    return {};
}

} // namespace cadro
