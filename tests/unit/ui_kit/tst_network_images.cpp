// Network pictures come from the disk cache on a later start, even with the service gone.
#include "ui_kit/controls/network_images.h"

#include <QHttpServer>
#include <QHttpServerResponse>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using nivaro::CachedNetworkFactory;

class TstNetworkImages : public QObject {
    Q_OBJECT

    static QByteArray fetch(QNetworkAccessManager* manager, const QUrl& url, bool* fromCache) {
        std::unique_ptr<QNetworkReply> reply(manager->get(QNetworkRequest(url)));
        QSignalSpy done(reply.get(), &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(5000);
        *fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
        return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    }

private slots:
    void secondStartReadsTheCache() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray picture("\x89PNG fake picture bytes", 22);
        int served = 0;
        QUrl url;
        {
            QHttpServer server;
            server.route("/pic.png", [&] {
                ++served;
                QHttpServerResponse response("image/png", picture);
                response.setHeader("Cache-Control", "max-age=60");
                return response;
            });
            const quint16 port = server.listen(QHostAddress::LocalHost, 0);
            QVERIFY(port != 0);
            url = QUrl(QStringLiteral("http://127.0.0.1:%1/pic.png").arg(port));

            CachedNetworkFactory first(dir.path());
            std::unique_ptr<QNetworkAccessManager> manager(first.create(nullptr));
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
        QCOMPARE(served, 1);
    }
};

QTEST_GUILESS_MAIN(TstNetworkImages)
#include "tst_network_images.moc"
