/*
 * Puts the encrypted box store through whole application lives in a temporary folder: start, edit,
 * restart, then a comparison of getters, raw entries and files. An edit goes to memory first and
 * reaches its box file when the event loop runs or flush() is called, so the tests do one of these
 * before a restart that should find it. HiveDB and Platform keep static state, which init() sets
 * again before each test, while the key source lives on across restarts as a keychain would. Key
 * sources and cipher are tried alone, and a writer process is killed mid-run.
 */
#include "base/errors.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/box_cipher.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/models/user.h"
#include "domains/user_repository/user_repository.h"
#include "fixed_key_source.h"
#include "platform/platform_services.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace nivaro;

namespace {

// The two texts together give deviceUid below, so a change to either must be made there too.
struct FakeIdentity : DeviceIdentity {
    QString machineId() const override { return QStringLiteral("machine"); }
    QString accountName() const override { return QStringLiteral("sara"); }
};

// The paths are plain fields so that a test can still change them after Platform has taken
// ownership, as missingDocumentsFolder does.
struct FakeFolders : SystemFolders {
    QString docs;
    QString config;
    QString downloads() const override { return docs + QStringLiteral("/../Downloads"); }
    QString documents() const override { return docs; }
    QString appConfig() const override { return config; }
};

// The name the store must use for its key entry: machine id, hyphen, account name, as given by
// FakeIdentity.
const QString deviceUid = QStringLiteral("machine-sara");

// What a box file looks like without the key: the bytes on disk.
QByteArray fileBytes(const QString& path) {
    // A file that is missing or cannot be opened gives the same empty array as a file of no bytes,
    // so an empty result says nothing about whether the file exists.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // On failure QVERIFY marks the test as failed but returns from this helper alone; the calling
    // test runs on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Gives bare file names, so callers put the folder in front again. For the box "app" the pattern
// is "app.nbox.unreadable-*", which matches whatever ending the store adds.
QStringList asideFiles(const QString& dir, const QString& box) {
    return QDir(dir).entryList({box + QStringLiteral(".nbox.unreadable-*")}, QDir::Files);
}

// Readable and writable by the owner, nothing for group and others.
bool ownerOnly(const QString& path) {
    const QFileDevice::Permissions p = QFile::permissions(path);
    // The owner's execute bit is not looked at: mode 0600 passes and so does 0700, while 0640
    // fails on ReadGroup.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (p & others) == 0 && p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner);
}

// The box keeps the map the user repository writes.
QJsonObject sampleUser() {
    // Serves both as the value written and as the value expected, so it must give the same map on
    // each call. The number and the token are also the texts searched for in the raw file, and the
    // Persian names take non-Latin text through the round trip.
    User u;
    u.userName = QStringLiteral("09121234567");
    u.firstName = QStringLiteral("سارا");
    u.lastName = QStringLiteral("احمدی");
    u.levelId = 10;
    u.gender = GenderType::girl;
    u.token = QStringLiteral("jwt-secret");
    u.hasAccessToVIP = true;
    return u.toMap();
}

} // namespace

// Qt Test calls init() before each test function and before each data row, so even rows of one
// test start with a new folder, no key and no open box.
class TestHiveDB : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_tmp;
    // Shared with HiveDB and kept over resetForTests(), so a key made in one startRun() is found
    // by the next. Its counters also run on, which is why a second start still expects one write.
    std::shared_ptr<MemoryKeySource> m_keys;
    // Points into the object that Platform owns after init(); it is valid until the folders are
    // replaced there.
    FakeFolders* m_folders = nullptr;

    QString docs() const { return m_tmp->path() + QStringLiteral("/Documents"); }
    // Where the store is expected to put itself when no directory override is in force.
    QString storeDir() const { return docs() + QStringLiteral("/Nivaro"); }

    // One start of the application: the store and both boxes opened.
    void startRun() {
        // The reset comes first so that only the files and m_keys carry over from the run before.
        // The key source has to be in place before init() and the two opens, since a key is read
        // or made on the way through them.
        HiveDB::resetForTests();
        HiveDB::setKeySource(m_keys);
        QCoro::waitFor(HiveDB::init());
        QCoro::waitFor(AppBox::open());
        QCoro::waitFor(UserBox::open());
    }
    // Lets the started writes run, as the event loop does after each edit.
    static void letWritesRun() { QCoreApplication::processEvents(); }

private slots:
    void init() {
        m_tmp = std::make_unique<QTemporaryDir>();
        m_keys = std::make_shared<MemoryKeySource>();
        auto folders = std::make_unique<FakeFolders>();
        folders->docs = docs();
        folders->config = m_tmp->path() + QStringLiteral("/config");
        // Taken before the move, after which the local pointer is empty.
        m_folders = folders.get();
        Platform::setFolders(std::move(folders));
        Platform::setDeviceIdentity(std::make_unique<FakeIdentity>());
        HiveDB::resetForTests();
        // killedWriterLeavesOldOrNewContent points this static setting at its own folder, so it is
        // set again here even if that test stopped early.
        HiveDB::setDirectoryOverride(QString());
    }

    // Three starts over the same folder and keychain: an empty machine, a return with stored
    // content, and a return after sign-out.
    void firstAndSecondRun() {
        // Not even the parent folder exists yet, so the start has to create the whole path.
        QVERIFY(!QFileInfo::exists(docs()));
        startRun();
        // First run: folder created, one key made and stored under the device identifier.
        QVERIFY(QFileInfo(storeDir()).isDir());
        QCOMPARE(HiveDB::directory(), storeDir());
        // Two boxes were opened but one key was written: both boxes share it.
        QCOMPARE(m_keys->writes, 1);
        QCOMPARE(m_keys->entries.keys(), QStringList{deviceUid});
        const std::optional<QByteArray> key = HiveDB::decodeKey(m_keys->entries.value(deviceUid));
        QVERIFY(key && key->size() == 32);
        // Defaults.
        QCOMPARE(AppBox::getTheme(), 1);
        // The default is 2, so tests that store 1 can tell a kept value (1) from a lost one (2).
        QCOMPARE(AppBox::getLanguage(), 2);
        QCOMPARE(AppBox::getLocalAuth(), false);
        QCOMPARE(AppBox::getCustomBaseUrl(), std::nullopt);
        QCOMPARE(AppBox::getCustomLogStatus(), std::nullopt);
        QCOMPARE(UserBox::getUser(), std::nullopt);
        QCOMPARE(UserBox::getToken(), std::nullopt);
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), QString());

        // Made once and kept, because the same map is compared again after the restart.
        const AccessToken token = AccessToken::create(QStringLiteral("jwt-secret"));
        AppBox::setLanguage(1);
        AppBox::setCustomBaseUrl(QStringLiteral("https://dev.nivaro.ir"));
        AppBox::setCustomLogStatus(true);
        UserBox::setUser(sampleUser());
        UserBox::setToken(token.toMap());
        UserBox::setLastLoggedMobileNumber(QStringLiteral("09121234567"));
        // A read right after a write sees the new value, before anything reached the disk.
        QVERIFY(!QFileInfo::exists(HiveDB::boxPath(u"user"_qs)));
        QCOMPARE(AppBox::getLanguage(), 1);
        QCOMPARE(UserBox::getUser(), std::optional(sampleUser()));
        letWritesRun();
        QVERIFY(QFileInfo::exists(HiveDB::boxPath(u"user"_qs)));
        const QByteArray onDisk = fileBytes(HiveDB::boxPath(u"user"_qs));
        // The number is in this box twice, in the user record and as the last number, and the
        // token twice as well; none of them may appear in clear.
        QVERIFY(!onDisk.contains("09121234567") && !onDisk.contains("jwt-secret"));
#ifdef Q_OS_UNIX
        QVERIFY(ownerOnly(HiveDB::boxPath(u"user"_qs)));
#endif

        // Second run: the stored key is read back, nothing new is made, the content is there.
        startRun();
        // Still the single write of the first run. A second one would mean a new key, and the
        // existing files would no longer open.
        QCOMPARE(m_keys->writes, 1);
        QCOMPARE(AppBox::getTheme(), 1);
        QCOMPARE(AppBox::getLanguage(), 1);
        QCOMPARE(AppBox::getCustomBaseUrl(), std::optional(u"https://dev.nivaro.ir"_qs));
        QCOMPARE(AppBox::getCustomLogStatus(), std::optional(true));
        QCOMPARE(UserBox::getUser(), std::optional(sampleUser()));
        QCOMPARE(UserBox::getToken(), std::optional(token.toMap()));
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), u"09121234567"_qs);

        // Sign-out: absent values are written, keys kept, the last number stays.
        UserBox::setUser(std::nullopt);
        UserBox::setToken(std::nullopt);
        // Without an argument this stores a real boolean, which the raw check after the restart
        // confirms, and it reads as false.
        AppBox::setLocalAuth();
        AppBox::setCustomBaseUrl(QString()); // empty is stored as absent
        AppBox::setCustomLogStatus(std::nullopt);
        letWritesRun();
        startRun();
        QCOMPARE(UserBox::getUser(), std::nullopt);
        QCOMPARE(UserBox::getToken(), std::nullopt);
        // Goes past the typed getter, which would give nullopt for a mistyped entry too, to see
        // that a null is what is stored.
        QVERIFY(HiveDB::getRaw(u"user"_qs, 0).isNull());
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), u"09121234567"_qs);
        QCOMPARE(AppBox::getLocalAuth(), false);
        QVERIFY(HiveDB::getRaw(u"app"_qs, 2).isBool());
        QCOMPARE(AppBox::getCustomBaseUrl(), std::nullopt);
        QCOMPARE(AppBox::getCustomLogStatus(), std::nullopt);
        QVERIFY(asideFiles(storeDir(), u"app"_qs).isEmpty());
    }

    // The event loop is not run between the edits and flush(), so flush() alone has to bring them
    // to disk. A lost write would show as the default 2, the first edit as 0.
    void pendingWritesReachDiskOnFlush() {
        startRun();
        AppBox::setLanguage(0);
        AppBox::setLanguage(1); // the later write wins
        HiveDB::flush();
        HiveDB::resetForTests(); // a new process
        HiveDB::setKeySource(m_keys);
        QCoro::waitFor(HiveDB::init());
        QCoro::waitFor(AppBox::open());
        QCOMPARE(AppBox::getLanguage(), 1);
    }

    void notOpen_data() {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("getTheme") << 0 << u"app box is not openned yet!"_qs;
        QTest::newRow("setLanguage") << 1 << u"app box is not openned yet!"_qs;
        QTest::newRow("getUser") << 2 << u"user box is not openned yet!"_qs;
        QTest::newRow("setLastLoggedMobileNumber") << 3 << u"user box is not openned yet!"_qs;
    }
    // The store is initialised but no box is opened, so both getters and setters must throw
    // StateError. The text is compared in full, spelling included, so a change of wording has to
    // be made in the rows as well.
    void notOpen() {
        QFETCH(int, operation);
        QFETCH(QString, message);
        QCoro::waitFor(HiveDB::init());
        try {
            switch (operation) {
            case 0:
                AppBox::getTheme();
                break;
            case 1:
                AppBox::setLanguage(1);
                break;
            case 2:
                UserBox::getUser();
                break;
            default:
                UserBox::setLastLoggedMobileNumber(u"0912"_qs);
                break;
            }
            // Reached only when the call returned normally. An exception of another type is not
            // caught here and fails the test as well.
            QFAIL("no failure");
        } catch (const StateError& e) {
            QCOMPARE(e.text(), message);
        }
    }

    void mistypedStoredValuesReadAsAbsent() {
        startRun();
        // Each entry gets a JSON type its reader does not expect, and none is converted: text
        // under the language key gives the default 2, and the number 1 under the local auth key
        // gives false, not true.
        HiveDB::setRaw(u"app"_qs, 1, u"fa"_qs);
        HiveDB::setRaw(u"app"_qs, 2, 1);
        // These two are objects, so the box accepts them; the wrong type sits one level down, a
        // number as user name and a text as ttl, and shows up only when the repository decodes the
        // record.
        HiveDB::setRaw(u"user"_qs, 0, QJsonObject{{u"UserName"_qs, 912}});
        HiveDB::setRaw(u"user"_qs, 1, QJsonObject{{u"token"_qs, u"t"_qs}, {u"ttl"_qs, u"x"_qs}});
        HiveDB::setRaw(u"user"_qs, 2, true);
        QCOMPARE(AppBox::getLanguage(), 2);
        QCOMPARE(AppBox::getLocalAuth(), false);
        // The box hands back what it holds; the repository reads a record that does not decode as
        // absent, so the student is signed out instead of stuck.
        UserRepository users;
        // An expected message that never arrives fails the test, so this also checks that the
        // warning is given. It has to be registered before the call that logs it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"user record does not decode"_qs));
        QCOMPARE(users.storedUser(), std::nullopt);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"token record does not decode"_qs));
        QVERIFY(!users.checkJwtAuth());
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), QString());
    }

    void keyText_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("valid");
        QStringList texts;
        // The bytes are 0, 8, 16 up to 248, each written as decimal text after adding keyOffset.
        // All fit in a byte, so the untouched list is a valid key.
        for (int i = 0; i < 32; ++i)
            texts << QString::number(i * 8 + HiveDB::keyOffset);
        // Written without spaces because the valid row is compared character by character with
        // what encodeKey() produces.
        const auto array = [](const QStringList& l) { return u"[\""_qs + l.join(u"\",\""_qs) + u"\"]"_qs; };
        QTest::newRow("good") << array(texts) << true;
        QTest::newRow("31 texts") << array(texts.mid(1)) << false;
        QStringList below = texts;
        // Decodes to -1, just under the lowest byte value; the next row decodes to 256, just over
        // the highest.
        below[3] = QString::number(HiveDB::keyOffset - 1);
        QTest::newRow("below the offset") << array(below) << false;
        QStringList above = texts;
        above[3] = QString::number(256 + HiveDB::keyOffset);
        QTest::newRow("above a byte") << array(above) << false;
        QStringList word = texts;
        word[0] = u"abc"_qs;
        QTest::newRow("not a number") << array(word) << false;
        QTest::newRow("not a list") << u"{}"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }
    void keyText() {
        QFETCH(QString, stored);
        QFETCH(bool, valid);
        const std::optional<QByteArray> key = HiveDB::decodeKey(stored);
        QCOMPARE(key.has_value(), valid);
        if (key) {
            QCOMPARE(HiveDB::encodeKey(*key), stored);
            // The second text stands for 1 * 8, so the offset must have been taken off again: 8,
            // not 8 + keyOffset.
            QCOMPARE(quint8(key->at(1)), quint8(8));
        }
    }

    void wrongKeyMovesBoxAsideAndStartsEmpty() {
        startRun();
        UserBox::setUser(sampleUser());
        AppBox::setLanguage(1);
        letWritesRun();
        const QByteArray before = fileBytes(HiveDB::boxPath(u"user"_qs));

        // Another valid key under the same name: the files do not open with it.
        QByteArray other(32, '\x5a');
        // Put straight into the map, not through write(), as if the keychain entry had been
        // exchanged between two runs.
        m_keys->entries[deviceUid] = HiveDB::encodeKey(other);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"app box could not be opened"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"user box could not be opened"_qs));
        startRun();
        QCOMPARE(UserBox::getUser(), std::nullopt); // signed out
        QCOMPARE(AppBox::getLanguage(), 2);
        // Moving the old file aside leaves a box that is empty but still backed by disk, unlike
        // the case where the key source cannot be reached.
        QVERIFY(HiveDB::isPersistent(u"user"_qs));
        const QStringList aside = asideFiles(storeDir(), u"user"_qs);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileBytes(storeDir() + u'/' + aside.first()), before); // kept, not destroyed
        // Opening an empty box creates no file; the first write does.
        QVERIFY(!QFileInfo::exists(HiveDB::boxPath(u"user"_qs)));

        UserBox::setLastLoggedMobileNumber(u"0935"_qs);
        letWritesRun();
        startRun();
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), u"0935"_qs);
        // The count stays at one: the new file was sealed with the new key and opens normally, so
        // nothing more is moved aside.
        QCOMPARE(asideFiles(storeDir(), u"user"_qs).size(), 1);
    }

    void damagedBox_data() {
        QTest::addColumn<int>("damage");
        // The numbers select the case in damagedBox(), where 4 is handled by the default branch.
        QTest::newRow("one byte flipped") << 0;
        QTest::newRow("cut short") << 1;
        QTest::newRow("empty file") << 2;
        QTest::newRow("plain text") << 3;
        QTest::newRow("the other box's file") << 4;
    }
    void damagedBox() {
        QFETCH(int, damage);
        startRun();
        AppBox::setLanguage(1);
        UserBox::setLastLoggedMobileNumber(u"0912"_qs);
        letWritesRun();
        const QString app = HiveDB::boxPath(u"app"_qs);
        QByteArray bytes = fileBytes(app);
        switch (damage) {
        case 0:
            // Changes the lowest bit of the middle byte and leaves the length as it was, so the
            // damage shows in the content alone.
            bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
            break;
        case 1:
            bytes.chop(5);
            break;
        case 2:
            // A file of no bytes counts as damaged, not as a new box: it is moved aside like the
            // others.
            bytes.clear();
            break;
        case 3:
            // This would be language 1 if it were taken as unencrypted content; the default 2
            // below shows that it is not.
            bytes = R"({"1":1})";
            break;
        default:
            // Sealed with the right key and undamaged, but for another box name, which is enough
            // for it to be refused.
            bytes = fileBytes(HiveDB::boxPath(u"user"_qs));
            break;
        }
        writeBytes(app, bytes);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"app box could not be opened"_qs));
        startRun();
        QCOMPARE(AppBox::getLanguage(), 2);
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), u"0912"_qs); // the other box is unharmed
        const QStringList aside = asideFiles(storeDir(), u"app"_qs);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileBytes(storeDir() + u'/' + aside.first()), bytes);
    }

    void damagedKeyListMakesNewKeyAndKeepsBoxes() {
        startRun();
        UserBox::setLastLoggedMobileNumber(u"0912"_qs);
        letWritesRun();
        // A well-formed list with 2 entries where 32 are needed, so it cannot be decoded into a
        // key.
        m_keys->entries[deviceUid] = u"[\"1\",\"2\"]"_qs;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"stored box key is damaged"_qs));
        // Only the user box was written, so only that one has a file the new key fails to open; no
        // such message is expected for the app box.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"user box could not be opened"_qs));
        startRun();
        // One write from the first run and one for the replacement key.
        QCOMPARE(m_keys->writes, 2);
        QVERIFY(HiveDB::decodeKey(m_keys->entries.value(deviceUid)));
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), QString());
        QCOMPARE(asideFiles(storeDir(), u"user"_qs).size(), 1);
    }

    // An unreachable key source is not the same as a missing key. The old key may still exist, so
    // the boxes work in memory and the files are neither moved aside nor overwritten.
    void keySourceUnavailableKeepsFilesUntouched() {
        startRun();
        AppBox::setLanguage(1);
        letWritesRun();
        const QByteArray before = fileBytes(HiveDB::boxPath(u"app"_qs));
        m_keys->unavailable = true;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"box key cannot be read"_qs));
        startRun();
        QVERIFY(!HiveDB::isPersistent(u"app"_qs));
        QCOMPARE(AppBox::getLanguage(), 2); // signed-out defaults
        AppBox::setLanguage(0);
        QCOMPARE(AppBox::getLanguage(), 0); // works in memory
        // Both ways to disk are tried, the event loop and flush(), and neither may touch the file.
        letWritesRun();
        HiveDB::flush();
        QCOMPARE(fileBytes(HiveDB::boxPath(u"app"_qs)), before);
        QVERIFY(asideFiles(storeDir(), u"app"_qs).isEmpty());
        // Once the key answers again, the old content is back.
        m_keys->unavailable = false;
        startRun();
        // Gives the 1 from the first run, not the 0 set while the key was out of reach: that edit
        // lived in memory alone.
        QCOMPARE(AppBox::getLanguage(), 1);
    }

    void missingDocumentsFolder() {
        // Changes the object Platform already holds, so the next start sees an empty documents
        // path.
        m_folders->docs.clear();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no usable documents folder"_qs));
        startRun();
        QVERIFY(!HiveDB::isPersistent(u"user"_qs));
        // With nowhere to keep files, the key is not even asked for.
        QCOMPARE(m_keys->reads, 0);
        UserBox::setLastLoggedMobileNumber(u"0912"_qs);
        QCOMPARE(UserBox::getLastLoggedMobileNumber(), u"0912"_qs);
    }

    void keyFile() {
        const QString path = m_tmp->path() + u"/config/box.key"_qs;
        FileKeySource file(path);
        // Neither the file nor its folder exists yet. That reads as no entry, and the first write
        // has to create both.
        QCOMPARE(QCoro::waitFor(file.read(deviceUid)), std::nullopt);
        QCoro::waitFor(file.write(deviceUid, u"[\"1\"]"_qs));
        // A second name must not push out the first, which is read back next.
        QCoro::waitFor(file.write(u"other"_qs, u"x"_qs));
        QCOMPARE(QCoro::waitFor(file.read(deviceUid)), std::optional(u"[\"1\"]"_qs));
#ifdef Q_OS_UNIX
        QVERIFY(ownerOnly(path));
#endif
        // A damaged file is kept aside and reads as empty.
        writeBytes(path, "garbage");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"key file was damaged"_qs));
        QCOMPARE(QCoro::waitFor(file.read(deviceUid)), std::nullopt);
        QCOMPARE(QDir(m_tmp->path() + u"/config"_qs).entryList({u"box.key.damaged-*"_qs}).size(), 1);
    }

    void defaultSourceFallsBackToKeyFile() {
        const QString path = m_tmp->path() + u"/config/box.key"_qs;
        auto keychain = std::make_unique<MemoryKeySource>();
        // Kept to inspect the keychain after DefaultKeySource has taken ownership of it.
        auto* chain = keychain.get();
        chain->unavailable = true;
        DefaultKeySource source(std::move(keychain), std::make_unique<FileKeySource>(path));
        QTest::ignoreMessage(
            QtInfoMsg,
            QRegularExpression(u"no keychain service on this desktop.*readable by this user only"_qs));
        // The keychain throws Unavailable, so the question goes on to the key file, which does not
        // exist yet: no entry, and no exception for the caller.
        QCOMPARE(QCoro::waitFor(source.read(deviceUid)), std::nullopt);
        QCoro::waitFor(source.write(deviceUid, u"k"_qs));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(chain->entries.isEmpty());

        // Later the keychain answers but has no entry: the key in the file still counts.
        auto keychain2 = std::make_unique<MemoryKeySource>();
        DefaultKeySource later(std::move(keychain2), std::make_unique<FileKeySource>(path));
        // Without this second look a key saved during a keychain outage would seem lost, a new one
        // would be made, and the boxes sealed with the old one would not open.
        QCOMPARE(QCoro::waitFor(later.read(deviceUid)), std::optional(u"k"_qs));
        // A working keychain is preferred for new keys.
        auto keychain3 = std::make_unique<MemoryKeySource>();
        auto* working = keychain3.get();
        DefaultKeySource fresh(std::move(keychain3), std::make_unique<FileKeySource>(path));
        QCoro::waitFor(fresh.write(u"n"_qs, u"v"_qs));
        QCOMPARE(working->entries.value(u"n"_qs), u"v"_qs);
    }

    void machineKeySourceRoundTrip() {
        // Whatever this machine offers (keychain or key file), a stored key reads back.
        auto source = DefaultKeySource::forThisMachine();
        // Entries in the real keychain or key file outlive the test run. A random name keeps a
        // value left by an earlier run from passing for this one's.
        const QString name = u"nivaro-test-"_qs + QString::number(QRandomGenerator::global()->generate());
        QCoro::waitFor(source->write(name, u"value"_qs));
        QCOMPARE(QCoro::waitFor(source->read(name)), std::optional(u"value"_qs));
    }

    void cipher() {
        const QByteArray key(32, '\x11');
        const QByteArray sealed = BoxCipher::seal(key, u"app"_qs, "{\"1\":2}");
        QCOMPARE(BoxCipher::open(key, u"app"_qs, sealed), std::optional(QByteArray("{\"1\":2}")));
        QVERIFY(BoxCipher::seal(key, u"app"_qs, "{}") !=
                BoxCipher::seal(key, u"app"_qs, "{}")); // fresh nonce
        QCOMPARE(BoxCipher::open(QByteArray(32, '\x12'), u"app"_qs, sealed), std::nullopt);
        // The box name takes part in the sealing, so the right key with the wrong name fails. That
        // is what stops one box file from being opened as another.
        QCOMPARE(BoxCipher::open(key, u"user"_qs, sealed), std::nullopt);
        // Empty content comes back as a present but empty array, distinct from nullopt, which
        // means the data did not open.
        QCOMPARE(BoxCipher::open(key, u"app"_qs, BoxCipher::seal(key, u"app"_qs, QByteArray())),
                 std::optional(QByteArray()));
    }

    // Every round uses the same folder and key, so from the second round on the writer starts from
    // the box that the last kill left behind.
    void killedWriterLeavesOldOrNewContent() {
        const QString dir = m_tmp->path() + u"/crash"_qs;
        QVERIFY(QDir().mkpath(dir));
        QByteArray key(32, '\0');
        for (int i = 0; i < 32; ++i)
            key[i] = char(QRandomGenerator::global()->bounded(256));
        int killedMidRun = 0;
        // A handful of kills in the ordinary run; the separate crash-safety entry asks for many.
        const int rounds = qEnvironmentVariableIsSet("NIVARO_CRASH_ROUNDS")
                               ? qEnvironmentVariableIntValue("NIVARO_CRASH_ROUNDS")
                               : 8;
        for (int round = 0; round < rounds; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(HIVE_WRITER_PATH),
                         {dir, QString::fromLatin1(key.toHex()), u"100000"_qs});
            QVERIFY(writer.waitForStarted());
            // Let it commit a few writes, then kill it at an arbitrary moment.
            QByteArray printed;
            // Ends after two printed numbers, or when the writer stops by itself; in that case the
            // check on lastCommitted below reports it.
            while (printed.count('\n') < 2 && writer.state() == QProcess::Running) {
                writer.waitForReadyRead(5000);
                printed += writer.readAllStandardOutput();
            }
            // Waits 1 to 39 ms, as the upper bound is exclusive, so the kill lands at a different
            // point of the write cycle in each round.
            QTest::qSleep(QRandomGenerator::global()->bounded(1, 40));
            writer.kill();
            QVERIFY(writer.waitForFinished(5000));
            killedMidRun += writer.exitStatus() == QProcess::CrashExit;
            // Collects numbers printed between the last read and the kill. Without them
            // lastCommitted would be too low and a correct box could look several writes ahead.
            printed += writer.readAllStandardOutput();
            const QList<QByteArray> lines = printed.trimmed().split('\n');
            const int lastCommitted = lines.last().toInt();
            QVERIFY(lastCommitted >= 2);

            HiveDB::resetForTests();
            HiveDB::setDirectoryOverride(dir);
            HiveDB::setKeySource(std::make_shared<AnyNameKeySource>(HiveDB::encodeKey(key)));
            QCoro::waitFor(HiveDB::init());
            QCoro::waitFor(AppBox::open());
            QVERIFY2(asideFiles(dir, u"app"_qs).isEmpty(), "a killed write left a box that does not open");
            // The writer commits before it prints. If 7 was the last number printed, the box holds
            // 7, or 8 when the kill fell between the commit of 8 and its output.
            const int stored = AppBox::getLanguage();
            // The committed write or the one after it, never something in between.
            QVERIFY2(stored == lastCommitted || stored == lastCommitted + 1,
                     qPrintable(QStringLiteral("stored %1, committed %2").arg(stored).arg(lastCommitted)));
            // The writer sets this text and the number under key 1 before one flush, so both must
            // come from the same round. For 8 the text is "8:" and 400000 filler characters, which
            // is why the size exceeds 400000.
            const std::optional<QString> big = HiveDB::getValue<QString>(u"app"_qs, 3);
            QVERIFY(big && big->startsWith(QString::number(stored) + u':') && big->size() > 400000);
        }
        // If no writer had been stopped by the kill, the rounds above would have proved nothing
        // about interrupted writes.
        QVERIFY(killedMidRun > 0);
        HiveDB::setDirectoryOverride(QString());
    }
};

// Supplies the QCoreApplication that processEvents() and the awaited tasks need, without requiring
// a display.
QTEST_GUILESS_MAIN(TestHiveDB)
#include "tst_hive_db.moc"
