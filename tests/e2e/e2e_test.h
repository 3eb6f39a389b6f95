// What every end-to-end program shares: the demo service as its own process on a free loopback
// port, the client's services and its whole QML tree in the test process (HOME in a temporary
// folder, so the store starts empty), and the ways a student reaches the screens: object names,
// clicks, keys, popups and scrolling.
#pragma once

#include "main/app_services.h"
#include "platform/platform_services.h"
#include "recording_opener.h"

#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

class QNetworkReply;

namespace nivaro::e2e {

// The temporary home of this test process.
QTemporaryDir* home();

using test::RecordingOpener;

// The first visible item with that object name, searched through the visual tree.
QQuickItem* findItem(QQuickItem* from, const QString& name);

class E2eTest : public QObject {
public:
    ~E2eTest() override;

protected:
    QProcess m_service;
    QUrl m_base;
    quint16 m_port = 0;
    std::unique_ptr<AppServices> m_services;
    // The engine never owns its network factory: this one outlives it.
    std::unique_ptr<QQmlNetworkAccessManagerFactory> m_pictureNetwork;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow* m_window = nullptr;
    QNetworkAccessManager m_net;

    // Starts the demo service (port 0 picks a free one, kept in m_port) with `extraArgs`;
    // NIVARO_E2E_LATENCY=MS[:JITTER] runs it over a network that takes its time.
    bool startService(quint16 port, const QStringList& extraArgs = {});
    // The client on m_base: services, the QML tree, the window and start-up. Pictures go through
    // `pictures` when given (the client's disk cache otherwise).
    bool startClient(std::unique_ptr<QQmlNetworkAccessManagerFactory> pictures = nullptr);
    // Both, for the usual program; false (with a warning) when either fails.
    bool startServiceAndClient(const QStringList& serviceArgs = {});
    void stopAll();

    // A fault rule for the service's next answers (see tools/devservice/README.md), and their end.
    bool injectFault(const QJsonObject& rule);
    void clearFaults();
    // The one-time code the service sent to `mobile`.
    QString serviceCode(const QString& mobile);
    // A GET to the demo service without following redirects; the caller owns the answer.
    QNetworkReply* get(const QUrl& url);

    // Signs in through the screens with `mobile` and waits for the dashboard; false on the way.
    bool signIn(const QString& mobile = QStringLiteral("09120000002"));
    // The signed-in student's token, read as the screens read it; empty when none comes.
    static QString token();
    // The homework page of the first meeting of the student's first own course; empty when the
    // student owns none.
    static QString firstHomeworkLocation();

    QQuickItem* item(const QString& name) const;
    // Waits for an item to be on screen and settled (page transitions over).
    QQuickItem* waitForItem(const QString& name, int timeoutMs = 10000);
    // The first visible item under `from` whose accessible name starts with `prefix`.
    static QQuickItem* findItemByAccessibleName(QQuickItem* from, const QString& prefix);
    // The first visible item under `from` whose object name starts with `prefix` (cards are named
    // "course:ID", "examGroup:ID", "video:ID").
    static QQuickItem* findItemByNamePrefix(QQuickItem* from, const QString& prefix);
    // Gives the keyboard focus to a field, as a click into it would; nullptr when it does not take it.
    QQuickItem* focused(QQuickItem* field);
    void click(QQuickItem* target);
    // Key by key into the focused item; characters beyond ASCII come as text, as an input method gives them.
    void type(const QString& text);
    // With NIVARO_E2E_SHOTS set to a folder, the screens along the way are saved there to look at.
    void shot(const QString& name);
    // Scrolls the enclosing lists so that the item is in view, as a student would.
    void bringIntoView(QQuickItem* target);
    // Waits until the router is at `location`.
    bool waitForLocation(const QString& location, int timeoutMs = 10000);

    // The open popup (dialog or sheet) of that name, if any. Pages hang in the visual tree only,
    // so the popups they declare are looked for among the children of every item.
    QObject* openPopup(const QString& name, QQuickItem* from = nullptr);
    // As openPopup, for popups owned by a non-visual object (made on demand by a helper object).
    QObject* openPopupDeep(const QString& name, QQuickItem* from = nullptr);
    QQuickItem* inPopup(QObject* popup, const QString& name);
    // Closes the service's notice when one is open over the page; false when it stays open.
    bool closeNotice();
};

// Sets up the temporary home and the application, then runs the test object.
int runE2e(int argc, char** argv, QObject* (*make)());

} // namespace nivaro::e2e

#define NIVARO_E2E_MAIN(TestClass)                                                                           \
    int main(int argc, char** argv) {                                                                        \
        return nivaro::e2e::runE2e(argc, argv, [] { return static_cast<QObject*>(new TestClass); });         \
    }
