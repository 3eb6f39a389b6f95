// Network pictures: the disk cache across starts, and NetworkImage on a network that takes its
// time (one request per picture, a failed picture asked for again).
#include "local_http_server.h"
#include "tool_kit/languages/localization.h"
#include "ui_kit/controls/network_images.h"
#include "ui_kit/images/tint_image_provider.h"
#include "ui_kit/theme/theme.h"

#include <QBuffer>
#include <QHttpServer>
#include <QHttpServerResponse>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "main/qml_plugins.h"

using nivaro::CachedNetworkFactory;
using nivaro::test::CannedAnswer;
using nivaro::test::LocalHttpServer;

namespace {
// Encodes a small image in memory, so the tests get a real PNG that the picture item can decode
// without a file on disk.
QByteArray pngBytes() {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The max-age header lets the disk cache keep the answer, and the delay imitates a slow network.
CannedAnswer picture(int delayMs) {
    CannedAnswer a = CannedAnswer::raw(200, pngBytes(), "image/png");
    a.headers << qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=60"));
    a.delayMs = delayMs;
    return a;
}
} // namespace

// m_cacheDir is shared by the scenes of the whole run and removed with this object, so pictures
// stored by one row are still there for the next.
class TstNetworkImages : public QObject {
    Q_OBJECT

    QTemporaryDir m_cacheDir;

    static QByteArray fetch(QNetworkAccessManager* manager, const QUrl& url, bool* fromCache) {
        std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(url)));
        // The spy is connected before the check for a finished reply. If the reply is already
        // done, waiting for its signal would just use up the five seconds.
        QSignalSpy done(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(5000);
        *fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
        // A failed request gives an empty array, which cannot equal the expected picture, so the
        // caller's comparison reports it.
        return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    }

    // A window with one NetworkImage (objectName "image") inside a clipping, scrollable list
    // ("list"), its engine reading pictures through the disk cache as the client's does.
    struct Scene {
        // Members are destroyed in reverse order, so declaring the factory before the view is what
        // keeps it alive until the engine is gone.
        std::unique_ptr<CachedNetworkFactory> network; // outlives the view's engine, which does not own it
        std::unique_ptr<QQuickView> view;
        // Both pointers stay null when the QML cannot be created, so a test must check image
        // before using it.
        QQuickItem* image = nullptr;
        QQuickItem* list = nullptr;
    };
    Scene makeScene(const QUrl& url) {
        Scene s;
        s.view = std::make_unique<QQuickView>();
        QQmlEngine* engine = s.view->engine();
        engine->addImportPath(QStringLiteral(":/qt/qml"));
        // The engine takes ownership of the provider, so it is not deleted here.
        engine->addImageProvider(QStringLiteral("tint"), new nivaro::TintImageProvider());
        s.network = std::make_unique<CachedNetworkFactory>(m_cacheDir.path());
        // The factory is set before the component is created, so that the first picture request
        // already goes through the disk cache.
        engine->setNetworkAccessManagerFactory(s.network.get());
        s.view->setResizeMode(QQuickView::SizeRootObjectToView);
        // The content is 2000 high in a window of 240, which leaves room to scroll the picture
        // fully out of view.
        const QByteArray qml =
            "import QtQuick\nimport Nivaro.UiKit as UI\n"
            "Item { width: 320; height: 240\n"
            "  Flickable { objectName: 'list'; anchors.fill: parent; clip: true; contentHeight: 2000\n"
            "    UI.NetworkImage { objectName: 'image'; width: 100; height: 60; url: '" +
            url.toEncoded() + "' } } }\n";
        QQmlComponent component(engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/tests/Scene.qml")));
        auto* root = qobject_cast<QQuickItem*>(component.create());
        if (!root) {
            qWarning() << component.errorString();
            return s;
        }
        s.view->setContent(QUrl(), &component, root);
        s.view->show();
        s.view->requestActivate();
        s.image = root->findChild<QQuickItem*>(QStringLiteral("image"));
        s.list = root->findChild<QQuickItem*>(QStringLiteral("list"));
        return s;
    }

    static bool loaded(QQuickItem* image) { return image->property("status").toInt() == 1 /* Image.Ready */; }
    // An item without an error box counts as not failed, so waiting on this also covers a box that
    // appears later.
    static bool failed(QQuickItem* image) {
        const auto* box = image->findChild<QQuickItem*>(QStringLiteral("errorBox"));
        return box && box->property("active").toBool();
    }

private slots:
    void initTestCase() {
        QVERIFY(m_cacheDir.isValid());
        static QObject root;
        // Both singletons are set up once, before the first scene is built. The root object is
        // static because they are used long after this slot returns.
        nivaro::Theme::instance()->init(&root, 1);
        nivaro::Localization::instance()->init(&root, 2);
    }

    void secondStartReadsTheCache() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // These bytes are compared and not decoded, so they need not form a valid image.
        const QByteArray picture("\x89PNG fake picture bytes", 22);
        int served = 0;
        QUrl url;
        {
            // The inner block ends the server, the first manager and its factory together, leaving
            // just the folder on disk for the second half.
            QHttpServer server;
            server.route("/pic.png", [&] {
                ++served;
                QHttpServerResponse response("image/png", picture);
                // With this header the stored copy counts as fresh for a minute, so the second
                // manager can use it without asking the server, which no longer exists.
                response.setHeader("Cache-Control", "max-age=60");
                return response;
            });
            // Port 0 lets the system choose a free port, so parallel runs do not collide. A
            // returned 0 means that listening failed.
            const quint16 port = server.listen(QHostAddress::LocalHost, 0);
            QVERIFY(port != 0);
            url = QUrl(QStringLiteral("http://127.0.0.1:%1/pic.png").arg(port));

            CachedNetworkFactory first(dir.path());
            std::unique_ptr<QNetworkAccessManager> manager(first.create(nullptr));
            // The flag starts as the opposite of the expected value, so the check passes only if
            // fetch() really set it. The second half does the same the other way round.
            bool cached = true;
            QCOMPARE(fetch(manager.get(), url, &cached), picture);
            QVERIFY(!cached);
            QCOMPARE(served, 1);
        }
        // The service is gone; a fresh manager over the same folder stands for the next start.
        CachedNetworkFactory second(dir.path());
        std::unique_ptr<QNetworkAccessManager> manager(second.create(nullptr));
        bool cached = false;
        QCOMPARE(fetch(manager.get(), url, &cached), picture);
        QVERIFY(cached);
        // The counter still stands at 1, so the second answer came from the folder and not from
        // the handler.
        QCOMPARE(served, 1);
    }

    // While a layout settles the box changes size a few times; the picture is asked for once, at
    // the size it settles on, and ends loaded.
    void oneRequestOnceSized_data() {
        QTest::addColumn<int>("delayMs");
        QTest::newRow("quick answer") << 0;
        // The three resizes take about 45 ms, so with this delay they are over before an answer to
        // an early request could arrive.
        QTest::newRow("slow answer") << 300;
    }
    void oneRequestOnceSized() {
        QFETCH(int, delayMs);
        LocalHttpServer server;
        QVERIFY(server.start());
        // Each delay has its own path, so a picture cached by one row cannot answer the other and
        // upset the request count.
        const QString path = QStringLiteral("/settle-%1.png").arg(delayMs);
        server.on(path, picture(delayMs));
        Scene scene = makeScene(server.url(path));
        QVERIFY(scene.image);
        QVERIFY(QTest::qWaitForWindowExposed(scene.view.get()));
        // The layout passes of a list delegate, a few milliseconds apart.
        for (const int width : {160, 250, 300}) {
            QTest::qWait(15);
            scene.image->setWidth(width);
        }
        // The wait ends on failure as well as success, so a failed load is reported by the next
        // line at once and not after five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(scene.image) || failed(scene.image), 5000);
        QVERIFY(loaded(scene.image));
        // The wait outlasts the server's delay, so a late second request would have time to show
        // up in the count.
        QTest::qWait(delayMs + 200); // nothing else follows
        QCOMPARE(server.requestCount(), 1);
        // Decoded for the settled size, rounded up to 64 px.
        QCOMPARE(scene.image->findChild<QObject*>(QStringLiteral("picture"))
                     ->property("sourceSize")
                     .toSize()
                     .width(),
                 qRound(320 * scene.view->devicePixelRatio()));
    }

    // A picture that failed is asked for again when tapped, when shown again and when scrolled
    // back into view; while it stays in view nothing is asked again by itself.
    void failedPictureIsRetried_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("tap on the error box") << "tap";
        QTest::newRow("enter on the focused error box") << "key";
        QTest::newRow("hidden and shown again") << "shown";
        QTest::newRow("scrolled out and back") << "scrolled";
    }
    void failedPictureIsRetried() {
        QFETCH(QString, how);
        LocalHttpServer server;
        QVERIFY(server.start());
        const QString path = QStringLiteral("/retry-") + how + QStringLiteral(".png");
        // The first answer is an error. The same path is given a good picture further down, so a
        // retry of the unchanged URL succeeds.
        server.on(path, CannedAnswer::raw(503, "busy", "text/plain"));
        Scene scene = makeScene(server.url(path));
        QVERIFY(scene.image);
        QVERIFY(QTest::qWaitForWindowExposed(scene.view.get()));
        QTRY_VERIFY_WITH_TIMEOUT(failed(scene.image), 5000);
        auto* errorBox = scene.image->findChild<QQuickItem*>(QStringLiteral("errorBox"));
        QVERIFY(errorBox && errorBox->property("active").toBool());
        // The pause gives an automatic retry time to reach the server, so that the count of 1
        // means something.
        QTest::qWait(300);
        QCOMPARE(server.requestCount(), 1); // still in view: no request by itself

        server.on(path, picture(50));
        if (how == QLatin1String("tap")) {
            // The click needs window coordinates, so the middle of the box is mapped from the
            // box's own coordinates first.
            const QPointF centre =
                errorBox->mapToScene(QPointF(errorBox->width() / 2, errorBox->height() / 2));
            QTest::mouseClick(scene.view.get(), Qt::LeftButton, {}, centre.toPoint());
        } else if (how == QLatin1String("key")) {
            // The property shows that Tab can reach the box. Focus is then forced, and the key is
            // sent only once the box has it, because keys go to the focused item.
            QVERIFY(errorBox->property("activeFocusOnTab").toBool());
            errorBox->forceActiveFocus(Qt::TabFocusReason);
            QTRY_VERIFY(errorBox->hasActiveFocus());
            QTest::keyClick(scene.view.get(), Qt::Key_Return);
        } else if (how == QLatin1String("shown")) {
            // Hiding the list also hides the picture inside it, so the picture must react to its
            // effective visibility. The pause lets the change take effect before it is undone.
            scene.list->setVisible(false);
            QTest::qWait(100);
            scene.list->setVisible(true);
        } else {
            // The picture takes up the top 60 pixels of the content, so scrolling by 600 moves it
            // well above the visible part.
            scene.list->setProperty("contentY", 600);
            QTest::qWait(100);
            QCOMPARE(server.requestCount(), 1); // out of view: nothing yet
            scene.list->setProperty("contentY", 0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(loaded(scene.image), 5000);
        QVERIFY(!failed(scene.image));
        QVERIFY(!errorBox->property("active").toBool());
        // One failed request and one retry make 2. A higher number would mean that a single action
        // asked more than once.
        QCOMPARE(server.requestCount(), 2);
    }
};

// Unlike the tests of plain rules, these open windows and send mouse and key events, so they need
// a full GUI application.
QTEST_MAIN(TstNetworkImages)
#include "tst_network_images.moc"
