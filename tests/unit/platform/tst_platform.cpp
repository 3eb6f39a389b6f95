/*
 * Runs the helpers for links, sharing, files, media backends and display wake-up against fakes
 * that stand in for the operating system. The recording fakes write what they were asked into
 * lists owned by the tests, through borrowed pointers, so a list must outlive the last call on its
 * fake. The opener, folders and config are set afresh before each test and data row; the other
 * global services are set only by the tests that need them and stay installed afterwards. Messages
 * for the user land in one list through a sink, and QCoro::waitFor drives coroutines to their end.
 */
#include "base/app_config.h"
#include "base/errors.h"
#include "base/failure_notices.h"
#include "platform/file.h"
#include "platform/keep_display_awake.h"
#include "platform/launcher.h"
#include "platform/media_backend.h"
#include "platform/platform_dialogs.h"
#include "platform/platform_services.h"
#include "platform/utils.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace nivaro;

namespace {

// Logs an address before returning openResult, so a failed open still leaves an entry. An empty
// log therefore proves that open() was not called at all.
struct FakeOpener : SystemOpener {
    QList<QUrl>* opened;
    bool canOpenResult = true;
    bool openResult = true;
    explicit FakeOpener(QList<QUrl>* log) : opened(log) {}
    bool canOpen(const QUrl&) const override { return canOpenResult; }
    bool open(const QUrl& url) override {
        opened->append(url);
        return openResult;
    }
};

// Returns fixed parts, including an empty id if given one, so the joined device uid can be checked
// exactly.
struct FakeIdentity : DeviceIdentity {
    QString id, account;
    FakeIdentity(QString i, QString a) : id(std::move(i)), account(std::move(a)) {}
    QString machineId() const override { return id; }
    QString accountName() const override { return account; }
};

// Only builds paths and creates nothing. Under root /tmp/t the downloads folder is
// /tmp/t/home/Downloads, and its parent /tmp/t/home is missing too, so the code under test has to
// create both.
struct FakeFolders : SystemFolders {
    QString root;
    explicit FakeFolders(QString r) : root(std::move(r)) {}
    QString downloads() const override { return root + QStringLiteral("/home/Downloads"); }
    QString documents() const override { return root + QStringLiteral("/home/Documents"); }
    QString appConfig() const override { return root + QStringLiteral("/config"); }
};

// Returns the prepared answer unchecked, whatever extensions were asked for, so any refusal of a
// file must come from File::filePicker itself. An empty optional means nothing was picked.
struct FakeChooser : FileChooser {
    std::optional<QString> answer;
    QStringList* askedFor;
    explicit FakeChooser(std::optional<QString> a, QStringList* asked)
        : answer(std::move(a)), askedFor(asked) {}
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override {
        *askedFor = extensions;
        co_return answer;
    }
};

struct FakeShare : ShareSheet {
    QStringList* shared;
    explicit FakeShare(QStringList* s) : shared(s) {}
    // One share adds two entries, the subject and then the text, which is why the test compares
    // against a list of two strings.
    QCoro::Task<> share(QString subject, QString text) override {
        *shared << subject << text;
        // Makes the body a coroutine; without a co_return it would be an ordinary function with no
        // Task to return.
        co_return;
    }
};

// Logs every request, repeated ones too, so the list shows how often the system was asked as well
// as the final state.
struct FakeDisplayAwake : DisplayAwake {
    QList<bool>* requests;
    explicit FakeDisplayAwake(QList<bool>* r) : requests(r) {}
    bool setAwake(bool on) override {
        requests->append(on);
        return true;
    }
};

// QCoro's waitFor does not pass a failure on; this returns its message instead.
template <typename T> QString failureOf(QCoro::Task<T> task) {
    // The task is a parameter and not a capture, so it is moved into the coroutine frame and lives
    // exactly as long as the code awaiting it.
    auto run = [](QCoro::Task<T> t) -> QCoro::Task<QString> {
        try {
            // Awaiting rethrows what the task threw; a normal result is discarded, since only the
            // failure matters here.
            co_await std::move(t);
        } catch (const NivaroError& e) {
            co_return e.text();
        }
        // An empty string means the task finished without a failure, so a caller that checks for a
        // message prefix fails in that case.
        co_return QString();
    };
    return QCoro::waitFor(run(std::move(task)));
}

// A file that cannot be opened gives a marker instead of an empty string, so a failed comparison
// tells a missing file from an empty one.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

} // namespace

// The slots run in order of declaration and share the members below, which init() resets. A slot
// with a matching _data function runs once per row.
class TestPlatform : public QObject {
    Q_OBJECT
    QList<QUrl> m_opened;
    // Borrowed: Platform owns the opener. Tests use this to change its flags after the handover,
    // and it is valid only until the next setOpener.
    FakeOpener* m_opener = nullptr;
    // Held by pointer so that init() can swap in a new directory; dropping the old one deletes it
    // with its contents, so no files carry over between rows.
    std::unique_ptr<QTemporaryDir> m_dirHolder;
    QTemporaryDir& tempDir() { return *m_dirHolder; }
    // What reached the student through the one notice path.
    QStringList m_notices;

private slots:
    // Installed once for the whole run. A test that removes the sink has to put an equal one back,
    // or later tests see no notices.
    void initTestCase() {
        FailureNotices::setSink([this](const QString& text) { m_notices << text; });
    }

    // Qt Test calls this before every test function and every data row, so no row sees addresses,
    // files or notices left by the one before.
    void init() {
        m_notices.clear();
        m_dirHolder = std::make_unique<QTemporaryDir>();
        m_opened.clear();
        auto opener = std::make_unique<FakeOpener>(&m_opened);
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        m_opener = opener.get();
        Platform::setOpener(std::move(opener));
        // The folders hold the directory's path as a string, so they must be replaced whenever the
        // directory is.
        Platform::setFolders(std::make_unique<FakeFolders>(tempDir().path()));
        // Undoes a version or route that an earlier test put into the shared config.
        AppConfig::setInstance(AppConfig::defaults());
    }

    void versions_data() {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<int>("expected"); // 1 older, 0 not older, -1 cannot compare
        QTest::newRow("patch newer") << u"1.2.3"_qs << u"1.2.4"_qs << 1;
        QTest::newRow("minor newer") << u"1.2.3"_qs << u"1.3.0"_qs << 1;
        QTest::newRow("major newer") << u"1.2.3"_qs << u"2.0.0"_qs << 1;
        QTest::newRow("equal") << u"1.2.3"_qs << u"1.2.3"_qs << 0;
        QTest::newRow("published older") << u"1.2.3"_qs << u"1.1.9"_qs << 0;
        // The x is read as 0, so 1.2.x is 1.2.0, which is below the installed 1.2.3.
        QTest::newRow("x counts as 0") << u"1.2.3"_qs << u"1.2.x"_qs << 0;
        // As text "1.10.0" sorts before "1.9.0"; compared as numbers, 10 is above 9 and the
        // installed version is older.
        QTest::newRow("numeric not textual") << u"1.9.0"_qs << u"1.10.0"_qs << 1;
        QTest::newRow("installed x counts as 0") << u"1.2.x"_qs << u"1.2.1"_qs << 1;
        // Only the first three parts count: 1.2.3 equals 1.2.3, although the fourth parts 9 and 10
        // differ.
        QTest::newRow("fourth part ignored") << u"1.2.3.9"_qs << u"1.2.3.10"_qs << 0;
        // With fewer than three parts there is no answer at all, even though 1.3 looks newer than
        // 1.2.3.
        QTest::newRow("latest two parts") << u"1.2.3"_qs << u"1.3"_qs << -1;
        QTest::newRow("installed two parts") << u"1.2"_qs << u"1.2.3"_qs << -1;
        QTest::newRow("empty") << u"1.2.3"_qs << QString() << -1;
    }
    void versions() {
        QFETCH(QString, installed);
        QFETCH(QString, latest);
        QFETCH(int, expected);
        const std::optional<bool> older = Utils::isOlder(installed, latest);
        // A bool becomes 1 or 0, and -1 stands for the empty optional, so "cannot compare" is not
        // mistaken for "not older".
        QCOMPARE(older.has_value() ? int(*older) : -1, expected);
    }

    void needToUpdateUsesInstalledVersion() {
        AppConfig config = AppConfig::defaults();
        config.version = QStringLiteral("1.3.28");
        AppConfig::setInstance(config);
        QVERIFY(Utils::needToUpdate(u"1.3.29"_qs));
        QVERIFY(!Utils::needToUpdate(u"1.3.28"_qs));
        // Has to come before the call that warns. It also fails the test if the warning never
        // appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"cannot compare versions"_qs));
        // An answer that cannot be computed counts as no update needed, so a malformed published
        // version does not prompt the user.
        QVERIFY(!Utils::needToUpdate(u"2.0"_qs));
    }

    void deviceUidAndRoute() {
        Platform::setDeviceIdentity(std::make_unique<FakeIdentity>(u"ABC-123"_qs, u"sara"_qs));
        QCOMPARE(Utils::getDeviceUid(), u"ABC-123-sara"_qs);
        Platform::setDeviceIdentity(std::make_unique<FakeIdentity>(QString(), u"sara"_qs));
        // The hyphen stays even when the machine id is empty, so the uid is then "-" followed by
        // the account name.
        QCOMPARE(Utils::getDeviceUid(), u"-sara"_qs);
        // Replaces the fake with the real identity, both for the Linux checks below and for the
        // tests that follow.
        Platform::setDeviceIdentity(createNativeDeviceIdentity());
#ifdef Q_OS_LINUX
        QFile machineId(u"/etc/machine-id"_qs);
        // The comparison is skipped where this file cannot be read. Its content is trimmed because
        // it ends in a newline, which the uid does not contain.
        if (machineId.open(QIODevice::ReadOnly))
            QVERIFY(
                Utils::getDeviceUid().startsWith(QString::fromLatin1(machineId.readAll()).trimmed() + u'-'));
        QVERIFY(!Platform::deviceIdentity().accountName().isEmpty());
#endif
        QCOMPARE(Utils::platformDefaultRoute(), u"/"_qs);
        AppConfig config = AppConfig::defaults();
        config.route = QStringLiteral("/dashboard");
        AppConfig::setInstance(config);
        QCOMPARE(Utils::platformDefaultRoute(), u"/dashboard"_qs);
    }

    void launchUrl_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << u"https://nivaro.ir/class?id=5"_qs << true;
        QTest::newRow("http upper-case scheme") << u"HTTP://nivaro.ir"_qs << true;
        QTest::newRow("file") << u"file:///etc/passwd"_qs << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_qs << false;
        QTest::newRow("tel through url") << u"tel:09121234567"_qs << false;
        QTest::newRow("custom scheme") << u"ms-settings:privacy"_qs << false;
        QTest::newRow("no host") << u"https:///path"_qs << false;
        QTest::newRow("garbage") << u"not a url"_qs << false;
    }
    void launchUrl() {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        QCOMPARE(Launcher::url(url), opens);
        // A refused address must not reach the opener at all; the false result alone would not
        // show that.
        QCOMPARE(m_opened.size(), opens ? 1 : 0);
        QCOMPARE(m_notices, opens ? QStringList() : QStringList{Launcher::refusedNotice()});
    }

    // Each takeFirst() empties the log again, so the next isEmpty() check covers only the calls
    // made since.
    void telAndSms() {
        QVERIFY(Launcher::tel(u"02112345678"_qs));
        QCOMPARE(m_opened.takeFirst().toString(), u"tel:02112345678"_qs);

        QVERIFY(!Launcher::sms(u"02112345678"_qs)); // a landline
        QVERIFY(m_opened.isEmpty());
        QVERIFY(Launcher::sms(u"09121234567"_qs));
        const QUrl sms = m_opened.takeFirst();
        QCOMPARE(sms.scheme(), u"sms"_qs);
        QCOMPARE(sms.path(), u"09121234567"_qs);
        // The body is present but empty: the message is addressed to the number and has no text
        // filled in.
        QCOMPARE(sms.query(), u"body="_qs);

        // With no handler reported, open() must not be tried, so both calls return false and the
        // log stays empty.
        m_opener->canOpenResult = false; // no handler on this machine
        QVERIFY(!Launcher::tel(u"02112345678"_qs));
        QVERIFY(!Launcher::url(u"https://nivaro.ir"_qs));
        QVERIFY(m_opened.isEmpty());
    }

    // Whatever keeps an address from opening, the student is told and offered it for copying.
    void launchFailureTellsAndOffersTheAddress_data() {
        QTest::addColumn<int>("kind"); // 0 url, 1 tel, 2 sms
        QTest::addColumn<QString>("target");
        // False means that canOpen() already says no; true means that it says yes and open() then
        // fails. Both paths must end in the same notice and offer.
        QTest::addColumn<bool>("handlerKnown");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("notice");
        const QString url = u"https://nivaro.ir/booklet.pdf?id=5"_qs;
        QTest::newRow("no browser") << 0 << url << false << url << Launcher::urlNotOpenedNotice();
        QTest::newRow("browser did not start") << 0 << url << true << url << Launcher::urlNotOpenedNotice();
        QTest::newRow("no dialler") << 1 << u"02112345678"_qs << false << u"02112345678"_qs
                                    << Launcher::numberNotOpenedNotice();
        QTest::newRow("no messages app")
            << 2 << u"09121234567"_qs << true << u"09121234567"_qs << Launcher::numberNotOpenedNotice();
    }
    void launchFailureTellsAndOffersTheAddress() {
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(bool, handlerKnown);
        QFETCH(QString, offered);
        QFETCH(QString, notice);
        m_opener->canOpenResult = handlerKnown;
        m_opener->openResult = false;
        // The spy has to exist before the launch, because it records only signals emitted after
        // its construction.
        QSignalSpy offers(PlatformDialogs::instance(), &PlatformDialogs::linkNotOpened);
        const bool opened = kind == 0   ? Launcher::url(target)
                            : kind == 1 ? Launcher::tel(target)
                                        : Launcher::sms(target);
        QVERIFY(!opened);
        QCOMPARE(m_notices, QStringList{notice});
        QCOMPARE(offers.size(), 1);
        // For tel and sms the bare number is offered, without the scheme, so what the user copies
        // can be dialled as it is.
        QCOMPARE(offers.at(0).at(0).toString(), offered);
    }

    void shareComposesTextWithDownloadLink() {
        QStringList shared;
        Platform::setShareSheet(std::make_unique<FakeShare>(&shared));
        QCoro::waitFor(Sharing::shareContent(u"درس ریاضی"_qs));
        QCOMPARE(shared, (QStringList{u"نیوارو"_qs, u"درس ریاضی \n\n دانلود اپلیکیشن:link "_qs}));
    }

    void shareDialogWaitsUntilClosed() {
        Platform::setShareSheet(createDialogShareSheet());
        auto* dialogs = PlatformDialogs::instance();
        QString shownText;
        // Without a dialog in the interface nothing waits forever, and the student is told.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no share dialog"_qs));
        // Nothing is connected to shareRequested yet, so the call has to return by itself instead
        // of waiting for a close.
        QCoro::waitFor(Sharing::shareContent(u"x"_qs));
        QCOMPARE(m_notices, QStringList{u"اشتراک‌گذاری در دسترس نیست."_qs});
        // Cleared so that the check at the end covers only the second share, which must raise no
        // notice.
        m_notices.clear();

        auto c = connect(dialogs, &PlatformDialogs::shareRequested, this,
                         [&](const QString&, const QString& text) {
                             shownText = text;
                             // Closes on the next turn of the event loop, after the signal handler
                             // has returned, as a user would; the share call is then already
                             // waiting.
                             QTimer::singleShot(0, dialogs, &PlatformDialogs::closeShare);
                         });
        QCoro::waitFor(Sharing::shareContent(u"x"_qs));
        // The handler refers to a local variable, so it must be disconnected before this function
        // ends; the dialogs object lives on.
        disconnect(c);
        QCOMPARE(shownText, u"x \n\n دانلود اپلیکیشن:link "_qs);
        QVERIFY(m_notices.isEmpty());
    }

    void downloadAndSave() {
        const QString downloads = Platform::folders().downloads();
        // Confirms the starting state, so that the check after the call proves the folder was
        // created by it.
        QVERIFY(!QFileInfo::exists(downloads));
        const QString path =
            QCoro::waitFor(File::downloadAndSaveFile("%PDF-1.4", u"pdf"_qs, u"quiz_result_"_qs, 12));
        QVERIFY(QFileInfo(downloads).isDir()); // created with its parents
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(downloads).absoluteFilePath());
        // The name is prefix, "_", id, "_" and the time in milliseconds. The prefix ends in an
        // underscore of its own, hence the double one in "quiz_result__12_". A millisecond time
        // has 13 digits from 2001 until 2286.
        QVERIFY2(QRegularExpression(u"^quiz_result__12_[0-9]{13}\\.pdf$"_qs)
                     .match(QFileInfo(path).fileName())
                     .hasMatch(),
                 qPrintable(path));
        QCOMPARE(readAll(path), u"%PDF-1.4"_qs);
        // Saving also opens the result: exactly one open, with the local file URL of the returned
        // path.
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});

        // Two downloads a second apart differ only in the time.
        QCOMPARE(File::fileNameFor(u"Entrance_card_"_qs, 7, u"jpeg"_qs, 1700000000000),
                 u"Entrance_card__7_1700000000000.jpeg"_qs);
        QCOMPARE(File::fileNameFor(u"Entrance_card_"_qs, 7, u"jpeg"_qs, 1700000001000),
                 u"Entrance_card__7_1700000001000.jpeg"_qs);
    }

    // Prefix and extension become part of a path, so separators in either one are refused, and so
    // is an empty extension. Refusal is a StateError, not a cleaned-up name.
    void fileNamesOnlyFromFixedParts_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("extension");
        QTest::newRow("path in prefix") << u"../../x"_qs << u"pdf"_qs;
        QTest::newRow("slash in extension") << u"a"_qs << u"pdf/../../x"_qs;
        QTest::newRow("empty extension") << u"a"_qs << QString();
    }
    void fileNamesOnlyFromFixedParts() {
        QFETCH(QString, prefix);
        QFETCH(QString, extension);
        QVERIFY_THROWS_EXCEPTION(StateError, File::fileNameFor(prefix, 1, extension, 1));
    }

    void createFileReplacesAndRejectsPaths() {
        const QString dir = File::createDownloadDirectory();
        const QString path = File::createFile(dir, u"a.txt"_qs, "old");
        File::createFile(dir, u"a.txt"_qs, "new");
        // The second call with the same name replaced the content; it neither failed nor picked
        // another name.
        QCOMPARE(readAll(path), u"new"_qs);
        // Hidden files are listed as well, since a temporary file may start with a dot and would
        // otherwise go unnoticed.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden),
                 QStringList{u"a.txt"_qs}); // no temp left over
        // A name that climbs out of the folder is rejected with the same message prefix as a write
        // error, so callers handle one kind of failure. QFAIL returns from the test when nothing
        // is thrown.
        try {
            File::createFile(dir, u"../escape.txt"_qs, "x");
            QFAIL("a path was accepted as a file name");
        } catch (const AppError& e) {
            QVERIFY(e.text().startsWith(u"خطا در ایجاد فایل به دلیل "_qs));
        }
        try {
            // createFile does not create folders; that is the job of createDownloadDirectory,
            // which has to run first.
            File::createFile(dir + u"/missing"_qs, u"b.txt"_qs, "x");
            QFAIL("wrote into a missing folder");
        } catch (const AppError& e) {
            QVERIFY(e.text().startsWith(u"خطا در ایجاد فایل به دلیل "_qs));
        }
    }

    void downloadsFolderThatCannotBeCreated() {
        // A plain file named "home" takes the place of the parent of Downloads, so neither folder
        // can be made, whatever rights the test runs with.
        QFile blocker(tempDir().path() + u"/home"_qs); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        try {
            File::createDownloadDirectory();
            QFAIL("no failure");
        } catch (const AppError& e) {
            QVERIFY(e.text().startsWith(u"خطا در ایجاد پوشه دانلود به دلیل "_qs));
        }
        QFile::remove(blocker.fileName());
    }

    void openFailureKeepsFileAndNotifies() {
        m_opener->openResult = false;
        // The failure arrives twice: as the exception whose text is read here, and as one short
        // notice for the user.
        const QString message =
            failureOf(File::downloadAndSaveFile("x", u"jpeg"_qs, u"Entrance_card_"_qs, 3));
        QVERIFY(message.startsWith(u"خطا در باز کردن فایل به دلیل "_qs));
        QCOMPARE(m_notices, QStringList{u"فایل موردنظر قابل باز شدن نیست."_qs});
        // The opener was asked once and failed. Saving comes before opening, so the download is
        // already on disk by then.
        QCOMPARE(m_opened.size(), 1);
        QCOMPARE(QDir(Platform::folders().downloads()).entryList(QDir::Files).size(), 1); // the file stays
    }

    // The type is judged by the leading bytes. PNG and PDF have their own types, while the zip and
    // rar rows get image/jpeg like the JPEG row. The characters after the comma are the start of
    // the encoded content, so "%PDF" begins with JVBER.
    void base64Prefix_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1a\n", 8) << u"data:image/png;base64,iVBOR"_qs;
        QTest::newRow("pdf") << QByteArray("%PDF-1.7\n") << u"data:application/pdf;base64,JVBER"_qs;
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0", 4) << u"data:image/jpeg;base64,/9j/"_qs;
        QTest::newRow("zip") << QByteArray("PK\x03\x04", 4) << u"data:image/jpeg;base64,UEsD"_qs;
        QTest::newRow("rar") << QByteArray("Rar!\x1a\x07", 6) << u"data:image/jpeg;base64,UmFy"_qs;
    }
    void base64Prefix() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, prefix);
        // The extension says nothing about the content, so the type can only come from the bytes.
        const QString path = tempDir().filePath(u"picked.bin"_qs);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const QString uri = File::localFileToBase64(path);
        QVERIFY2(uri.startsWith(prefix), qPrintable(uri));
        const QString payload = uri.mid(uri.indexOf(u',') + 1);
        QCOMPARE(QByteArray::fromBase64(payload.toLatin1()), bytes);
        // Base64 writes 3 bytes as 4 characters and fills up the last group: the 8 bytes of the
        // png row give 12 characters, the last one "=".
        QCOMPARE(payload.size() % 4, 0); // with the "=" fill
    }

    // The extension is matched without regard to case but otherwise exactly: JPG passes as jpg,
    // while jpeg is refused because it is not in the list offered.
    void filePickerAcceptsOnlyOfferedKinds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("pdf") << u"answer.pdf"_qs << true;
        QTest::newRow("upper-case JPG") << u"photo.JPG"_qs << true;
        QTest::newRow("rar") << u"a.rar"_qs << true;
        QTest::newRow("exe") << u"tool.exe"_qs << false;
        QTest::newRow("jpeg is not offered") << u"p.jpeg"_qs << false;
        QTest::newRow("missing file") << QString() << false;
    }
    void filePickerAcceptsOnlyOfferedKinds() {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        // Used when the row has no name. The extension is an accepted one, so the refusal can only
        // come from the file not existing.
        QString path = tempDir().filePath(u"missing.pdf"_qs);
        if (!name.isEmpty()) {
            path = tempDir().filePath(name);
            QFile f(path);
            // Opening for writing creates the empty file, which is enough for the picker; it is
            // closed when f leaves this block.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QStringList askedFor;
        Platform::setFileChooser(std::make_unique<FakeChooser>(path, &askedFor));
        if (!accepted)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"not of an accepted kind"_qs));
        const std::optional<QString> picked = QCoro::waitFor(File::filePicker());
        QCOMPARE(askedFor,
                 (QStringList{u"pdf"_qs, u"xls"_qs, u"doc"_qs, u"png"_qs, u"jpg"_qs, u"zip"_qs, u"rar"_qs}));
        QCOMPARE(picked.has_value(), accepted);
        if (accepted)
            QCOMPARE(*picked, QFileInfo(path).absoluteFilePath());
        // A refused file is never passed over in silence.
        QCOMPARE(m_notices.size(), accepted ? 0 : 1);
        // The notice has to name the accepted kinds, so the user knows what to choose instead.
        if (!accepted)
            QVERIFY2(m_notices.constFirst().contains(u"pdf، xls، doc"_qs),
                     qPrintable(m_notices.constFirst()));
    }

    void fileDialogRoundTrip() {
        Platform::setFileChooser(createDialogFileChooser());
        auto* dialogs = PlatformDialogs::instance();
        const QString path = tempDir().filePath(u"hw.zip"_qs);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QStringList filters;
        QList<QUrl> folders;
        bool cancel = false;
        // One handler serves both picks. It reads cancel by reference when it answers, so changing
        // the flag between the calls turns the second pick into a cancelled one.
        auto c = connect(dialogs, &PlatformDialogs::filePickRequested, this,
                         [&](const QStringList& nameFilters, const QUrl& folder) {
                             filters = nameFilters;
                             folders << folder;
                             // Answers after the signal handler has returned, when the picker is
                             // already waiting.
                             QTimer::singleShot(0, dialogs, [&] {
                                 if (cancel)
                                     dialogs->cancelFile();
                                 else
                                     dialogs->acceptFile(QUrl::fromLocalFile(path));
                             });
                         });
        QCOMPARE(QCoro::waitFor(File::filePicker()), std::optional<QString>(path));
        QCOMPARE(filters, QStringList{u"Files (*.pdf *.xls *.doc *.png *.jpg *.zip *.rar)"_qs});
        cancel = true;
        // Cancelling gives an empty optional and no notice, unlike a refused file, because the
        // user chose it.
        QCOMPARE(QCoro::waitFor(File::filePicker()), std::optional<QString>());
        // The handler refers to locals of this function. Removing it also sets up the last case, a
        // request that nobody receives.
        disconnect(c);
        // The chooser opened where the last file was chosen; cancelling changed nothing.
        QCOMPARE(folders.size(), 2);
        // The second request carries the folder of the file accepted in the first.
        QCOMPARE(folders.at(1), QUrl::fromLocalFile(tempDir().path()));
        QCOMPARE(dialogs->chooserFolder(), QUrl::fromLocalFile(tempDir().path()));
        QVERIFY(m_notices.isEmpty());

        // Without a chooser in the interface: the student is told, nothing waits.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no file dialog"_qs));
        QCOMPARE(QCoro::waitFor(File::filePicker()), std::optional<QString>());
        QCOMPARE(m_notices, QStringList{u"انتخاب فایل در دسترس نیست."_qs});
    }

    void chooserStartsInHomeUntilAFileIsChosen() {
        // A fresh process knows no last folder; a folder that went away counts as none.
        PlatformDialogs dialogs(nullptr);
        // This is a separate object, not the shared instance, which may already remember a folder
        // from another test.
        QCOMPARE(dialogs.chooserFolder(), QUrl::fromLocalFile(QDir::homePath()));
        QString gone;
        {
            QTemporaryDir dir;
            gone = dir.filePath(u"a.pdf"_qs);
            // The file itself is never created: accepting it stores its folder, and only the
            // folder has to exist.
            dialogs.acceptFile(QUrl::fromLocalFile(gone));
            QCOMPARE(dialogs.chooserFolder(), QUrl::fromLocalFile(dir.path()));
        }
        // The temporary directory was deleted at the end of the block, so the remembered folder no
        // longer counts and home is used again.
        QCOMPARE(dialogs.chooserFolder(), QUrl::fromLocalFile(QDir::homePath()));
    }

    // Notices raised before the interface's notices exist wait for them, the newest few, once each.
    void noticesWaitForTheirSink() {
        // An empty sink makes notices queue up instead of being delivered.
        FailureNotices::setSink({});
        // Raises two more than the queue holds. The list expected below fits a limit of 5: 0 to 6
        // are raised, and 0 and 1 are dropped as the oldest.
        for (int i = 0; i < FailureNotices::maxPending + 2; ++i)
            FailureNotices::failure(QString::number(i));
        // Repeats a message that is still waiting, so it is not queued again and pushes nothing
        // out.
        FailureNotices::failure(u"6"_qs);
        QCOMPARE(FailureNotices::pending(), (QStringList{u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs}));
        // Setting a sink delivers the waiting notices at once, oldest first, and empties the
        // queue. It also restores the sink that later tests rely on.
        FailureNotices::setSink([this](const QString& text) { m_notices << text; });
        QCOMPARE(m_notices, (QStringList{u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs, u"6"_qs}));
        QVERIFY(FailureNotices::pending().isEmpty());
    }

    // The media backend per system: never a name that may be missing, gstreamer on Linux.
    void mediaBackendPlan_data() {
        using System = MediaBackend::System;
        // The enum travels as an int, which spares registering it as a metatype for the test
        // table.
        QTest::addColumn<int>("system");
        QTest::addColumn<QStringList>("installed");
        // Empty when nobody asked for a backend. An empty force, in the next column, means that
        // none is imposed and Qt chooses.
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("force");
        QTest::addColumn<bool>("dropRequest");
        QTest::addColumn<bool>("playable");
        const QStringList linux{u"ffmpeg"_qs, u"gstreamer"_qs};
        const QStringList windows{u"windows"_qs};
        QTest::newRow("linux: gstreamer")
            << int(System::Linux) << linux << QString() << u"gstreamer"_qs << false << true;
        QTest::newRow("linux without gstreamer: default")
            << int(System::Linux) << QStringList{u"ffmpeg"_qs} << QString() << QString() << false << true;
        // An installed backend that was asked for wins over the Linux preference, so nothing is
        // forced or dropped.
        QTest::newRow("linux: the user's choice kept")
            << int(System::Linux) << linux << u"ffmpeg"_qs << QString() << false << true;
        QTest::newRow("windows: Qt's default")
            << int(System::Windows) << windows << QString() << QString() << false << true;
        QTest::newRow("windows with gstreamer too: still the default")
            << int(System::Windows) << QStringList{u"windows"_qs, u"gstreamer"_qs} << QString() << QString()
            << false << true;
        QTest::newRow("windows: a missing name asked for is dropped")
            << int(System::Windows) << windows << u"gstreamer"_qs << QString() << true << true;
        // Both actions together: the request for "windows" is dropped because it is not installed,
        // and gstreamer, which is, takes its place.
        QTest::newRow("linux: a missing name asked for is replaced")
            << int(System::Linux) << linux << u"windows"_qs << u"gstreamer"_qs << true << true;
        QTest::newRow("no backend at all")
            << int(System::Windows) << QStringList() << QString() << QString() << false << false;
        // Even on Linux gstreamer is not forced when it is missing. The request is dropped and
        // nothing can be played.
        QTest::newRow("linux, no backend at all")
            << int(System::Linux) << QStringList() << u"gstreamer"_qs << QString() << true << false;
    }
    void mediaBackendPlan() {
        QFETCH(int, system);
        QFETCH(QStringList, installed);
        QFETCH(QString, requested);
        QFETCH(QString, force);
        QFETCH(bool, dropRequest);
        QFETCH(bool, playable);
        const MediaBackend::Plan plan =
            MediaBackend::plan(MediaBackend::System(system), installed, requested);
        QCOMPARE(plan.force, force);
        QCOMPARE(plan.dropRequest, dropRequest);
        QCOMPARE(plan.playable, playable);
    }

    void mediaBackendsFoundByTheirPluginFiles() {
        const QString folder = tempDir().path();
        QVERIFY(QDir(folder).mkpath(u"multimedia"_qs));
        // The first three show the naming variants: a "lib" prefix, a .dll without one, and a "d"
        // before the .dll suffix; all must reduce to the bare backend name. The last two must be
        // ignored: one is no media plugin, the other has no backend name before "mediaplugin".
        for (const QString& name :
             {u"libgstreamermediaplugin.so"_qs, u"windowsmediaplugin.dll"_qs, u"ffmpegmediaplugind.dll"_qs,
              u"libqtaudio_alsa.so"_qs, u"mediaplugin.so"_qs}) {
            QFile f(folder + u"/multimedia/"_qs + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // The second folder does not exist; it must add nothing and must not hide what the first
        // one holds.
        QStringList found = MediaBackend::installedIn({folder, folder + u"/missing"_qs});
        // Sorted because the order in which the folder is read is not part of what is checked.
        found.sort();
        QCOMPARE(found, (QStringList{u"ffmpeg"_qs, u"gstreamer"_qs, u"windows"_qs}));
    }

    // Two players share one request of the system: it starts with the first and ends with the
    // last, whether that one stops or is destroyed while still active.
    void keepDisplayAwakeSharesOneRequest() {
        // Declared before the holders, so it is destroyed after them and the fake can still write
        // to it while they go.
        QList<bool> requests;
        KeepDisplayAwake::setSystem(std::make_unique<FakeDisplayAwake>(&requests));
        // On the heap so that it can be destroyed in mid-test while still active.
        auto first = std::make_unique<KeepDisplayAwake>();
        KeepDisplayAwake second;
        QSignalSpy changed(&second, &KeepDisplayAwake::activeChanged);

        first->setActive(true);
        QCOMPARE(requests, QList<bool>{true});
        second.setActive(true);
        second.setActive(true); // no change, no signal
        QCOMPARE(changed.count(), 1);
        QCOMPARE(KeepDisplayAwake::activeHolders(), 2);
        // The second holder raised the count from 1 to 2 without a new request; only going from 0
        // to 1 asks the system.
        QCOMPARE(requests, QList<bool>{true});

        second.setActive(false);
        QCOMPARE(requests, QList<bool>{true});
        // Destroying the active holder has to give up its share. It was the last one, so the count
        // drops to 0 and the system request ends.
        first.reset();
        QCOMPARE(requests, (QList<bool>{true, false}));
        QCOMPARE(KeepDisplayAwake::activeHolders(), 0);

        second.setActive(false); // already inactive: nothing is released twice
        QCOMPARE(KeepDisplayAwake::activeHolders(), 0);
        QCOMPARE(requests, (QList<bool>{true, false}));
        // After the count has been at 0, a new holder starts a fresh request, so the sharing works
        // more than once.
        second.setActive(true);
        QCOMPARE(requests, (QList<bool>{true, false, true}));
        second.setActive(false);
        QCOMPARE(requests, (QList<bool>{true, false, true, false}));
    }
};

// Supplies main() with an application object, whose event loop the timers and waitFor calls need.
// The moc output is included below because the Q_OBJECT class is defined in a source file, not in
// a header.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
