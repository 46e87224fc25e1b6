/*
 * Exercises a settings store that keeps typed values in one JSON file, using real files in a
 * temporary directory. A change can be read back at once but reaches the file later: when the
 * event loop's turn ends, on sync(), on quit or when the store is destroyed. Tests therefore end
 * the writer's turn or scope first and then open a second store on the same path, so that what
 * they check has come from disk. Further cases cover damaged files, file modes and paths that
 * cannot be written.
 */
#include "CadroCore/api/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPointF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using cadro::UserDefaults;

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    // Two folder levels that do not exist at first, so the store has to create them itself.
    QString path() const { return m_dir.filePath("nested/Cadro/cadro.json"); }
    // Opening a file for writing does not create folders, so a test must make the parent first.
    void writeFile(const QByteArray &text)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Ends the event loop's turn, when pending changes are written.
    static void endTurn() { QCoreApplication::processEvents(); }
    QByteArray fileText() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(UserDefaultsTest, ValuesKeepTheirTypeAcrossReopening)
{
    // The explicit length keeps the leading zero byte, which would otherwise end the text at once.
    // It also takes in the terminating zero: 16 bytes written out plus 1 makes 17.
    const QByteArray bytes("\x00\xff{\"not\":\"json\"}", 17);
    {
        UserDefaults defaults(path());
        defaults.setBoolean("flag", false);
        defaults.setString("name", "v:2.1");
        // Valid Base64 and the word `true` stay plain strings, as the type comes from how a value
        // was set and not from how it looks.
        defaults.setString("looksLikeBytes", "AAEC");
        defaults.setString("looksLikeBool", "true");
        defaults.setBytes("bytes", bytes);
        defaults.setBytes("empty", QByteArray());
        // A double holds 53 significant bits, so 2^62 + 1 would lose its last 1 if it were read
        // back as one.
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
    // QVariant comparison converts between numeric types, so the element types are checked by
    // their ids.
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
        // JSON has no form for NaN or infinity. Such a number is refused when it is set, as the
        // check before the store closes shows.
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
        // The stored list is dropped whole for its null element, and a tagged value whose payload
        // does not parse, such as `12x`, counts as absent.
        UserDefaults defaults(path());
        EXPECT_EQ(defaults.string("ok"), "yes");
        for (const char *key : {"list", "obj", "badBytes", "badInt", "nul"})
            EXPECT_FALSE(defaults.contains(key)) << key;
    }

    // Broken text, an array, a bare string and an empty file: none holds an object at the top, so
    // each gives an empty store.
    for (const QByteArray &text : {QByteArray("{ not json"), QByteArray("[1,2]"), QByteArray("\"x\""), QByteArray()}) {
        writeFile(text);
        UserDefaults defaults(path());
        EXPECT_FALSE(defaults.contains("ok")) << text.constData();
        // The store stays usable and writes a readable file again.
        defaults.setBoolean("after", true);
        // Writes at once. The second store below reads the file while this one is still alive, so
        // the destructor could not have done it.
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
    // Must be set before the store is made, since the default constructor takes its path from it.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toUtf8());
    {
        UserDefaults defaults;
        EXPECT_EQ(defaults.filePath(), m_dir.filePath("config/Cadro/cadro.json"));
        defaults.setString("k", "v");
    }
    EXPECT_TRUE(QFile::exists(m_dir.filePath("config/Cadro/cadro.json")));
    qputenv("XDG_CONFIG_HOME", saved);
}

namespace {

QFile::Permissions modeOf(const QString &path)
{
    constexpr QFile::Permissions bits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
                                        | QFile::ExeOther;
    // Qt also reports what the current user may do; masking leaves the owner, group and other
    // bits, which compare exactly with the modes below.
    return QFileInfo(path).permissions() & bits;
}

constexpr QFile::Permissions mode600 = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions mode700 = mode600 | QFile::ExeOwner;
constexpr QFile::Permissions mode644 = mode600 | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions mode755 = mode700 | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

} // namespace

TEST_F(UserDefaultsTest, FileAndFolderAreTheUsersAloneOnAFirstStartAndOnWiderModes)
{
    const QString folder = QFileInfo(path()).absolutePath();
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing);
        // Each pass begins without the folder. The first leaves the store to create it; the second
        // builds it with modes 755 and 644, which the store has to narrow.
        QDir(folder).removeRecursively();
        if (existing) {
            QDir().mkpath(folder);
            writeFile(R"({"kept":"yes"})");
            ASSERT_TRUE(QFile::setPermissions(folder, mode755));
            ASSERT_TRUE(QFile::setPermissions(path(), mode644));
        }
        {
            UserDefaults defaults(path());
            // The folder is already narrowed on opening, before any value is set.
            EXPECT_EQ(modeOf(folder), mode700);
            defaults.setString("role", "Founder");
            endTurn();
            EXPECT_EQ(modeOf(path()), mode600);
            EXPECT_EQ(defaults.string("kept"), existing ? std::optional<QString>("yes") : std::nullopt);
        }
        // Written again on the way out, the file keeps its mode.
        EXPECT_EQ(modeOf(path()), mode600);
        EXPECT_EQ(UserDefaults(path()).string("role"), "Founder");
    }
}

TEST_F(UserDefaultsTest, UnreadableFileIsKeptAsideUnderTheTimeAndNeverOverwritten)
{
    QDir().mkpath(QFileInfo(path()).absolutePath());
    // The optional last number tells apart files set aside within the same second.
    const QRegularExpression asideName(R"(^cadro\.json\.corrupt-\d{8}-\d{6}(-\d+)?$)");
    QStringList kept;
    // `[1,2]` is valid JSON but no object, so it is set aside like the cut-off text.
    for (const QByteArray &text : {QByteArray("{ \"role\": \"Founder\", "), QByteArray("[1,2]")}) {
        writeFile(text);
        // Starts wide, so that mode 600 on the kept copy shows it was narrowed.
        ASSERT_TRUE(QFile::setPermissions(path(), mode644));
        UserDefaults defaults(path());
        const QString aside = defaults.keptCorruptFile();
        ASSERT_FALSE(aside.isEmpty()) << text.constData();
        EXPECT_TRUE(asideName.match(QFileInfo(aside).fileName()).hasMatch()) << aside.toStdString();
        EXPECT_EQ(modeOf(aside), mode600);
        defaults.setBoolean("after", true);
        QFile copy(aside);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), text);
        kept.append(aside);
    }
    // Two in the same second do not share a name.
    EXPECT_NE(kept.first(), kept.last());

    // A readable file, an empty one or none at all is not moved.
    for (const QByteArray &text : {QByteArray(R"({"a":true})"), QByteArray(" \n")}) {
        // Whitespace alone counts as empty: there is nothing in it to keep.
        writeFile(text);
        EXPECT_TRUE(UserDefaults(path()).keptCorruptFile().isEmpty()) << text.constData();
    }
    QFile::remove(path());
    EXPECT_TRUE(UserDefaults(path()).keptCorruptFile().isEmpty());
}

TEST_F(UserDefaultsTest, AFileThatCannotBeWrittenIsReportedOnce)
{
    // Its folder's place is taken by a plain file: nothing can be written there, not even by root.
    QFile blocker(m_dir.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    UserDefaults defaults(m_dir.filePath("blocker/cadro.json"));

    int early = 0;
    defaults.setWriteFailureHandler([&] { ++early; });
    // Opening under an impossible path is no failure yet; the first attempt to write is.
    EXPECT_FALSE(defaults.writeFailed());
    EXPECT_EQ(early, 0);
    defaults.setString("role", "Founder");
    endTurn();
    EXPECT_TRUE(defaults.writeFailed());
    EXPECT_EQ(early, 1);
    defaults.setNumber("opacity", 0.5);
    endTurn();
    defaults.remove("role");
    endTurn();
    // Three turns ended with changes that could not be written, yet the handler ran for the first
    // alone.
    EXPECT_EQ(early, 1);
    // What was set still reads for the rest of the run.
    EXPECT_EQ(defaults.number("opacity"), 0.5);
    // A handler set later is not told the same failure again.
    int later = 0;
    defaults.setWriteFailureHandler([&] { ++later; });
    defaults.setBoolean("flag", true);
    endTurn();
    EXPECT_EQ(later, 0);

    // A failure met before anyone listens is told to the first handler, at once.
    UserDefaults unheard(m_dir.filePath("blocker/other.json"));
    unheard.setBoolean("flag", true);
    endTurn();
    int first = 0;
    unheard.setWriteFailureHandler([&] { ++first; });
    EXPECT_EQ(first, 1);
}

TEST_F(UserDefaultsTest, ChangesOfOneTurnAreWrittenOnceWhenItEnds)
{
    UserDefaults defaults(path());
    defaults.setString("role", "Founder");
    endTurn();
    const QByteArray before = fileText();
    ASSERT_TRUE(before.contains("Founder"));

    // A slider dragged through a hundred steps in one turn: the file is not touched
    // until the turn ends, and then holds the last step.
    for (int step = 1; step <= 100; ++step)
        defaults.setNumber("opacity", step / 100.0);
    defaults.remove("role");
    EXPECT_EQ(fileText(), before);
    EXPECT_EQ(defaults.number("opacity"), 1.0);
    endTurn();
    // The first store is still alive here, so the write came from the end of the turn and not from
    // its destructor.
    EXPECT_EQ(UserDefaults(path()).number("opacity"), 1.0);
    EXPECT_FALSE(fileText().contains("Founder"));
}

TEST_F(UserDefaultsTest, PendingChangesAreWrittenOnQuitAndWhenTheStoreGoes)
{
    UserDefaults defaults(path());
    defaults.setString("role", "Founder");
    // aboutToQuit cannot be emitted from outside QCoreApplication, so it is invoked by name. No
    // turn ends in between, so the write must come from the quit.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit");
    EXPECT_TRUE(fileText().contains("Founder"));

    {
        // No turn ends here either; leaving the scope is what writes.
        UserDefaults other(m_dir.filePath("other.json"));
        other.setBoolean("flag", true);
    }
    EXPECT_EQ(UserDefaults(m_dir.filePath("other.json")).boolean("flag"), true);
}
