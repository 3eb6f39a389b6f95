/*
 * Gives QML engines network managers that prefer a disk cache over the network, and offers QML the
 * placeholder picture's address. The engine calls the factory's create() whenever it needs a
 * manager, and the managers from one factory use the same folder.
 */
#include "ui_kit/controls/network_images.h"

#include "base/build_config.h"

#include <QDir>
#include <QJSEngine>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace nivaro {

namespace {
// Every GET is answered from the disk cache when the picture is there, whatever its age.
class CacheFirstAccessManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override {
        // The request arrives const, so the cache preference goes on a copy; operations other than
        // GET pass on with their attributes unchanged.
        QNetworkRequest r(request);
        if (op == GetOperation)
            r.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
        return QNetworkAccessManager::createRequest(op, r, data);
    }
};
} // namespace

CachedNetworkFactory::CachedNetworkFactory(QString cacheDir) : m_dir(std::move(cacheDir)) {
    if (m_dir.isEmpty())
        m_dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/pictures");
}

QNetworkAccessManager* CachedNetworkFactory::create(QObject* parent) {
    auto* manager = new CacheFirstAccessManager(parent);
    auto* cache = new QNetworkDiskCache(manager);
    // Creates missing parent folders too, and does nothing when the folder is already there.
    QDir().mkpath(m_dir);
    cache->setCacheDirectory(m_dir);
    // 200 MiB, or 209,715,200 bytes; the LL suffix makes the product 64-bit, as the setter
    // expects.
    cache->setMaximumCacheSize(200LL * 1024 * 1024);
    manager->setCache(cache);
    return manager;
}

NetworkImages::NetworkImages(QObject* parent) : QObject(parent) {}

NetworkImages* NetworkImages::create(QQmlEngine*, QJSEngine*) {
    static auto* the = new NetworkImages(nullptr);
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

QUrl NetworkImages::placeholderUrl() {
    return QUrl(QStringLiteral(NIVARO_PLACEHOLDER_IMAGE_URL));
}

} // namespace nivaro
