/*
 * Runs the client in the test process against a demo service in a child process, and gives tests
 * the means to find items, send input and wait for results. runE2e redirects the home folder
 * before the application exists; then startService learns the port, and startClient builds its
 * base URLs from it, so the service must come first. Input goes to m_window as synthetic events,
 * while results are read from the item tree, the router and the service's /__control addresses.
 * Waits keep the event loop running, since client and test share one thread.
 */
#include "e2e_test.h"

#include "base/app_config.h"
#include "base/lifetime.h"
#include "data_providers/hive_db/box_key_source.h"
#include "data_providers/hive_db/hive_db.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "main/booststrap.h"
#include "navigation/context_extentions.h"
#include "navigation/cubit/app_cubit.h"
#include "navigation/router/app_router.h"
#include "ui_kit/controls/network_images.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/fonts.h"
#include "ui_kit/window/window_frame.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTest>
#include <algorithm>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

namespace nivaro::e2e {

// One folder for the whole process, created on first use and removed at exit. Clients started one
// after another in the same process share it.
QTemporaryDir* home() {
    static QTemporaryDir dir;
    return &dir;
}

// Searches depth first and returns the first visible match, so a hidden item of the same name does
// not get in the way. A null start gives null, which inPopup relies on.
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

E2eTest::~E2eTest() {
    stopAll();
}

// The port in use is the one the service writes to its port file, not the argument;
// startServiceAndClient passes 0 and takes what comes back.
bool E2eTest::startService(quint16 port, const QStringList& extraArgs) {
    const QString portFile = home()->filePath(QStringLiteral("port"));
    // The folder outlives a service, and a file left by an earlier one would end the wait below at
    // once with the old port.
    QFile::remove(portFile);
    m_service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList serviceArgs{QStringLiteral("--port"), QString::number(port), QStringLiteral("--port-file"),
                            portFile, QStringLiteral("--quiet")};
    const QString latency = qEnvironmentVariable("NIVARO_E2E_LATENCY");
    if (!latency.isEmpty())
        serviceArgs << QStringLiteral("--latency") << latency;
    serviceArgs << extraArgs;
#ifdef Q_OS_LINUX
    // A test that crashes takes its service with it instead of leaving it listening.
    m_service.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
#endif
    m_service.start(QStringLiteral(DEVSERVICE_BIN), serviceArgs);
    // Waits for content rather than existence, because the file can exist before the number is in
    // it.
    if (!m_service.waitForStarted(5000) ||
        !QTest::qWaitFor([&] { return QFile(portFile).size() > 0; }, 10000))
        return false;
    QFile f(portFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Text that is not a number converts to 0 and so counts as a failed start.
    m_port = quint16(f.readAll().trimmed().toInt());
    return m_port > 0;
}

// A test may pass its own network factory for pictures; null selects the caching one.
bool E2eTest::startClient(std::unique_ptr<QQmlNetworkAccessManagerFactory> pictures) {
    m_base = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
    const QString base = m_base.toString();
    // The addresses pass through the client's own option parser, so the configuration is made the
    // same way as in a normal start.
    const CommandLineResult parsed =
        parseCommandLine({QStringLiteral("--base-url"), base, QStringLiteral("--site-url"), base,
                          QStringLiteral("--update-url"), base});
    if (!parsed.config) {
        qWarning() << "the client's command line was refused:" << parsed.error;
        return false;
    }
    // The box key stays in a file of the temporary home, never in a keychain of this machine.
    HiveDB::setKeySource(std::make_shared<FileKeySource>(home()->filePath(QStringLiteral("keys.json"))));
    loadBundledFonts();
    m_services = std::make_unique<AppServices>(*parsed.config);
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral(":/qt/qml"));
    m_engine->addImageProvider(QStringLiteral("tint"), new TintImageProvider());
    // Pictures go through the disk cache, as in the client (the cache lies in the temporary home).
    m_pictureNetwork = pictures ? std::move(pictures) : std::make_unique<CachedNetworkFactory>();
    m_engine->setNetworkAccessManagerFactory(m_pictureNetwork.get());
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Nivaro/Splash/Main.qml")));
    if (m_engine->rootObjects().isEmpty())
        return false;
    m_window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
    if (!m_window)
        return false;
    // The window frame and the root context are set before start, in the same order as in the
    // host's main.
    WindowFrame::instance()->attach(m_window);
    m_services->booststrap()->setRootContext(m_window->contentItem());
    m_services->booststrap()->start();
    return true;
}

bool E2eTest::startServiceAndClient(const QStringList& serviceArgs) {
    if (!home()->isValid() || !startService(0, serviceArgs)) {
        qWarning("the demo service did not start");
        return false;
    }
    return startClient();
}

// The engine goes first, while the services its pages use still exist. The picture factory must
// outlast the engine, which only borrows it. The resets and the process check do nothing when
// there is nothing left to stop, so the destructor can follow an explicit call.
void E2eTest::stopAll() {
    m_engine.reset();
    m_services.reset();
    // The window belonged to the engine and is already deleted here.
    m_window = nullptr;
    endAbandonedCoroutines(); // as the client does at exit
    m_pictureNetwork.reset();
    if (m_service.state() != QProcess::NotRunning) {
        m_service.terminate();
        // The service gets three seconds to end by itself before it is killed; the second wait
        // collects the killed process, so that m_service can be started again.
        if (!m_service.waitForFinished(3000))
            m_service.kill();
        m_service.waitForFinished(3000);
    }
}

// True only when the service accepted the rule: Qt reports HTTP error statuses as reply errors, so
// a refusal gives false, as does silence for five seconds.
bool E2eTest::injectFault(const QJsonObject& rule) {
    QNetworkRequest request(m_base.resolved(QUrl(QStringLiteral("/__control/faults"))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    std::unique_ptr<QNetworkReply> reply(
        m_net.post(request, QJsonDocument(rule).toJson(QJsonDocument::Compact)));
    return QTest::qWaitFor([&] { return reply->isFinished(); }, 5000) &&
           reply->error() == QNetworkReply::NoError;
}

void E2eTest::clearFaults() {
    std::unique_ptr<QNetworkReply> reply(
        m_net.deleteResource(QNetworkRequest(m_base.resolved(QUrl(QStringLiteral("/__control/faults"))))));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
        qWarning() << "the demo service did not clear its faults";
}

QString E2eTest::serviceCode(const QString& mobile) {
    QUrl url = m_base.resolved(QUrl(QStringLiteral("/__control/otp")));
    url.setQuery(QStringLiteral("mobile=") + mobile);
    std::unique_ptr<QNetworkReply> reply(m_net.get(QNetworkRequest(url)));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 5000))
        return {};
    // An answer that is not JSON, or lacks a field, turns into empty objects on the way and ends
    // as an empty code.
    const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
    return answer.value(QStringLiteral("Value")).toObject().value(QStringLiteral("Code")).toString();
}

QNetworkReply* E2eTest::get(const QUrl& url) {
    QNetworkRequest request(url);
    // Redirects are not followed, so a test sees the redirect answer itself.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_net.get(request);
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
        qWarning() << "no answer from the demo service for" << url.path();
    // The caller owns the reply, which may still be unfinished if the wait above ran out.
    return reply;
}

QString E2eTest::token() {
    // The optional tells "not answered yet" from an empty token, which also ends the wait.
    std::optional<QString> out;
    // The pointers are parameters, not captures: a coroutine keeps its parameters in its frame,
    // while captures would die with the temporary lambda at its first suspension.
    [](UserRepository* user, std::optional<QString>* t) -> QCoro::Task<> {
        *t = co_await user->readAccessToken();
    }(ContextExtentions::instance()->userRepo(), &out);
    if (!QTest::qWaitFor([&] { return out.has_value(); }, 5000))
        qWarning("a wait of the test ran out");
    return out.value_or(QString());
}

QString E2eTest::firstHomeworkLocation() {
    QList<Course> mine;
    bool done = false;
    // A failed read is swallowed but still sets done, so the wait ends at once and the empty list
    // leads to an empty location.
    [](const BusinessRepository* repo, QString t, QList<Course>* out, bool* done) -> QCoro::Task<> {
        try {
            *out = co_await repo->readMyCourse(t);
        } catch (...) {
        }
        *done = true;
    }(ContextExtentions::instance()->businessRepo(), token(), &mine, &done);
    if (!QTest::qWaitFor([&] { return done; }, 10000) || mine.isEmpty())
        return {};
    // The demo service numbers a course's homework after the course.
    const int course = mine.constFirst().id;
    // Course 7 gives homework 7 * 100 + 1 = 701, hence a path ending in
    // course-Homeworks/7/homework/701.
    return QStringLiteral("/academy/my-Homework/course-Homeworks/%1/homework/%2")
        .arg(course)
        .arg(course * 100 + 1);
}

// Expects a client that is not signed in and goes through the pages as a user would, giving up at
// the first step that does not appear.
bool E2eTest::signIn(const QString& mobile) {
    if (!waitForLocation(QStringLiteral("/auth/otp"), 20000))
        return false;
    // Key events go to the focused item, so the window is activated and exposed before the field
    // asks for focus.
    m_window->requestActivate();
    if (!QTest::qWaitForWindowExposed(m_window))
        return false;
    if (!focused(waitForItem(QStringLiteral("authField"))))
        return false;
    type(mobile);
    QQuickItem* next = waitForItem(QStringLiteral("continueButton"));
    if (!next)
        return false;
    click(next);
    if (!waitForLocation(QStringLiteral("/auth/otp/confirm")) || !waitForItem(QStringLiteral("pinField")))
        return false;
    // The code is typed without focusing pinField or pressing a button afterwards: the page has to
    // focus the field and submit the full code itself.
    type(serviceCode(mobile));
    // The location alone is not enough; the signed-in state and the visible navigation bar must
    // agree with it.
    return waitForLocation(QStringLiteral("/dashboard")) &&
           ContextExtentions::instance()->appCubit()->signedIn() &&
           waitForItem(QStringLiteral("navigationBar"));
}

QQuickItem* E2eTest::item(const QString& name) const {
    return findItem(m_window->contentItem(), name);
}

QQuickItem* E2eTest::waitForItem(const QString& name, int timeoutMs) {
    QQuickItem* found = nullptr;
    // The pause lets transitions settle. The item is then looked up again, because the one found
    // first may have been replaced or deleted meanwhile.
    if (QTest::qWaitFor([&] { return (found = item(name)) != nullptr; }, timeoutMs))
        QTest::qWait(400);
    return item(name);
}

// A hidden item rules out everything below it. The start must not be null, unlike in
// findItemByNamePrefix.
QQuickItem* E2eTest::findItemByAccessibleName(QQuickItem* from, const QString& prefix) {
    if (!from->isVisible())
        return nullptr;
    const QString name = from->property("accessibleName").toString();
    // Items without the property yield an empty name and are passed over, even when the prefix is
    // empty.
    if (!name.isEmpty() && name.startsWith(prefix))
        return from;
    const QList<QQuickItem*> children = from->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = findItemByAccessibleName(child, prefix))
            return found;
    return nullptr;
}

// Serves names that differ only in their ending: the prefix "row" returns the first visible one of
// "row1" and "row2" in child order.
QQuickItem* E2eTest::findItemByNamePrefix(QQuickItem* from, const QString& prefix) {
    if (!from || !from->isVisible())
        return nullptr;
    if (from->objectName().startsWith(prefix))
        return from;
    const QList<QQuickItem*> children = from->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = findItemByNamePrefix(child, prefix))
            return found;
    return nullptr;
}

// Null in gives null out, so the result of waitForItem can be passed unchecked. Null also means
// that the focus did not arrive within five seconds.
QQuickItem* E2eTest::focused(QQuickItem* field) {
    if (!field)
        return nullptr;
    QMetaObject::invokeMethod(field, "forceActiveFocus");
    return QTest::qWaitFor([&] { return field->hasActiveFocus(); }, 5000) ? field : nullptr;
}

void E2eTest::click(QQuickItem* target) {
    if (!target) {
        qWarning("a click on an item that is not there");
        return;
    }
    // A 100 by 40 item at (20, 300) in the scene is clicked at (70, 320). The click reaches
    // whatever lies on top at that point, so an item scrolled out of sight needs bringIntoView
    // first.
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
}

void E2eTest::type(const QString& text) {
    for (const QChar c : text) {
        // keyClick maps an ASCII character to its key. Other characters, such as é (233), have no
        // such mapping and travel as the text of an unknown key.
        if (c.unicode() < 128) {
            QTest::keyClick(m_window, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, m_window, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

// Does nothing unless the variable names a folder, which must already exist because saving does
// not create it.
void E2eTest::shot(const QString& name) {
    const QString dir = qEnvironmentVariable("NIVARO_E2E_SHOTS");
    if (!dir.isEmpty())
        m_window->grabWindow().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Goes from the nearest scrolling ancestor outwards and measures again at each, so an outer view
// takes the scrolling of the inner ones into account. The target must not be null.
void E2eTest::bringIntoView(QQuickItem* target) {
    for (QQuickItem* p = target->parentItem(); p; p = p->parentItem()) {
        // Matches list and grid views too, since they derive from this class; its header is
        // private, hence the access through property names.
        if (!p->inherits("QQuickFlickable"))
            continue;
        for (const bool vertical : {true, false}) {
            const char* extent = vertical ? "contentHeight" : "contentWidth";
            const char* position = vertical ? "contentY" : "contentX";
            const qreal size = vertical ? p->height() : p->width();
            if (p->property(extent).toReal() <= size)
                continue;
            // Relative to the visible area, not the content: a negative start lies before its
            // edge.
            const QPointF at = target->mapToItem(p, QPointF(0, 0));
            const qreal start = vertical ? at.y() : at.x();
            const qreal length = vertical ? target->height() : target->width();
            if (start >= 0 && start + length <= size)
                continue;
            const qreal origin = p->property(vertical ? "originY" : "originX").toReal();
            // The permitted positions run from the origin less the leading margin to the point
            // where the content's end plus its margin meets the view's edge.
            const qreal lowest = origin - p->property(vertical ? "topMargin" : "leftMargin").toReal();
            const qreal highest = origin + p->property(extent).toReal() +
                                  p->property(vertical ? "bottomMargin" : "rightMargin").toReal() - size;
            // Centres the target. In a view 600 high with 2000 of content at position 0, a target
            // at 900 that is 40 high gives 900 - 280 = 620. One at 1900 gives 1620, which is
            // clamped to 1400.
            const qreal wanted = p->property(position).toReal() + start - (size - length) / 2;
            // std::clamp needs its upper bound not to be below the lower one, hence the max.
            p->setProperty(position, std::clamp(wanted, lowest, std::max(lowest, highest)));
        }
    }
    // Lets the views lay out and draw at the new position before the next click.
    QTest::qWait(100);
}

// Compares the whole location, parameters included, and logs where the client stayed if the time
// runs out.
bool E2eTest::waitForLocation(const QString& location, int timeoutMs) {
    if (QTest::qWaitFor([&] { return AppRouter::instance()->location() == location; }, timeoutMs))
        return true;
    qWarning() << "the client is at" << AppRouter::instance()->location() << "instead of" << location;
    return false;
}

// A popup is a plain object, not an item, so childItems does not list it; each item's direct
// object children are checked instead.
QObject* E2eTest::openPopup(const QString& name, QQuickItem* from) {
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

// Also finds popups that belong to non-visual objects or to other popups, which openPopup misses
// because it looks only at direct children of items.
QObject* E2eTest::openPopupDeep(const QString& name, QQuickItem* from) {
    if (!from)
        from = m_window->contentItem();
    const QList<QObject*> owned = from->findChildren<QObject*>(name);
    for (QObject* p : owned)
        if (p->property("opened").toBool())
            return p;
    const QList<QQuickItem*> items = from->childItems();
    for (QQuickItem* child : items)
        if (QObject* found = openPopupDeep(name, child))
            return found;
    return nullptr;
}

// Starts at the popup's own content, so an item of the same name on the page behind is not picked
// up.
QQuickItem* E2eTest::inPopup(QObject* popup, const QString& name) {
    auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
    return findItem(content, name);
}

// Having no notice to close counts as success, so tests can call this without checking first.
bool E2eTest::closeNotice() {
    if (QQuickItem* close = item(QStringLiteral("noticeCloseButton"))) {
        click(close);
        return QTest::qWaitFor([&] { return !openPopup(QStringLiteral("modalDialog")); }, 5000);
    }
    return true;
}

int runE2e(int argc, char** argv, QObject* (*make)()) {
    // Before anything reads a standard folder: the store, the key file and the caches live here.
    qputenv("HOME", home()->path().toUtf8());
    // The XDG folders would take precedence over HOME and lead back to the real user's data.
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "DBUS_SESSION_BUS_ADDRESS"})
        qunsetenv(name);
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Nivaro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Nivaro"));
    // Created after the application and destroyed before it, so a test's clean-up still has an
    // application object.
    const std::unique_ptr<QObject> test(make());
    return QTest::qExec(test.get(), argc, argv);
}

} // namespace nivaro::e2e
