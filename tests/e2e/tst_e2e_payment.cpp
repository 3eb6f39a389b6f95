// The purchase round trip and the homework upload against the demo service, as a student would go
// through them: the service runs as its own process, the client's services and QML tree run here
// as the running client (listening for hand-overs as the client does), and the bank's return link
// comes in through a second start of the real client, the way a browser starts it.
#include "base/app_config.h"
#include "data_providers/hive_db/box_key_source.h"
#include "data_providers/hive_db/hive_db.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "main/app_services.h"
#include "main/booststrap.h"
#include "modules/homework/cubit/homework_cubit.h"
#include "navigation/context_extentions.h"
#include "navigation/cubit/app_cubit.h"
#include "navigation/router/app_router.h"
#include "platform/platform_services.h"
#include "single_instance.h"
#include "ui_kit/controls/network_images.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/window/window_frame.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

#include "main/qml_plugins.h"

using namespace nivaro;

namespace {
QTemporaryDir* home() {
    static QTemporaryDir dir;
    return &dir;
}

QQuickItem* findItem(QQuickItem* from, const QString& name) {
    if (!from)
        return nullptr;
    if (from->objectName() == name && from->isVisible())
        return from;
    const QList<QQuickItem*> children = from->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// The browser: keeps the addresses it is given.
class RecordingOpener : public SystemOpener {
public:
    explicit RecordingOpener(QList<QUrl>* opened) : m_opened(opened) {}
    bool canOpen(const QUrl&) const override { return true; }
    bool open(const QUrl& url) override {
        m_opened->append(url);
        return true;
    }

private:
    QList<QUrl>* m_opened;
};

// The file chooser: answers with the path the test sets.
class PreparedChooser : public FileChooser {
public:
    explicit PreparedChooser(QString* answer) : m_answer(answer) {}
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override { co_return *m_answer; }

private:
    QString* m_answer;
};
} // namespace

class TstE2ePayment : public QObject {
    Q_OBJECT
    QProcess m_service;
    QUrl m_base;
    std::unique_ptr<AppServices> m_services;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<SingleInstance> m_instance;
    QQuickWindow* m_window = nullptr;
    QNetworkAccessManager m_net;
    QList<QUrl> m_opened;
    QString m_pick;

    QQuickItem* item(const QString& name) { return findItem(m_window->contentItem(), name); }
    QQuickItem* waitForItem(const QString& name, int timeoutMs = 10000) {
        QQuickItem* found = nullptr;
        if (QTest::qWaitFor([&] { return (found = item(name)) != nullptr; }, timeoutMs))
            QTest::qWait(400);
        return item(name);
    }
    void click(QQuickItem* target) {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }
    void type(const QString& text) {
        for (const QChar c : text)
            QTest::keyClick(m_window, char(c.unicode()));
    }
    void shot(const QString& name) {
        const QString dir = qEnvironmentVariable("NIVARO_E2E_SHOTS");
        if (!dir.isEmpty())
            m_window->grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    // The open popup of that name; popups hang under the items that declare them.
    QObject* openPopup(const QString& name, QQuickItem* from = nullptr) {
        if (!from)
            from = m_window->contentItem();
        const QList<QObject*> children = from->findChildren<QObject*>(name, Qt::FindDirectChildrenOnly);
        for (QObject* p : children)
            if (p->property("opened").toBool())
                return p;
        const QList<QQuickItem*> items = from->childItems();
        for (QQuickItem* child : items)
            if (QObject* found = openPopup(name, child))
                return found;
        return nullptr;
    }
    QQuickItem* inPopup(QObject* popup, const QString& name) {
        auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        return findItem(content, name);
    }

    // A GET to the demo service without following redirects.
    QNetworkReply* get(const QUrl& url) {
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = m_net.get(request);
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
            qWarning() << "no answer from the demo service for" << url.path();
        return reply;
    }
    bool startService() {
        const QString portFile = home()->filePath(QStringLiteral("port"));
        m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_service.start(QStringLiteral(DEVSERVICE_BIN),
                        {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--port-file"),
                         portFile, QStringLiteral("--quiet")});
        if (!m_service.waitForStarted(5000) ||
            !QTest::qWaitFor([&] { return QFile(portFile).size() > 0; }, 10000))
            return false;
        QFile f(portFile);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        m_base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(f.readAll().trimmed().toInt()));
        return true;
    }
    QString serviceCode(const QString& mobile) {
        QUrl url = m_base.resolved(QUrl(QStringLiteral("/__control/otp")));
        url.setQuery(QStringLiteral("mobile=") + mobile);
        std::unique_ptr<QNetworkReply> reply(get(url));
        return QJsonDocument::fromJson(reply->readAll())
            .object()
            .value("Value")
            .toObject()
            .value("Code")
            .toString();
    }
    bool injectFault(const QJsonObject& rule) {
        QNetworkRequest request(m_base.resolved(QUrl(QStringLiteral("/__control/faults"))));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        std::unique_ptr<QNetworkReply> reply(m_net.post(request, QJsonDocument(rule).toJson()));
        return QTest::qWaitFor([&] { return reply->isFinished(); }, 5000) &&
               reply->error() == QNetworkReply::NoError;
    }
    void clearFaults() {
        std::unique_ptr<QNetworkReply> reply(m_net.deleteResource(
            QNetworkRequest(m_base.resolved(QUrl(QStringLiteral("/__control/faults"))))));
        if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
            qWarning() << "the demo service did not clear its faults";
    }

    // The client's own repositories, for what the student would see on a page.
    QString token() {
        std::optional<QString> out;
        [](UserRepository* user, std::optional<QString>* t) -> QCoro::Task<> {
            *t = co_await user->readAccessToken();
        }(ContextExtentions::instance()->userRepo(), &out);
        if (!QTest::qWaitFor([&] { return out.has_value(); }, 5000))
            qWarning("a wait of the test ran out");
        return out.value_or(QString());
    }
    std::optional<CourseDetail> course(int courseId) {
        std::optional<CourseDetail> found;
        bool done = false;
        [](const BusinessRepository* repo, int id, QString t, std::optional<CourseDetail>* out,
           bool* done) -> QCoro::Task<> {
            try {
                *out = co_await repo->readCourseDeTail(id, t);
            } catch (...) {
            }
            *done = true;
        }(ContextExtentions::instance()->businessRepo(), courseId, token(), &found, &done);
        if (!QTest::qWaitFor([&] { return done; }, 10000))
            qWarning("a wait of the test ran out");
        return found;
    }
    std::optional<bool> ownsCourse(int courseId) {
        const std::optional<CourseDetail> c = course(courseId);
        return c ? std::optional<bool>(c->studentAccessToCourse.isAccessToEntireCourse) : std::nullopt;
    }
    // A course with a price that the student does not own.
    int paidCourseNotOwned() {
        for (int id = 1; id < 60; ++id) {
            const std::optional<CourseDetail> c = course(id);
            if (c && c->discountPrice > 0 && !c->studentAccessToCourse.isAccessToEntireCourse)
                return id;
        }
        return 0;
    }

    // The second start of the client with a link, as the browser does it; true when it handed the
    // link over to this running client and ended.
    bool secondStart(const QString& link) {
        QProcess second;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home()->path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(env);
        second.setProcessChannelMode(QProcess::ForwardedChannels);
        second.start(QStringLiteral(NIVARO_BIN), {link});
        // The hand-over arrives here while the other process waits for the answer.
        return QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 15000) &&
               second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0;
    }

    // From the payment page to the bank and back with `result`; the return link.
    QString payAndReturn(int courseId, const QString& result) {
        AppRouter::instance()->go(QStringLiteral("/dashboard/course/%1/payment/1/%1").arg(courseId));
        QQuickItem* pay = waitForItem(QStringLiteral("payButton"));
        if (!pay || !QTest::qWaitFor([&] { return !pay->property("disabled").toBool(); }, 10000))
            return {};
        shot(QStringLiteral("payment-") + result);
        m_opened.clear();
        click(pay);
        if (!QTest::qWaitFor([&] { return m_opened.size() == 1; }, 5000))
            return {};
        // The bank's page, then its button.
        std::unique_ptr<QNetworkReply> page(get(m_opened.constFirst()));
        if (!QString::fromUtf8(page->readAll()).contains(QStringLiteral("پرداخت موفق")))
            return {};
        const QString hash = m_opened.constFirst().path().section(QLatin1Char('/'), -1);
        std::unique_ptr<QNetworkReply> back(get(m_base.resolved(
            QUrl(QStringLiteral("/bank/return/") + hash + QStringLiteral("?result=") + result))));
        return QString::fromUtf8(back->rawHeader("Location"));
    }

private slots:
    void initTestCase() {
        QVERIFY(home()->isValid());
        QVERIFY(startService());
        const QString base = m_base.toString();
        const CommandLineResult parsed =
            parseCommandLine({QStringLiteral("--base-url"), base, QStringLiteral("--site-url"), base,
                              QStringLiteral("--update-url"), base});
        QVERIFY2(parsed.config, qPrintable(parsed.error));
        HiveDB::setKeySource(std::make_shared<FileKeySource>(home()->filePath(QStringLiteral("keys.json"))));
        loadBundledFonts();
        m_services = std::make_unique<AppServices>(*parsed.config);
        // Listening for later starts, as the client does.
        m_instance = std::make_unique<SingleInstance>(QStringLiteral("Nivaro"));
        QVERIFY(m_instance->listen());
        connect(m_instance.get(), &SingleInstance::argumentsReceived, this,
                [this](const QStringList& handed) {
                    const CommandLineResult again = parseCommandLine(handed);
                    if (again.config && !again.config->deepLink.isEmpty())
                        m_services->openDeepLink(again.config->deepLink);
                });
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral(":/qt/qml"));
        m_engine->addImageProvider(QStringLiteral("tint"), new TintImageProvider());
        m_engine->setNetworkAccessManagerFactory(new CachedNetworkFactory());
        m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Nivaro/Splash/Main.qml")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        WindowFrame::instance()->attach(m_window);
        m_services->booststrap()->setRootContext(m_window->contentItem());
        m_services->booststrap()->start();
        Platform::setOpener(std::make_unique<RecordingOpener>(&m_opened));
        Platform::setFileChooser(std::make_unique<PreparedChooser>(&m_pick));
    }

    void signIn() {
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp"), 20000);
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem* field = waitForItem(QStringLiteral("authField"));
        QVERIFY(field);
        QMetaObject::invokeMethod(field, "forceActiveFocus");
        QTRY_VERIFY(field->hasActiveFocus());
        type(QStringLiteral("09120000002"));
        click(waitForItem(QStringLiteral("continueButton")));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp/confirm"),
                                  10000);
        QVERIFY(waitForItem(QStringLiteral("pinField")));
        type(serviceCode(QStringLiteral("09120000002")));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 10000);
        QVERIFY(ContextExtentions::instance()->appCubit()->signedIn());
    }

    void paidReturnConfirmsAndOwns() {
        const int courseId = paidCourseNotOwned();
        QVERIFY(courseId > 0);
        const QString link = payAndReturn(courseId, QStringLiteral("success"));
        QVERIFY2(link.startsWith(QLatin1String("nivaro:///academy?PaymentRes=true&Force=")),
                 qPrintable(link));
        // The client went to the home tab while the bank's page was open.
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/dashboard"));
        QVERIFY(secondStart(link));
        QObject* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPopup(QStringLiteral("paymentSuccessfulDialog"))), 10000);
        QVERIFY(AppRouter::instance()->location().startsWith(QLatin1String("/academy")));
        QTest::qWait(400);
        shot(QStringLiteral("payment-successful-dialog"));
        QCOMPARE(ownsCourse(courseId), std::optional<bool>(true));
        click(inPopup(dialog, QStringLiteral("closeButton")));
        QTRY_VERIFY(!openPopup(QStringLiteral("paymentSuccessfulDialog")));

        // The same link once more: nothing new shows.
        QVERIFY(secondStart(link));
        QTest::qWait(1500);
        QVERIFY(!openPopup(QStringLiteral("paymentSuccessfulDialog")));
        shot(QStringLiteral("academy"));
    }

    void failedReturnOffersAnotherTry() {
        const int courseId = paidCourseNotOwned();
        QVERIFY(courseId > 0);
        const QString link = payAndReturn(courseId, QStringLiteral("fail"));
        QVERIFY2(link.startsWith(QLatin1String("nivaro:///academy?PaymentRes=false&ProductId=")),
                 qPrintable(link));
        QVERIFY(secondStart(link));
        QObject* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPopup(QStringLiteral("paymentFailDialog"))), 10000);
        QTest::qWait(400);
        shot(QStringLiteral("payment-fail-dialog"));
        QCOMPARE(ownsCourse(courseId), std::optional<bool>(false));
        // "تلاش مجدد" reaches the payment page of the same product with a new checkout.
        click(inPopup(dialog, QStringLiteral("retryPaymentButton")));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(),
                                  QStringLiteral("/dashboard/course/%1/payment/1/%1").arg(courseId), 5000);
        QVERIFY(waitForItem(QStringLiteral("paymentPage")));
    }

    void forgedReturnShowsNoSuccess() {
        const int courseId = paidCourseNotOwned();
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        QVERIFY(secondStart(QStringLiteral("nivaro:///academy?PaymentRes=true&Force=4242")));
        QTRY_VERIFY_WITH_TIMEOUT(notices.count() >= 1, 5000);
        QVERIFY(!openPopup(QStringLiteral("paymentSuccessfulDialog")));
        QCOMPARE(notices.constLast().at(0).toString(),
                 QStringLiteral("این نتیجه پرداخت به خریدی از این برنامه مربوط نیست و نادیده گرفته شد."));
        QTest::qWait(300);
        shot(QStringLiteral("forged-return"));
        QCOMPARE(ownsCourse(courseId), std::optional<bool>(false));
    }

    void homeworkUpload() {
        // A meeting of a course the student owns: its first meeting is always open.
        QList<Course> mine;
        bool done = false;
        [](const BusinessRepository* repo, QString t, QList<Course>* out, bool* done) -> QCoro::Task<> {
            try {
                *out = co_await repo->readMyCourse(t);
            } catch (...) {
            }
            *done = true;
        }(ContextExtentions::instance()->businessRepo(), token(), &mine, &done);
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
        QVERIFY(!mine.isEmpty());
        const int homework = mine.constFirst().id * 100 + 1;
        AppRouter::instance()->go(QStringLiteral("/academy/my-Homework/course-Homeworks/%1/homework/%2")
                                      .arg(mine.constFirst().id)
                                      .arg(homework));
        QQuickItem* upload = waitForItem(QStringLiteral("uploadButton"));
        QVERIFY(upload);
        shot(QStringLiteral("homework"));

        // Over the limit: refused at once, no dialog.
        m_pick = home()->filePath(QStringLiteral("big.pdf"));
        {
            QFile big(m_pick);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(HomeworkCubit::maxUploadBytes + 1));
        }
        QSignalSpy notices(SnackBar::instance(), &SnackBar::shown);
        click(upload);
        QTRY_COMPARE(notices.count(), 1);
        QVERIFY(!openPopup(QStringLiteral("uploadHomeworkDialog")));

        // A refused upload: the fail face, and the file is still there to try again.
        m_pick = home()->filePath(QStringLiteral("answer.pdf"));
        {
            QFile answer(m_pick);
            QVERIFY(answer.open(QIODevice::WriteOnly));
            answer.write("%PDF-1.4\n" + QByteArray(200 * 1024, 'x'));
        }
        QVERIFY(injectFault(QJsonObject{{"path", "/v1/Trainings/Homeworks/AddAnswer"},
                                        {"kind", "status"},
                                        {"status", 500},
                                        {"count", 1}}));
        click(upload);
        QObject* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPopup(QStringLiteral("uploadHomeworkDialog"))), 5000);
        QTest::qWait(400);
        shot(QStringLiteral("homework-review"));
        click(inPopup(dialog, QStringLiteral("confirmUploadButton")));
        QTRY_VERIFY_WITH_TIMEOUT(inPopup(dialog, QStringLiteral("failFace")), 10000);
        QTest::qWait(300);
        shot(QStringLiteral("homework-fail"));
        click(inPopup(dialog, QStringLiteral("closeButton")));
        QTRY_VERIFY(!openPopup(QStringLiteral("uploadHomeworkDialog")));
        clearFaults();

        // Again: uploading (the share sent grows), then success and the answer on the page.
        click(upload);
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPopup(QStringLiteral("uploadHomeworkDialog"))), 5000);
        QVERIFY(inPopup(dialog, QStringLiteral("reviewFace")));
        click(inPopup(dialog, QStringLiteral("confirmUploadButton")));
        QTRY_VERIFY_WITH_TIMEOUT(inPopup(dialog, QStringLiteral("successFace")), 10000);
        QTest::qWait(300);
        shot(QStringLiteral("homework-success"));
        click(inPopup(dialog, QStringLiteral("closeButton")));
        QTRY_VERIFY_WITH_TIMEOUT(waitForItem(QStringLiteral("answerHeader")), 5000);
        QVERIFY(!item(QStringLiteral("uploadButton")));
        shot(QStringLiteral("homework-answered"));
    }

    // The wallet after the purchase: the balance and the purchase among the money transactions.
    void transactionsShowThePurchase() {
        AppRouter::instance()->go(QStringLiteral("/profile/transaction"));
        QVERIFY(waitForItem(QStringLiteral("transactionPage")));
        QVERIFY(waitForItem(QStringLiteral("onlineTransactionCard")));
        QVERIFY(waitForItem(QStringLiteral("balanceText")));
        shot(QStringLiteral("transactions"));
    }
};

int main(int argc, char** argv) {
    // Before anything reads a standard folder: the store, the key file and the caches live here.
    qputenv("HOME", home()->path().toUtf8());
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
        qunsetenv(name);
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Nivaro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Nivaro"));
    TstE2ePayment test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_payment.moc"
