// The client against the demo service, as a student would use it: the service runs as its own
// process on a free loopback port; the client's services and its whole QML tree run here, with
// HOME in a temporary folder so that the store starts empty.
#include "base/app_config.h"
#include "data_providers/hive_db/box_key_source.h"
#include "data_providers/hive_db/hive_db.h"
#include "main/app_services.h"
#include "main/booststrap.h"
#include "modules/catalog/cubit/catalog_list_cubit.h"
#include "modules/catalog/cubit/section_list_cubit.h"
#include "modules/exam/cubit/exam_cubit.h"
#include "modules/favorites/cubit/favorites_cubit.h"
#include "modules/grade_dashboard/cubit/grade_dashboard_cubit.h"
#include "modules/groups/cubit/group_cubits.h"
#include "modules/my_lists/cubit/my_lists_cubits.h"
#include "modules/search/cubit/search_cubit.h"
#include "navigation/context_extentions.h"
#include "navigation/cubit/app_cubit.h"
#include "navigation/router/app_router.h"
#include "platform/platform_services.h"
#include "ui_kit/controls/network_images.h"
#include "ui_kit/controls/ui_kit_enums.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/tomb/tomb_counter.h"
#include "ui_kit/window/window_frame.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <atomic>
#include <memory>

#include "e2e_test.h"
#include "main/qml_plugins.h"

using namespace nivaro;
using namespace nivaro::e2e;

namespace {
// The client's picture access (disk cache first), counting the requests that were given up
// before their answer. Managers are made and used on the engine's picture-loading thread.
class CountingNetworkFactory : public CachedNetworkFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override {
        QNetworkAccessManager* manager = CachedNetworkFactory::create(parent);
        QObject::connect(
            manager, &QNetworkAccessManager::finished, manager,
            [](QNetworkReply* reply) {
                if (reply->error() == QNetworkReply::OperationCanceledError)
                    ++cancelled;
            },
            Qt::DirectConnection);
        return manager;
    }
    static inline std::atomic<int> cancelled = 0;
};

} // namespace

class TstE2e : public E2eTest {
    Q_OBJECT
    // With NIVARO_E2E_SERVICE_DOWN set, the client starts before the service (see
    // serviceDownAtStartThenRetry); the service is started later on this port.
    bool m_startedDown = false;

    // The pictures (NetworkImage) that a student sees now: shown, inside the window and not
    // clipped away by a list.
    QList<QQuickItem*> picturesInView(QQuickItem* from = nullptr) {
        QList<QQuickItem*> found;
        if (!from)
            from = m_window->contentItem();
        if (!from->isVisible() || from->opacity() <= 0)
            return found;
        // A NetworkImage: a picture status and an error box of its own.
        if (from->property("status").isValid() && errorBox(from)) {
            QQuickItem* image = from;
            QRectF seen = image->mapRectToScene(QRectF(0, 0, image->width(), image->height()))
                              .intersected(QRectF(0, 0, m_window->width(), m_window->height()));
            for (QQuickItem* p = image->parentItem(); p && !seen.isEmpty(); p = p->parentItem())
                if (p->clip())
                    seen = seen.intersected(p->mapRectToScene(QRectF(0, 0, p->width(), p->height())));
            if (!seen.isEmpty())
                found << image;
            return found;
        }
        const QList<QQuickItem*> children = from->childItems();
        for (QQuickItem* child : children)
            found << picturesInView(child);
        return found;
    }

    static QQuickItem* errorBox(QQuickItem* image) {
        const QList<QQuickItem*> children = image->childItems();
        for (QQuickItem* child : children)
            if (child->objectName() == QLatin1String("errorBox"))
                return child;
        return nullptr;
    }

    // Waits until every picture in view has either loaded or failed; the addresses that failed
    // (none is the good answer), or a note when some never finished.
    QStringList picturesNotLoaded(int atLeast) {
        QList<QQuickItem*> shown;
        const bool settled = QTest::qWaitFor(
            [&] {
                shown = picturesInView();
                return shown.size() >= atLeast &&
                       std::all_of(shown.cbegin(), shown.cend(), [](QQuickItem* image) {
                           return image->property("status").toInt() == 1 /* Ready */ ||
                                  errorBox(image)->property("active").toBool();
                       });
            },
            20000);
        QStringList bad;
        if (!settled)
            bad << QStringLiteral("%1 pictures in view, still loading after 20 s").arg(shown.size());
        for (QQuickItem* image : std::as_const(shown))
            if (errorBox(image)->property("active").toBool())
                bad << image->property("url").toString();
        return bad;
    }

    struct OpenedList {
        QQuickItem* page = nullptr;
        CatalogListCubit* cubit = nullptr;
        QObject* sheet = nullptr; // the filter sheet, which opens by itself after the first load
    };

    // Taps the dashboard's content tile `name` and waits for its list with the filter sheet open;
    // the caller checks every member (a missing one is a failure).
    OpenedList openListFromTile(const QString& name, const QString& pageName) {
        OpenedList opened;
        QQuickItem* tile = waitForItem(QStringLiteral("contentTile:") + name);
        if (!tile)
            return opened;
        bringIntoView(tile);
        click(tile);
        if (!QTest::qWaitFor(
                [&] { return AppRouter::instance()->location() == QStringLiteral("/dashboard/") + name; },
                5000))
            return opened;
        opened.page = waitForItem(pageName);
        if (opened.page)
            opened.cubit = qobject_cast<CatalogListCubit*>(opened.page->property("cubit").value<QObject*>());
        if (!QTest::qWaitFor(
                [&] { return (opened.sheet = openPopup(QStringLiteral("filterSheet"))) != nullptr; }, 10000))
            opened.sheet = nullptr;
        return opened;
    }

private slots:
    void initTestCase() {
        QVERIFY(home()->isValid());
        m_startedDown = qEnvironmentVariableIsSet("NIVARO_E2E_SERVICE_DOWN");
        if (m_startedDown) {
            // Nothing listens on the port yet: every request of the client is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            m_port = probe.serverPort();
        } else {
            QVERIFY(startService(0));
        }
        QVERIFY(startClient(std::make_unique<CountingNetworkFactory>()));
    }

    // The service is down at start: the splash shows the connectivity dialog. "تلاش مجدد" while it is
    // still down brings the dialog back without showing the application in between; once the
    // service is up, it leads to the sign-in screen.
    void serviceDownAtStartThenRetry() {
        if (!m_startedDown)
            QSKIP("run with NIVARO_E2E_SERVICE_DOWN set (CTest: e2e_service_down)");
        Booststrap* booststrap = m_services->booststrap();
        bool rootShown = false;
        QObject watch; // the watch ends with this function
        connect(booststrap, &Booststrap::changed, &watch,
                [&] { rootShown = rootShown || booststrap->showRoot(); });
        for (const bool serviceUp : {false, true}) {
            QQuickItem* retry = waitForItem(QStringLiteral("tryAgain"), 20000);
            QVERIFY(retry);
            const QPointer<QObject> dialog = openPopup(QStringLiteral("networkDialog"));
            QVERIFY(dialog);
            // As a student would, after the splash's minimum time (start-up has been ready since).
            QTRY_VERIFY_WITH_TIMEOUT(booststrap->isReady(), 5000);
            QVERIFY(!booststrap->showRoot());
            QVERIFY(!item(QStringLiteral("pageArea")));
            if (!serviceUp)
                shot(QStringLiteral("network-dialog"));
            else
                QVERIFY(startService(m_port));
            click(retry);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog, 5000); // closed and gone
            if (!serviceUp) {
                QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("networkDialog")), 10000);
                QVERIFY2(!rootShown, "the application showed while the checks were failing");
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(booststrap->showRoot(), 10000);
        QVERIFY(waitForItem(QStringLiteral("otpPage")));
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/auth/otp"));
        shot(QStringLiteral("after-retry"));
    }

    void startSignedOutLandsOnSignIn() {
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp"), 20000);
        QVERIFY(waitForItem(QStringLiteral("otpPage")));
        QVERIFY(item(QStringLiteral("authShell")));
        QVERIFY(item(QStringLiteral("continueButton")));
        QVERIFY2(!item(QStringLiteral("cancelButton")), "no cancel without a location to return to");

        // The terms of use open from the sign-in screen and close again.
        click(waitForItem(QStringLiteral("termsButton")));
        QObject* sheet = nullptr;
        QTRY_VERIFY((sheet = m_window->findChild<QObject*>(QStringLiteral("termsSheet"))) &&
                    sheet->property("opened").toBool());
        QTest::qWait(400);
        shot(QStringLiteral("terms"));
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!sheet->property("visible").toBool());
    }

    // «ادامه» with an empty field: the warning shows as a notice over the real root, and the
    // student stays on the sign-in screen.
    void emptyNumberShowsANotice() {
        QQuickItem* field = waitForItem(QStringLiteral("authField"));
        QVERIFY(field);
        QCOMPARE(field->property("text").toString(), QString());
        click(waitForItem(QStringLiteral("continueButton")));
        QQuickItem* notice = waitForItem(QStringLiteral("snackBarNotice"), 5000);
        QVERIFY(notice);
        QCOMPARE(notice->property("message").toString(),
                 QStringLiteral("شماره موبایل خود را وارد کرده و مجددا امتحان نمایید."));
        QCOMPARE(notice->property("type").toInt(), int(SnackType::Warning));
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/auth/otp"));
        shot(QStringLiteral("notice-empty-number"));
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 6000); // gone after its time
    }

    // A server error on the code request is not an unknown number: its notice shows, and the
    // student stays on the mobile screen instead of the registration form.
    void serverErrorOnTheCodeRequestStays() {
        QVERIFY(injectFault({{"path", "/v1/Identities/ConfirmationCodes/AddForLogin"},
                             {"kind", "status"},
                             {"status", 500},
                             {"count", 1}}));
        m_window->requestActivate();
        QQuickItem* field = focused(waitForItem(QStringLiteral("authField")));
        QVERIFY(field);
        type(QStringLiteral("09120000002"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QQuickItem* notice = waitForItem(QStringLiteral("snackBarNotice"), 5000);
        QVERIFY(notice);
        QCOMPARE(notice->property("message").toString(), QStringLiteral("مشکل داخلی در سرویس رخ داده"));
        QCOMPARE(notice->property("type").toInt(), int(SnackType::Error));
        QTest::qWait(300);
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/auth/otp"));
        shot(QStringLiteral("notice-server-error"));
        QMetaObject::invokeMethod(field, "selectAll");
        QTest::keyClick(m_window, Qt::Key_Backspace);
        QTRY_COMPARE(field->property("text").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 6000);
    }

    // An unknown number leads to the registration form; its back button returns to the number.
    // The demo service answers an unknown number with 200 and no success; the real one answers
    // 400 with its envelope and message. Both lead to the registration form.
    void unknownNumberOpensRegistration_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("200 without success") << 200;
        QTest::newRow("400 with the envelope") << 400;
    }
    void unknownNumberOpensRegistration() {
        QFETCH(int, status);
        const QString refusal = QStringLiteral("کاربری با این شماره موبایل ثبت نشده است");
        if (status != 200)
            QVERIFY(injectFault({{"path", "/v1/Identities/ConfirmationCodes/AddForLogin"},
                                 {"kind", "status"},
                                 {"status", status},
                                 {"message", refusal},
                                 {"count", 1}}));
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem* field = focused(waitForItem(QStringLiteral("authField")));
        QVERIFY(field);
        shot(QStringLiteral("otp"));
        type(QStringLiteral("09351234567"));
        QTest::keyClick(m_window, Qt::Key_Return); // Enter asks for the code as the button does
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp/register"),
                                  10000);
        QVERIFY(waitForItem(QStringLiteral("registerForm")));
        QTRY_VERIFY(item(QStringLiteral("levelSelect")));
        if (status != 200) {
            QQuickItem* notice = waitForItem(QStringLiteral("snackBarNotice"), 5000);
            QVERIFY(notice);
            QCOMPARE(notice->property("message").toString(), refusal);
        }
        QTest::qWait(500); // the choice lists
        shot(status == 200 ? QStringLiteral("register") : QStringLiteral("register-after-400"));
        click(waitForItem(QStringLiteral("backButton")));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp"), 5000);
        QQuickItem* again = focused(waitForItem(QStringLiteral("authField")));
        QVERIFY(again);
        QMetaObject::invokeMethod(again, "selectAll");
        QTest::keyClick(m_window, Qt::Key_Backspace);
        QTRY_COMPARE(again->property("text").toString(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 6000);
    }

    void signInWithTheCodeReachesTheDashboard() {
        const QString mobile = QStringLiteral("09120000002");
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QQuickItem* field = focused(waitForItem(QStringLiteral("authField")));
        QVERIFY(field);
        // Typed as a student would, with a Persian digit among them; the field keeps ASCII digits.
        type(QStringLiteral("0912000000۲"));
        QTRY_COMPARE(field->property("text").toString(), mobile);

        click(waitForItem(QStringLiteral("continueButton")));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/auth/otp/confirm"),
                                  10000);
        QQuickItem* pin = waitForItem(QStringLiteral("pinField"));
        QVERIFY(pin);
        QTRY_VERIFY(pin->hasActiveFocus()); // the code field takes the focus at once

        shot(QStringLiteral("confirm"));
        const QString code = serviceCode(mobile);
        QCOMPARE(code.size(), 5);
        // The fifth digit confirms without pressing the button.
        type(code);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 10000);
        QVERIFY(ContextExtentions::instance()->appCubit()->signedIn());
        QVERIFY(waitForItem(QStringLiteral("navigationBar")));
        QVERIFY(!item(QStringLiteral("authShell")));
        // The dashboard shows the sections the service composed (a filled, scrollable page).
        QObject* list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = item(QStringLiteral("dashboardList"))) &&
                                     list->property("visible").toBool() &&
                                     list->property("contentHeight").toReal() > m_window->height(),
                                 10000);
        // Every picture in view ends loaded: slides, banners and cards alike, on any network. Each
        // was asked for once: no request was given up half-way while the page settled.
        const QStringList notLoaded = picturesNotLoaded(3);
        QVERIFY2(notLoaded.isEmpty(), qPrintable(notLoaded.join(QStringLiteral(", "))));
        QCOMPARE(CountingNetworkFactory::cancelled.load(), 0);
        shot(QStringLiteral("dashboard"));
    }

    // The dashboard's notice shows once after sign-in; the free class card asks the service for the
    // class's address and hands it to the system.
    void freeOnlineClassOpensItsLink() {
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("modalDialog")), 5000);
        QTest::qWait(400);
        QVERIFY(closeNotice());
        QTest::qWait(500); // the notice fades out
        const QStringList notLoaded = picturesNotLoaded(3);
        QVERIFY2(notLoaded.isEmpty(), qPrintable(notLoaded.join(QStringLiteral(", "))));
        shot(QStringLiteral("dashboard-without-notice"));
        QList<QUrl> opened;
        Platform::setOpener(std::make_unique<RecordingOpener>(&opened));
        QQuickItem* card = waitForItem(QStringLiteral("freeOnlineClassCard"));
        QVERIFY(card);
        bringIntoView(card);
        click(card);
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, 5000);
        QCOMPARE(opened.constFirst().host(), m_base.host());
        QCOMPARE(opened.constFirst().path(), QStringLiteral("/classes/1"));
        QTRY_VERIFY(card->opacity() == 1.0); // the loading look is gone again
        Platform::setOpener(createNativeOpener());
    }

    // From the dashboard's tile to the courses: the filter sheet opens by itself, a type filter
    // narrows the list and shows in the chips, a search narrows it further, back returns.
    void coursesListFilterAndSearch() {
        const OpenedList list = openListFromTile(QStringLiteral("courses"), QStringLiteral("coursesPage"));
        auto* cubit = qobject_cast<CoursesCubit*>(list.cubit);
        QVERIFY(list.page && cubit && list.sheet);
        QObject* sheet = list.sheet;
        const qsizetype all = cubit->courses()->items().size();
        QVERIFY(all > 4);
        QVERIFY(std::any_of(cubit->courses()->items().cbegin(), cubit->courses()->items().cend(),
                            [](const Course& c) { return c.isFree; }));
        QTest::qWait(400);
        shot(QStringLiteral("courses-filter"));

        // "paid" is the second type choice.
        click(waitForItem(QStringLiteral("selectItem1")));
        QTRY_COMPARE(cubit->state().tempFilter.accessType, int(CourseAccessType::paid));
        QQuickItem* apply = waitForItem(QStringLiteral("applyFilter"));
        QVERIFY(apply);
        bringIntoView(apply);
        click(apply);
        QTRY_VERIFY_WITH_TIMEOUT(!sheet->property("visible").toBool(), 5000);
        QCOMPARE(cubit->state().filter.accessType, int(CourseAccessType::paid));
        const QList<Course> paid = cubit->courses()->items();
        QVERIFY(!paid.isEmpty());
        QVERIFY(paid.size() < all);
        QVERIFY(std::none_of(paid.cbegin(), paid.cend(), [](const Course& c) { return c.isFree; }));
        QCOMPARE(cubit->chips().constFirst().toMap().value(QStringLiteral("value")).toString(),
                 QStringLiteral("قابل خرید"));
        QQuickItem* grid = waitForItem(QStringLiteral("itemsGrid"));
        QVERIFY(grid);
        QTRY_COMPARE(grid->property("count").toInt(), int(paid.size()));
        const QStringList notLoaded = picturesNotLoaded(2);
        QVERIFY2(notLoaded.isEmpty(), qPrintable(notLoaded.join(QStringLiteral(", "))));
        shot(QStringLiteral("courses"));

        // A search for one of the title words keeps some of the paid courses and drops others.
        const QString word = QStringLiteral("جمع‌بندی");
        QQuickItem* search = waitForItem(QStringLiteral("listSearch"));
        QVERIFY(search);
        QQuickItem* field = focused(findItem(search, QStringLiteral("field")));
        QVERIFY(field);
        type(word);
        QTRY_COMPARE(field->property("text").toString(), word);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(cubit->state().searched, 5000);
        const QList<Course> found = cubit->courses()->items();
        QVERIFY(!found.isEmpty());
        QVERIFY(found.size() < paid.size());
        for (const Course& c : found)
            QVERIFY(std::any_of(paid.cbegin(), paid.cend(), [&](const Course& p) { return p.id == c.id; }));
        QCOMPARE(cubit->state().filter.accessType, int(CourseAccessType::paid)); // the filter still holds
        shot(QStringLiteral("courses-search"));

        AppRouter::instance()->pop();
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 5000);
        QVERIFY(waitForItem(QStringLiteral("dashboardList")));
    }

    // "مشاهده همه" of the first section (the courses) opens the section on a page of its own: its
    // title as given by the dashboard, its items, a search box and no filters; back returns.
    void seeAllOpensTheSectionPage() {
        QQuickItem* seeAll = waitForItem(QStringLiteral("seeAllButton"));
        QVERIFY(seeAll);
        bringIntoView(seeAll);
        click(seeAll);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(),
                                  QStringLiteral("/dashboard/coursesSection/1"), 5000);
        QQuickItem* page = waitForItem(QStringLiteral("coursesSectionPage"));
        QVERIFY(page);
        auto* cubit = qobject_cast<CoursesSectionCubit*>(page->property("cubit").value<QObject*>());
        QVERIFY(cubit);
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading && cubit->itemModel()->rowCount() > 0, 5000);
        QCOMPARE(page->property("barTitle").toString(), QStringLiteral("دوره‌های آموزشی"));
        QVERIFY(!item(QStringLiteral("filterButton")));
        QVERIFY(!openPopup(QStringLiteral("filterSheet")));
        QTest::qWait(600);
        shot(QStringLiteral("courses-section"));

        // A course opened from the list: back lands on the list as it was (the same page, scrolled
        // where it was), then on the dashboard.
        QQuickItem* grid = waitForItem(QStringLiteral("itemsGrid"));
        QVERIFY(grid);
        const int lastRow = cubit->itemModel()->rowCount() - 1;
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, lastRow),
                                  Q_ARG(int, 1 /* Contain */));
        QQuickItem* card = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, card),
                                              Q_ARG(int, lastRow)) &&
                    card);
        QTest::qWait(300);
        const qreal scrolled = grid->property("contentY").toReal();
        click(card);
        QTRY_VERIFY_WITH_TIMEOUT(
            AppRouter::instance()->location().startsWith(QStringLiteral("/dashboard/course/")), 5000);
        QVERIFY(waitForItem(QStringLiteral("coursePage")));
        QCOMPARE(AppRouter::instance()->stack(0).size(), 3); // dashboard, the section, the course
        QVERIFY(AppRouter::instance()->pop());
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(),
                                  QStringLiteral("/dashboard/coursesSection/1"), 5000);
        QCOMPARE(waitForItem(QStringLiteral("coursesSectionPage")), page);
        QCOMPARE(grid->property("contentY").toReal(), scrolled);
        AppRouter::instance()->pop();
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 5000);
    }

    // A student without VIP taps a VIP-only video: its notice opens instead of the video, and the
    // notice's button hands the notice's address to the system.
    void vipVideoShowsItsNotice() {
        const OpenedList list = openListFromTile(QStringLiteral("videos"), QStringLiteral("videosPage"));
        QVERIFY(list.page && list.cubit && list.sheet);
        CatalogListCubit* cubit = list.cubit;
        QMetaObject::invokeMethod(list.sheet, "close");
        QTRY_VERIFY(!list.sheet->property("visible").toBool());

        QAbstractItemModel* model = cubit->itemModel();
        const QHash<int, QByteArray> roles = model->roleNames();
        const int recordRole = roles.key("record");
        int vipRow = -1;
        for (int row = 0; row < model->rowCount() && vipRow < 0; ++row) {
            const QVariant record = model->data(model->index(row, 0), recordRole);
            if (record.value<Video>().isVIP)
                vipRow = row;
        }
        QVERIFY2(vipRow >= 0, "the demo catalog has VIP videos");
        QQuickItem* grid = waitForItem(QStringLiteral("itemsGrid"));
        QVERIFY(grid);
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, vipRow),
                                  Q_ARG(int, 1 /* Contain */));
        QQuickItem* cell = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, cell),
                                              Q_ARG(int, vipRow)) &&
                    cell);
        QTest::qWait(600);
        shot(QStringLiteral("videos"));
        QList<QUrl> opened;
        Platform::setOpener(std::make_unique<RecordingOpener>(&opened));
        click(cell);
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("modalDialog")), 5000);
        QVERIFY(AppRouter::instance()->location() ==
                QStringLiteral("/dashboard/videos")); // the video did not open
        QTest::qWait(400);
        shot(QStringLiteral("video-notice"));
        QQuickItem* link = waitForItem(QStringLiteral("noticeLinkButton"));
        QVERIFY(link);
        click(link);
        QTRY_COMPARE(opened.size(), 1);
        QCOMPARE(opened.constFirst().path(), QStringLiteral("/promo/vip"));
        QVERIFY(openPopup(QStringLiteral("modalDialog"))); // the notice stays open after its link
        QVERIFY(closeNotice());
        Platform::setOpener(createNativeOpener());
        AppRouter::instance()->pop();
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 5000);
    }

    // A free video opens its page from the list: the player, the title, favorite and share, and the
    // similar videos; back returns to the list.
    void freeVideoOpensItsPage() {
        const OpenedList list = openListFromTile(QStringLiteral("videos"), QStringLiteral("videosPage"));
        QVERIFY(list.page && list.cubit && list.sheet);
        QMetaObject::invokeMethod(list.sheet, "close");
        QTRY_VERIFY(!list.sheet->property("visible").toBool());
        QAbstractItemModel* model = list.cubit->itemModel();
        const int recordRole = model->roleNames().key("record");
        int freeRow = -1;
        for (int row = 0; row < model->rowCount() && freeRow < 0; ++row)
            if (!model->data(model->index(row, 0), recordRole).value<Video>().isVIP)
                freeRow = row;
        QVERIFY2(freeRow >= 0, "the demo catalog has free videos");
        QQuickItem* grid = waitForItem(QStringLiteral("itemsGrid"));
        QVERIFY(grid);
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, freeRow),
                                  Q_ARG(int, 1 /* Contain */));
        QQuickItem* cell = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, cell),
                                              Q_ARG(int, freeRow)) &&
                    cell);
        QTest::qWait(300);
        const qreal scrolled = grid->property("contentY").toReal();
        click(cell);
        QTRY_VERIFY_WITH_TIMEOUT(AppRouter::instance()->location().contains(QStringLiteral("/video/")), 5000);
        QVERIFY(waitForItem(QStringLiteral("videoPage")));
        QQuickItem* title = waitForItem(QStringLiteral("videoTitle"));
        QVERIFY(title);
        QVERIFY(!title->property("text").toString().isEmpty());
        QVERIFY(item(QStringLiteral("videoPagePlayer")));
        QVERIFY(item(QStringLiteral("videoFavorite")));
        QVERIFY(item(QStringLiteral("videoShare")));
        QTest::qWait(800);
        shot(QStringLiteral("video-page"));
        // Back returns to the list the video was opened from, as it was: the same page, scrolled
        // where it was; then to the dashboard.
        click(waitForItem(QStringLiteral("videoPageBack")));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard/videos"),
                                  5000);
        QCOMPARE(waitForItem(QStringLiteral("videosPage")), list.page);
        QCOMPARE(grid->property("contentY").toReal(), scrolled);
        AppRouter::instance()->pop();
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 5000);
    }

    // The profile tab shows the signed-in student; the editor saves a new name, which the tab then
    // shows.
    void profileEditSavesTheNewName() {
        QVERIFY(closeNotice()); // the dashboard's notice, when this runs right after sign-in
        AppRouter::instance()->goBranch(3);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/profile"), 5000);
        QQuickItem* name = waitForItem(QStringLiteral("profileName"));
        QVERIFY(name);
        QCOMPARE(name->property("text").toString(), QStringLiteral("امیر نوری"));
        shot(QStringLiteral("profile"));

        click(waitForItem(QStringLiteral("editProfileButton")));
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("editProfileDialog")), 5000);
        QQuickItem* first = waitForItem(QStringLiteral("firstNameInput"));
        QVERIFY(first);
        QTRY_COMPARE(first->property("text").toString(), QStringLiteral("امیر"));
        QQuickItem* city = waitForItem(QStringLiteral("citySelect"));
        QVERIFY(city);
        QTRY_VERIFY_WITH_TIMEOUT(!city->property("loading").toBool(), 10000);
        first->setProperty("text", QStringLiteral("امیرعلی"));
        shot(QStringLiteral("profile-edit"));
        click(waitForItem(QStringLiteral("saveProfileButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!openPopup(QStringLiteral("editProfileDialog")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(item(QStringLiteral("profileName"))->property("text").toString(),
                                  QStringLiteral("امیرعلی نوری"), 5000);
        QCOMPARE(ContextExtentions::instance()->appCubit()->state().user->firstName,
                 QStringLiteral("امیرعلی"));
    }

    // The notifications page opens with its two tabs; without unread messages no badge shows.
    void notificationsPageOpens() {
        AppRouter::instance()->go(QStringLiteral("/dashboard/notifications"));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(),
                                  QStringLiteral("/dashboard/notifications"), 5000);
        QVERIFY(waitForItem(QStringLiteral("notificationPage")));
        for (const QString& badge : {QStringLiteral("tabBadge0"), QStringLiteral("tabBadge1")}) {
            QQuickItem* item = waitForItem(badge);
            QVERIFY2(item, qPrintable(badge));
            QCOMPARE(item->property("badgeShown").toBool(), false);
        }
        shot(QStringLiteral("notifications"));
        click(waitForItem(QStringLiteral("notificationsBack")));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 5000);
        AppRouter::instance()->goBranch(3);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/profile"), 5000);
    }

    // The hidden gesture on the version line: as many taps as the hour's number and right clicks
    // as the minute's, read off the clock at each tap, open the developer panel.
    void versionGestureOpensTheDevPanel_data() {
        QTest::addColumn<QTime>("clock");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("rightClicks");
        QTest::newRow("19:05") << QTime(19, 5) << 8 << 5;
        QTest::newRow("00:00 counts as 2") << QTime(0, 0) << 2 << 2;
        QTest::newRow("12:34 differences of 1 count as 2") << QTime(12, 34) << 2 << 2;
        QTest::newRow("09:58") << QTime(9, 58) << 9 << 3;
    }
    void versionGestureOpensTheDevPanel() {
        QFETCH(QTime, clock);
        QFETCH(int, taps);
        QFETCH(int, rightClicks);
        QQuickItem* tomb = waitForItem(QStringLiteral("versionTomb"));
        QVERIFY(tomb);
        bringIntoView(tomb);
        // The notice of the earlier profile save sits above the tab bar, over the version line,
        // until its time is up.
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("snackBarNotice")), 6000);
        auto* counter = tomb->findChild<TombCounter*>();
        QVERIFY(counter);
        counter->clock = [clock] { return clock; };
        const QPoint centre = tomb->mapToScene(QPointF(tomb->width() / 2, tomb->height() / 2)).toPoint();
        for (int i = 0; i < rightClicks; ++i)
            QTest::mouseClick(m_window, Qt::RightButton, {}, centre);
        for (int i = 0; i < taps - 1; ++i)
            QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
        QTest::qWait(200);
        QVERIFY(!openPopupDeep(QStringLiteral("devPanelDialog"))); // one tap short
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
        QObject* panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = openPopupDeep(QStringLiteral("devPanelDialog"))), 5000);
        QCOMPARE(counter->primaryTaps(), 0);
        QTest::qWait(300);
        shot(QStringLiteral("dev-panel"));
        QMetaObject::invokeMethod(panel, "close");
        QTRY_VERIFY(!openPopupDeep(QStringLiteral("devPanelDialog")));
    }

    // A grade's dashboard opens above the home dashboard; a course tapped there opens above it,
    // and back returns to the grade, then to the home dashboard.
    void gradeDashboardPushesItsPages() {
        QVERIFY(closeNotice()); // the home dashboard's notice, when it is still open
        AppRouter::instance()->goNamed(QStringLiteral("grade_dashboard/:GradeId"), {{"GradeId", 5}});
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(),
                                  QStringLiteral("/dashboard/grade_dashboard/5"), 5000);
        QQuickItem* page = waitForItem(QStringLiteral("gradeDashboardPage"));
        QVERIFY(page);
        auto* cubit = page->findChild<GradeDashboardCubit*>();
        QVERIFY(cubit);
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading, 10000);
        QCOMPARE(int(cubit->state().dashboardPageStatus), int(GradeDashboardPageStatus::filled));
        QCOMPARE(item(QStringLiteral("gradeTitle"))->property("text").toString(),
                 QStringLiteral("محتوای ویژه پایه پنجم"));
        QVERIFY(!item(QStringLiteral("gradesSection")));
        QVERIFY(!item(QStringLiteral("appContentsSection")));
        QTest::qWait(400);
        QVERIFY(closeNotice()); // the grade's own notice
        QTest::qWait(800);
        shot(QStringLiteral("grade-dashboard"));

        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = findItemByNamePrefix(page, QStringLiteral("course:"))) != nullptr,
                                 5000);
        bringIntoView(card);
        click(card);
        QTRY_VERIFY_WITH_TIMEOUT(
            AppRouter::instance()->location().startsWith(QStringLiteral("/dashboard/course/")), 5000);
        QCOMPARE(AppRouter::instance()->stack(0).size(), 3); // dashboard, grade, course
        QVERIFY(AppRouter::instance()->pop());
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/dashboard/grade_dashboard/5"));
        QVERIFY(AppRouter::instance()->pop());
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/dashboard"));
    }

    // The academy leads to the student's own lists; a course opened from "دوره های من" stays in
    // the academy tab, and back lands on the list again.
    void myCoursesOpenACourseAndComeBack() {
        QVERIFY(closeNotice());
        AppRouter::instance()->goBranch(2);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/academy"), 5000);
        AppRouter::instance()->pushNamed(QStringLiteral("my-courses"));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/academy/my-courses"),
                                  5000);
        QQuickItem* page = waitForItem(QStringLiteral("myCoursesPage"));
        QVERIFY(page);
        auto* cubit = qobject_cast<MyCoursesCubit*>(page->property("cubit").value<QObject*>());
        QVERIFY(cubit);
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading, 10000);
        QCOMPARE(int(cubit->state().pageStatus), int(MyListPageSatus::filled));
        QVERIFY(cubit->itemModel()->rowCount() > 0);
        const QStringList notLoaded = picturesNotLoaded(1);
        QVERIFY2(notLoaded.isEmpty(), qPrintable(notLoaded.join(QStringLiteral(", "))));
        shot(QStringLiteral("my-courses"));

        QQuickItem* card = findItemByNamePrefix(page, QStringLiteral("course:"));
        QVERIFY(card);
        click(card);
        QTRY_VERIFY_WITH_TIMEOUT(
            AppRouter::instance()->currentPage().name == QStringLiteral("course/:CourseId"), 5000);
        QCOMPARE(AppRouter::instance()->currentBranch(), 2); // still the academy tab
        QVERIFY(AppRouter::instance()->pop());
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/academy/my-courses"));
        QCOMPARE(AppRouter::instance()->currentBranch(), 2);
    }

    // The other four lists fill from the student's own content; the exam group opened from "آزمون
    // های من" shows its exams and its purchase state.
    void myListsAndTheExamPage() {
        QVERIFY(closeNotice());
        const QList<QPair<QString, QString>> lists{{"my-Exams", "myExamsPage"},
                                                   {"my-booklets", "myBookletsPage"},
                                                   {"my-Homework", "myHomeworksPage"},
                                                   {"my-quiz", "myQuizzesPage"}};
        for (const auto& [route, name] : lists) {
            AppRouter::instance()->goNamed(QStringLiteral("/academy"));
            AppRouter::instance()->pushNamed(route);
            QQuickItem* page = waitForItem(name);
            QVERIFY2(page, qPrintable(name));
            auto* cubit = qobject_cast<MyListCubit*>(page->property("cubit").value<QObject*>());
            QVERIFY(cubit);
            QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading, 10000);
            QVERIFY2(cubit->state().pageStatus != MyListPageSatus::error, qPrintable(name));
            QTest::qWait(600);
            shot(name);
        }

        AppRouter::instance()->goNamed(QStringLiteral("/academy"));
        AppRouter::instance()->pushNamed(QStringLiteral("my-Exams"));
        QQuickItem* list = waitForItem(QStringLiteral("myExamsPage"));
        QVERIFY(list);
        QQuickItem* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = findItemByNamePrefix(list, QStringLiteral("examGroup:"))) != nullptr,
                                 10000);
        click(card);
        QQuickItem* page = waitForItem(QStringLiteral("examPage"));
        QVERIFY(page);
        auto* cubit = page->findChild<ExamCubit*>();
        QVERIFY(cubit);
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading, 10000);
        QCOMPARE(int(cubit->state().examPageStatus), int(ExamPageStatus::filled));
        QVERIFY(!cubit->state().showPurchaseBar()); // the demo student owns this whole group
        QTest::qWait(600);
        shot(QStringLiteral("exam-page"));
        QQuickItem* tile = waitForItem(QStringLiteral("tileHead"));
        QVERIFY(tile);
        click(tile);
        QTest::qWait(600);
        shot(QStringLiteral("exam-page-tile"));
        QQuickItem* info = waitForItem(QStringLiteral("infoButton"));
        QVERIFY(info);
        click(info);
        QTRY_VERIFY_WITH_TIMEOUT(openPopup(QStringLiteral("examInfoDialog")), 5000);
        QTest::qWait(500);
        shot(QStringLiteral("exam-info"));
        QMetaObject::invokeMethod(openPopup(QStringLiteral("examInfoDialog")), "close");
        QTRY_VERIFY(!openPopup(QStringLiteral("examInfoDialog")));
        QVERIFY(AppRouter::instance()->pop());
        QCOMPARE(AppRouter::instance()->location(), QStringLiteral("/academy/my-Exams"));
    }

    // The dashboard's search box opens the search page with the text; the booklet groups found
    // are listed, and one of them opens its own page.
    void dashboardSearchOpensAHit() {
        // The flows before this one end on other tabs.
        AppRouter::instance()->go(QStringLiteral("/dashboard"));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 5000);
        // A dashboard built anew shows the service's notice once its contents are in: close it first.
        QObject* dashboard = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dashboard = item(QStringLiteral("dashboardList"))) &&
                                     dashboard->property("contentHeight").toReal() > m_window->height(),
                                 10000);
        QTest::qWait(500);
        QVERIFY(closeNotice());
        QQuickItem* box = waitForItem(QStringLiteral("dashboardSearch"));
        QVERIFY(box);
        bringIntoView(box);
        QQuickItem* field = focused(findItem(box, QStringLiteral("field")));
        QVERIFY(field);
        const QString word = QStringLiteral("جزوه");
        type(word);
        QTRY_COMPARE(field->property("text").toString(), word);
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(
            AppRouter::instance()->location().startsWith(QStringLiteral("/dashboard/search")), 5000);
        QQuickItem* page = waitForItem(QStringLiteral("searchPage"));
        QVERIFY(page);
        auto* cubit = qobject_cast<search::SearchCubit*>(page->property("cubit").value<QObject*>());
        QVERIFY(cubit);
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading && cubit->state().hasSearch(), 10000);
        QCOMPARE(cubit->searchText(), word);
        QVERIFY(cubit->state().searched);
        search::SearchResultModel* model = cubit->sections();
        QVERIFY(model->hitCount(2) > 0); // booklet groups
        QCOMPARE(model->hitCount(0), 0); // no course is called so
        QVERIFY(!model->isExpanded(0));
        int row = -1;
        for (int r = 0; r < model->rowCount() && row < 0; ++r)
            if (model->index(r).data(search::SearchResultModel::ItemTypeRole).toInt() ==
                SearchItemType::BookletGroup)
                row = r;
        QVERIFY(row >= 0);
        const int groupId = model->index(row).data(search::SearchResultModel::HitIdRole).toInt();
        QQuickItem* list = waitForItem(QStringLiteral("searchResults"));
        QVERIFY(list);
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1 /* Contain */));
        QQuickItem* cell = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, cell),
                                              Q_ARG(int, row)) &&
                    cell);
        QTest::qWait(400);
        shot(QStringLiteral("search"));
        QQuickItem* hit = findItem(cell, QStringLiteral("searchHit"));
        QVERIFY(hit);
        click(hit);
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(),
                                  QStringLiteral("/dashboard/booklet-group/%1").arg(groupId), 5000);
        QQuickItem* groupPage = waitForItem(QStringLiteral("bookletGroupPage"));
        QVERIFY(groupPage);
        auto* groupCubit = qobject_cast<BookletGroupCubit*>(groupPage->property("cubit").value<QObject*>());
        QVERIFY(groupCubit);
        QTRY_VERIFY_WITH_TIMEOUT(!groupCubit->state().loading && groupCubit->state().bookletGroup(), 10000);
        QCOMPARE(groupCubit->groupId(), groupId);
    }

    // On the booklet group page a booklet is marked; the favorites tab then lists it.
    void markedBookletShowsInFavorites() {
        QQuickItem* groupPage = waitForItem(QStringLiteral("bookletGroupPage"));
        QVERIFY(groupPage);
        auto* groupCubit = qobject_cast<BookletGroupCubit*>(groupPage->property("cubit").value<QObject*>());
        QVERIFY(groupCubit);
        QVERIFY(!groupCubit->state().fillteredBooklets().isEmpty());
        const Booklet first = groupCubit->state().fillteredBooklets().constFirst();
        QTest::qWait(600);
        shot(QStringLiteral("booklet-group"));
        QQuickItem* files = waitForItem(QStringLiteral("fileList"));
        QVERIFY(files);
        QQuickItem* button = findItem(files, QStringLiteral("favoriteButton"));
        QVERIFY(button);
        bringIntoView(button);
        // The service may hold it marked already (an earlier run of the student): unmark it first.
        if (first.isFavorite) {
            click(button);
            QTRY_VERIFY_WITH_TIMEOUT(!groupCubit->state().fillteredBooklets().constFirst().isFavorite, 5000);
            QTRY_VERIFY(groupCubit->state().favorButtonsloading.isEmpty());
            QTest::qWait(300); // the list shows the reloaded group with new rows
            button = findItem(waitForItem(QStringLiteral("fileList")), QStringLiteral("favoriteButton"));
            QVERIFY(button);
        }
        click(button);
        QTRY_VERIFY_WITH_TIMEOUT(groupCubit->state().fillteredBooklets().constFirst().isFavorite, 5000);
        QTRY_VERIFY(groupCubit->state().favorButtonsloading.isEmpty());
        shot(QStringLiteral("booklet-group-marked"));

        AppRouter::instance()->goBranch(1);
        QQuickItem* favorites = waitForItem(QStringLiteral("favoritesContent"));
        QVERIFY(favorites);
        auto* cubit = qobject_cast<FavoritesCubit*>(favorites->property("cubit").value<QObject*>());
        QVERIFY(cubit);
        QTRY_VERIFY_WITH_TIMEOUT(!cubit->state().loading && !cubit->state().favBookletRetryloading &&
                                     cubit->state().favBookletsPageStatus == FavoritesPageStatus::filled,
                                 10000);
        QVERIFY(
            std::any_of(cubit->state().favBooklets.cbegin(), cubit->state().favBooklets.cend(),
                        [&](const Booklet& b) { return b.bookletId == first.bookletId && b.isFavorite; }));
        QTest::qWait(600);
        shot(QStringLiteral("favorites"));
        AppRouter::instance()->goBranch(0);
        QTRY_VERIFY(AppRouter::instance()->currentBranch() == 0);
    }

    // A sample-question group: its card, its files and its filter sheet.
    void questionGroupShowsItsFiles() {
        AppRouter::instance()->goBranch(0);
        AppRouter::instance()->go(QStringLiteral("/dashboard/question-group/1"));
        QVERIFY(waitForItem(QStringLiteral("questionGroupPage")));
        QQuickItem* title = waitForItem(QStringLiteral("groupTitle"));
        QVERIFY(title);
        QTRY_VERIFY_WITH_TIMEOUT(!title->property("text").toString().isEmpty(), 10000);
        QVERIFY(waitForItem(QStringLiteral("fileList")));
        QTest::qWait(500);
        shot(QStringLiteral("question-group"));
        click(waitForItem(QStringLiteral("filterButton")));
        QObject* sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = openPopup(QStringLiteral("filterSheet"))), 5000);
        QTest::qWait(500);
        shot(QStringLiteral("question-group-filter"));
        QMetaObject::invokeMethod(sheet, "close");
        QTRY_VERIFY(!openPopup(QStringLiteral("filterSheet")));
        AppRouter::instance()->go(QStringLiteral("/dashboard"));
        QTRY_COMPARE_WITH_TIMEOUT(AppRouter::instance()->location(), QStringLiteral("/dashboard"), 5000);
    }

    void cleanupTestCase() { stopAll(); }
};

NIVARO_E2E_MAIN(TstE2e)

#include "tst_e2e.moc"
