#include "CadroCore/api/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointF>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using cadro::UserDefaults;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath("nested/Cadro/cadro.json"); }
    void writeFile(const QByteArray &text)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(UserDefaultsTest, ValuesKeepTheirTypeAcrossReopening)
{
    const QByteArray bytes("\x00\xff{\"not\":\"json\"}", 17);
    {
        UserDefaults defaults(path());
        defaults.setBoolean("flag", false);
        defaults.setString("name", "v:2.1");
        defaults.setString("looksLikeBytes", "AAEC");
        defaults.setString("looksLikeBool", "true");
        defaults.setBytes("bytes", bytes);
        defaults.setBytes("empty", QByteArray());
        defaults.setInteger("big", (qint64(1) << 62) + 1);
        defaults.setNumber("opacity", 0.1);
    }
    ASSERT_TRUE(QFile::exists(path()));

    const UserDefaults defaults(path());
    EXPECT_EQ(defaults.boolean("flag"), false);
    EXPECT_EQ(defaults.string("name"), "v:2.1");
    EXPECT_EQ(defaults.bytes("bytes"), bytes);
    EXPECT_EQ(defaults.bytes("empty"), QByteArray());
    EXPECT_EQ(defaults.integer("big"), (qint64(1) << 62) + 1);
    EXPECT_EQ(defaults.number("opacity"), 0.1);

    // A value of another type than asked for reads as absent.
    EXPECT_FALSE(defaults.bytes("looksLikeBytes").has_value());
    EXPECT_FALSE(defaults.boolean("looksLikeBool").has_value());
    EXPECT_FALSE(defaults.string("bytes").has_value());
    EXPECT_FALSE(defaults.string("flag").has_value());
    EXPECT_FALSE(defaults.boolean("big").has_value());
    EXPECT_FALSE(defaults.integer("opacity").has_value());
    EXPECT_FALSE(defaults.number("big").has_value());
    EXPECT_FALSE(defaults.string("missing").has_value());
    EXPECT_TRUE(defaults.contains("flag"));
    EXPECT_FALSE(defaults.contains("missing"));
}

TEST_F(UserDefaultsTest, ListsKeepTheirElementTypesOrAreLeftOut)
{
    {
        UserDefaults defaults(path());
        defaults.setList("sections", {QVariant(qint64(3)), QVariant(qint64(1))});
        defaults.setList("mixed", {QVariant(true), QVariant(QStringLiteral("3")), QVariant(0.5)});
        defaults.setList("empty", {});
        // An element JSON cannot hold leaves the whole list out.
        defaults.setList("unwritable", {QVariant(qint64(1)), QVariant(QPointF(1, 2))});
    }
    const UserDefaults defaults(path());
    EXPECT_EQ(defaults.list("sections"), QVariantList({QVariant(qint64(3)), QVariant(qint64(1))}));
    const QVariantList mixed = defaults.list("mixed").value_or(QVariantList());
    ASSERT_EQ(mixed.size(), 3);
    EXPECT_EQ(mixed[0].typeId(), QMetaType::Bool);
    EXPECT_EQ(mixed[1].typeId(), QMetaType::QString);
    EXPECT_EQ(mixed[2].typeId(), QMetaType::Double);
    EXPECT_EQ(defaults.list("empty"), QVariantList());
    EXPECT_FALSE(defaults.contains("unwritable"));
    EXPECT_FALSE(defaults.string("sections").has_value());
}

TEST_F(UserDefaultsTest, RemovalAndNonFiniteNumbers)
{
    {
        UserDefaults defaults(path());
        defaults.setString("a", "1");
        defaults.setString("b", "2");
        defaults.remove("a");
        defaults.setNumber("nan", std::nan(""));
        defaults.setNumber("inf", INFINITY);
        EXPECT_FALSE(defaults.contains("nan"));
    }
    const UserDefaults defaults(path());
    EXPECT_FALSE(defaults.contains("a"));
    EXPECT_EQ(defaults.string("b"), "2");
    EXPECT_FALSE(defaults.contains("inf"));
}

TEST_F(UserDefaultsTest, DamagedFilesReadSafely)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    // Members of unknown shape are skipped one by one; the rest still reads.
    writeFile(R"({"ok":"yes","list":[1,null],"obj":{"a":1},"badBytes":{"$type":"bytes","base64":"!!"},
                 "badInt":{"$type":"int","value":"12x"},"nul":null})");
    {
        UserDefaults defaults(path());
        EXPECT_EQ(defaults.string("ok"), "yes");
        for (const char *key : {"list", "obj", "badBytes", "badInt", "nul"})
            EXPECT_FALSE(defaults.contains(key)) << key;
    }

    for (const QByteArray &text : {QByteArray("{ not json"), QByteArray("[1,2]"), QByteArray("\"x\""), QByteArray()}) {
        writeFile(text);
        UserDefaults defaults(path());
        EXPECT_FALSE(defaults.contains("ok")) << text.constData();
        // The store stays usable and writes a readable file again.
        defaults.setBoolean("after", true);
        defaults.sync();
        EXPECT_EQ(UserDefaults(path()).boolean("after"), true) << text.constData();
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QJsonDocument::fromJson(file.readAll()).isObject());
}

TEST_F(UserDefaultsTest, StandardFileLivesUnderTheXdgConfigDirectory)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
    {
        UserDefaults defaults;
        EXPECT_EQ(defaults.filePath(), m_dir.filePath("config/Cadro/cadro.json"));
        defaults.setString("k", "v");
    }
    EXPECT_TRUE(QFile::exists(m_dir.filePath("config/Cadro/cadro.json")));
    qputenv("XDG_CONFIG_HOME", saved);
}
