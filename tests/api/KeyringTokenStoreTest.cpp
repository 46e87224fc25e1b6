// Runs against the real Secret Service of the session bus (gnome-keyring, started and
// unlocked by scripts/with-test-services.sh). Without one it fails; it never skips.
#include <libsecret/secret.h>

#include "CadroCore/api/KeyringTokenStore.h"
#include "CadroCore/common/SystemLiveClock.h"
#include "tests/support/AwaitTask.h"

#include <QList>
#include <QStringList>
#include <QUuid>
#include <gtest/gtest.h>

using cadro::KeyringTokenStore;
using cadro::StoredTokens;
using cadro::test::await;

namespace {

// Matches the store's items by their attributes alone, whatever schema name they carry.
const SecretSchema &anySchema()
{
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "app.cadro.test.AnyToken";
        s.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        s.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return schema;
}

struct Item {
    QByteArray data;
    QString label;
};

// Every item stored under a service and account, read straight from the keyring.
QList<Item> items(const QString &service, const char *account)
{
    const QByteArray svc = service.toUtf8();
    GError *error = nullptr;
    GList *found = secret_password_search_sync(
        &anySchema(), SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS), nullptr,
        &error, "service", svc.constData(), "account", account, nullptr);
    EXPECT_EQ(error, nullptr) << (error ? error->message : "");
    if (error)
        g_error_free(error);
    QList<Item> result;
    for (GList *l = found; l; l = l->next) {
        auto *retrievable = SECRET_RETRIEVABLE(l->data);
        SecretValue *value = secret_retrievable_retrieve_secret_sync(retrievable, nullptr, nullptr);
        gsize length = 0;
        const gchar *bytes = value ? secret_value_get(value, &length) : "";
        gchar *label = secret_retrievable_get_label(retrievable);
        result.append({QByteArray(bytes, qsizetype(length)), QString::fromUtf8(label)});
        g_free(label);
        if (value)
            secret_value_unref(value);
    }
    g_list_free_full(found, g_object_unref);
    return result;
}

// An item as another program (or an older copy) could have left it under the store's schema.
void putRaw(const QString &service, const char *account, const QByteArray &data)
{
    static const SecretSchema schema = [] {
        SecretSchema s = anySchema();
        s.name = "app.cadro.Token";
        s.flags = SECRET_SCHEMA_NONE;
        return s;
    }();
    const QByteArray svc = service.toUtf8();
    SecretValue *value = secret_value_new(data.constData(), gssize(data.size()), "text/plain");
    GError *error = nullptr;
    secret_password_store_binary_sync(&schema, SECRET_COLLECTION_DEFAULT, "test item", value, nullptr, &error,
                                      "service", svc.constData(), "account", account, nullptr);
    secret_value_unref(value);
    ASSERT_EQ(error, nullptr) << (error ? error->message : "");
}

class KeyringTokenStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            << "No D-Bus session bus. Run this test through scripts/with-test-services.sh.";
        GError *error = nullptr;
        SecretService *service =
            secret_service_get_sync(SecretServiceFlags(SECRET_SERVICE_OPEN_SESSION), nullptr, &error);
        ASSERT_NE(service, nullptr) << "No Secret Service on the session bus: " << (error ? error->message : "")
                                    << ". Run this test through scripts/with-test-services.sh.";
        SecretCollection *collection =
            secret_collection_for_alias_sync(service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error);
        const bool unlocked = collection && !secret_collection_get_locked(collection);
        if (collection)
            g_object_unref(collection);
        g_object_unref(service);
        ASSERT_TRUE(unlocked) << "The Secret Service has no unlocked default collection"
                              << (error ? QByteArray(": ") + error->message : QByteArray()).constData()
                              << ". Run this test through scripts/with-test-services.sh.";
        if (error)
            g_error_free(error);
    }

    void TearDown() override
    {
        for (const QString &service : m_services)
            QCoro::waitFor(KeyringTokenStore(service, clock).clear());
    }

    // What a fresh store (as after a restart) reads for the service.
    StoredTokens readAfresh(const QString &service)
    {
        const auto read = await(KeyringTokenStore(service, clock).read());
        EXPECT_TRUE(read.hasValue()) << (read ? 0 : read.error().status);
        return read.valueOr(StoredTokens{});
    }

    std::shared_ptr<cadro::LiveClock> clock = std::make_shared<cadro::SystemLiveClock>();

    // A service name of its own, so runs and tests never see each other's items.
    QString freshService()
    {
        m_services.append("app.cadro.test." + QUuid::createUuid().toString(QUuid::WithoutBraces));
        return m_services.last();
    }

    static QList<QByteArray> data(const QList<Item> &list)
    {
        QList<QByteArray> out;
        for (const Item &item : list)
            out.append(item.data);
        return out;
    }

    QStringList m_services;
};

} // namespace

TEST_F(KeyringTokenStoreTest, StoresReplacesAndDeletesBothItems)
{
    const QString service = freshService();
    KeyringTokenStore store(service, clock);
    EXPECT_FALSE(store.known());
    EXPECT_EQ(await(store.read()).valueOr(StoredTokens{QString("x"), {}}), StoredTokens{});
    EXPECT_EQ(store.known(), StoredTokens{});

    ASSERT_TRUE(await(store.save(QStringLiteral("access-1"), QStringLiteral("refresh-1"))).hasValue());
    const auto access = items(service, "access_token");
    ASSERT_EQ(access.size(), 1);
    EXPECT_EQ(access[0].data, "access-1");
    EXPECT_EQ(access[0].label, "Cadro access token");
    const auto refresh = items(service, "refresh_token");
    ASSERT_EQ(refresh.size(), 1);
    EXPECT_EQ(refresh[0].data, "refresh-1");
    EXPECT_EQ(refresh[0].label, "Cadro refresh token");

    // A second store (as after a restart) reads what the first one wrote.
    EXPECT_EQ(readAfresh(service), (StoredTokens{"access-1", "refresh-1"}));

    // Saving again replaces each item rather than adding a second one.
    const QString unicode = QStringLiteral("t\u00f6k\u20acn-2");
    ASSERT_TRUE(await(store.save(unicode, QStringLiteral("refresh-2"))).hasValue());
    EXPECT_EQ(data(items(service, "access_token")), QList<QByteArray>{unicode.toUtf8()});
    EXPECT_EQ(data(items(service, "refresh_token")), QList<QByteArray>{"refresh-2"});
    EXPECT_EQ(store.known(), (StoredTokens{unicode, "refresh-2"}));
    EXPECT_EQ(readAfresh(service).accessToken, unicode);

    // A token that is not given stays as it was.
    ASSERT_TRUE(await(store.save(QStringLiteral("access-3"), std::nullopt)).hasValue());
    EXPECT_EQ(readAfresh(service), (StoredTokens{"access-3", "refresh-2"}));

    QCoro::waitFor(store.clear());
    EXPECT_TRUE(items(service, "access_token").isEmpty());
    EXPECT_TRUE(items(service, "refresh_token").isEmpty());
    EXPECT_EQ(store.known(), StoredTokens{});
    EXPECT_EQ(readAfresh(service), StoredTokens{});
    QCoro::waitFor(store.clear()); // nothing stored: silent
}

TEST_F(KeyringTokenStoreTest, UnusableItemsReadAsNoToken)
{
    const QString service = freshService();
    putRaw(service, "access_token", QByteArray());
    putRaw(service, "refresh_token", QByteArray("\xff\xfe\x80", 3));
    EXPECT_EQ(readAfresh(service), StoredTokens{});

    // Only a refresh token is enough to count as stored.
    const QString other = freshService();
    ASSERT_TRUE(await(KeyringTokenStore(other, clock).save(std::nullopt, QStringLiteral("r"))).hasValue());
    EXPECT_EQ(readAfresh(other), (StoredTokens{std::nullopt, "r"}));

    // Environments keep their tokens apart.
    EXPECT_EQ(readAfresh(service), StoredTokens{});
}
