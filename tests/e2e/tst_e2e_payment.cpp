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
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

#include "e2e_test.h"
#include "main/qml_plugins.h"

using namespace nivaro;
using namespace nivaro::e2e;

namespace {
// The file chooser: answers with the path the test sets.
class PreparedChooser : public FileChooser {
public:
    explicit PreparedChooser(QString* answer) : m_answer(answer) {}
    QCoro::Task<std::optional<QString>> pickFile(QStringList) override {
        // Copied first: GCC 12 moves from the dereferenced member in `co_return *m_answer`, which
        // would leave the test's path empty for the next pick.
        std::optional<QString> answer(*m_answer);
        co_return answer;
    }

private:
    QString* m_answer;
};
} // namespace

class TstE2ePayment : public E2eTest {
    Q_OBJECT
    std::unique_ptr<SingleInstance> m_instance;
    QList<QUrl> m_opened;
    QString m_pick;

    // The client's own repositories, for what the student would see on a page.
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
    // A visible text under `from` that starts with `prefix`.
    static QQuickItem* textStartingWith(QQuickItem* from, const QString& prefix) {
        if (!from || !from->isVisible())
            return nullptr;
        if (from->property("text").toString().startsWith(prefix))
            return from;
        const QList<QQuickItem*> children = from->childItems();
        for (QQuickItem* child : children)
            if (QQuickItem* found = textStartingWith(child, prefix))
                return found;
        return nullptr;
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

    // From the payment page (with a discount code when given) to the bank and back with
    // `result`; the return link.
    QString payAndReturn(int courseId, const QString& result, const QString& code = {}) {
        AppRouter::instance()->go(QStringLiteral("/dashboard/course/%1/payment/1/%1").arg(courseId));
        QQuickItem* pay = waitForItem(QStringLiteral("payButton"));
        if (!pay || !QTest::qWaitFor([&] { return !pay->property("disabled").toBool(); }, 10000))
            return {};
        shot(QStringLiteral("payment-") + result);
        if (!code.isEmpty()) {
            // The code gives a new checkout: its row shows and the button removes it now.
            if (!focused(findItem(item(QStringLiteral("discountCodeInput")), QStringLiteral("field"))))
                return {};
            type(code);
            click(item(QStringLiteral("checkCodeButton")));
            if (!QTest::qWaitFor(
                    [&] {
                        return item(QStringLiteral("codeDiscountRow")) &&
                               item(QStringLiteral("deleteCodeButton"));
                    },
                    5000)) {
                qWarning("the discount code was not applied");
                return {};
            }
            QTest::qWait(300);
            shot(QStringLiteral("payment-discount-code"));
        }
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
        QVERIFY(startServiceAndClient());
        // Listening for later starts, as the client does.
        m_instance = std::make_unique<SingleInstance>(QStringLiteral("Nivaro"));
        QVERIFY(m_instance->listen());
        connect(m_instance.get(), &SingleInstance::argumentsReceived, this,
                [this](const QStringList& handed) {
                    const CommandLineResult again = parseCommandLine(handed);
                    if (again.config && !again.config->deepLink.isEmpty())
                        m_services->openDeepLink(again.config->deepLink);
                });
        Platform::setOpener(std::make_unique<RecordingOpener>(&m_opened));
        Platform::setFileChooser(std::make_unique<PreparedChooser>(&m_pick));
    }

    // The dashboard greets with the service's notice; the student closes it before going on.
    void signsIn() {
        QVERIFY(signIn());
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("modalDialog")), 5000);
        QTest::qWait(400);
        QVERIFY(closeNotice());
        QTest::qWait(500); // the notice fades out
    }

    void paidReturnConfirmsAndOwns() {
        const int courseId = paidCourseNotOwned();
        QVERIFY(courseId > 0);
        const QString link = payAndReturn(courseId, QStringLiteral("success"), QStringLiteral("NIVARO20"));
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
        // The notice lies over the bottom of the window until its time is up.
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 6000);
    }

    void homeworkUpload() {
        // A meeting of a course the student owns: its first meeting is always open.
        const QString homework = firstHomeworkLocation();
        QVERIFY(!homework.isEmpty());
        AppRouter::instance()->go(homework);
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
        QCOMPARE(notices.constFirst().at(0).toString(), HomeworkCubit::tooLargeNotice());
        QVERIFY(!openPopup(QStringLiteral("uploadHomeworkDialog")));
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 6000);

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
        const auto* cubit = item(QStringLiteral("homeworkPage"))->findChild<HomeworkCubit*>();
        QVERIFY(cubit);
        QCOMPARE(cubit->state().homeworkFile, std::optional<QString>(m_pick));
        QVERIFY(item(QStringLiteral("uploadButton")));
        // The service's notice of the refusal lies over the upload button for its time.
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 6000);

        // Again, with a service that takes its time: the uploading face shows the whole file sent
        // and cannot be closed; then success and the answer on the page.
        QVERIFY(injectFault(QJsonObject{{"path", "/v1/Trainings/Homeworks/AddAnswer"},
                                        {"kind", "slow"},
                                        {"delayMs", 1500},
                                        {"count", 1}}));
        click(upload);
        QTRY_VERIFY_WITH_TIMEOUT((dialog = openPopup(QStringLiteral("uploadHomeworkDialog"))), 5000);
        QVERIFY(inPopup(dialog, QStringLiteral("reviewFace")));
        click(inPopup(dialog, QStringLiteral("confirmUploadButton")));
        QQuickItem* progress = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((progress = inPopup(dialog, QStringLiteral("uploadProgress"))), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(progress->property("value").toDouble(), 1.0, 5000);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTest::qWait(200);
        QVERIFY(inPopup(dialog, QStringLiteral("uploadingFace")));
        shot(QStringLiteral("homework-uploading"));
        QTRY_VERIFY_WITH_TIMEOUT(inPopup(dialog, QStringLiteral("successFace")), 10000);
        clearFaults();
        QTest::qWait(300);
        shot(QStringLiteral("homework-success"));
        click(inPopup(dialog, QStringLiteral("closeButton")));
        QTRY_VERIFY_WITH_TIMEOUT(waitForItem(QStringLiteral("answerHeader")), 5000);
        QVERIFY(!item(QStringLiteral("uploadButton")));
        shot(QStringLiteral("homework-answered"));
    }

    // The wallet after the purchase: the balance and the purchase among the money transactions.
    // The academy as a signed-out student would see it. The sign-in redirect never lets such a
    // student into the shell, so the page is laid over the academy tab as the tab lays it.
    void signedOutAcademyPage() {
        AppRouter::instance()->go(QStringLiteral("/academy"));
        QQuickItem* academy = waitForItem(QStringLiteral("academyPage"));
        QVERIFY(academy);
        QQmlComponent component(m_engine.get());
        component.setData("import QtQuick\nimport Nivaro.Academy\n"
                          "Rectangle { anchors.fill: parent; color: \"#EDEDED\"\n"
                          "  UnAuthorizedPage { anchors.fill: parent; title: \"آکادمی\" } }",
                          QUrl());
        std::unique_ptr<QObject> made(component.create(qmlContext(academy)));
        QVERIFY2(made, qPrintable(component.errorString()));
        auto* cover = qobject_cast<QQuickItem*>(made.get());
        cover->setParentItem(academy);
        QTest::qWait(400);
        QVERIFY(textStartingWith(cover, QStringLiteral("برای درسترسی به بخش آکادمی میبایست")));
        // The way in is on screen, above the navigation bar.
        QQuickItem* signInButton = findItem(cover, QStringLiteral("signInButton"));
        QVERIFY(signInButton);
        const QPointF bottom = signInButton->mapToScene(QPointF(0, signInButton->height()));
        QVERIFY(bottom.y() <= item(QStringLiteral("navigationBar"))->mapToScene(QPointF(0, 0)).y());
        shot(QStringLiteral("academy-signed-out"));
    }

    // The statements tab lists nothing, whatever statements the service holds.
    void transactionsShowThePurchase() {
        AppRouter::instance()->go(QStringLiteral("/profile/transaction"));
        QVERIFY(waitForItem(QStringLiteral("transactionPage")));
        QQuickItem* card = waitForItem(QStringLiteral("onlineTransactionCard"));
        QVERIFY(card);
        QVERIFY(waitForItem(QStringLiteral("balanceText")));
        // The newest first: the purchase of this run.
        QVERIFY(textStartingWith(card, QStringLiteral("خرید ")));
        // Narrow, balance and time go under the invoice line; a wide window puts them at the end.
        QVERIFY(findItem(card, QStringLiteral("narrowRow")));
        shot(QStringLiteral("transactions"));
        const QSize narrow = m_window->size();
        m_window->resize(1000, narrow.height());
        QTRY_VERIFY_WITH_TIMEOUT(findItem(card, QStringLiteral("wideColumn")), 5000);
        QVERIFY(!findItem(card, QStringLiteral("narrowRow")));
        QTest::qWait(300);
        shot(QStringLiteral("transactions-wide"));
        m_window->resize(narrow);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(card, QStringLiteral("narrowRow")), 5000);
        click(waitForItem(QStringLiteral("tab1")));
        QQuickItem* statements = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((statements = item(QStringLiteral("scoreTransactionPageview"))) &&
                                     findItem(statements, QStringLiteral("emptyView")),
                                 5000);
        QTest::qWait(700); // the pages slide over
        shot(QStringLiteral("transactions-statements"));
    }
};

NIVARO_E2E_MAIN(TstE2ePayment)

#include "tst_e2e_payment.moc"
