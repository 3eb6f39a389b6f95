#pragma once

#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// Network pictures are kept in a disk cache and read from it first, so a picture seen once shows
// again on the next start without the network. Install on each engine that shows NetworkImage.
class CachedNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    explicit CachedNetworkFactory(QString cacheDir = {});
    QNetworkAccessManager* create(QObject* parent) override;

    // <cache location>/pictures unless a folder is given.
    QString cacheDir() const { return m_dir; }

private:
    QString m_dir;
};

// The settings NetworkImage reads.
class NetworkImages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QUrl placeholderUrl READ placeholderUrl CONSTANT)
public:
    // Not default-constructible: QML takes the one instance from create().
    explicit NetworkImages(QObject* parent);
    static NetworkImages* create(QQmlEngine*, QJSEngine*);

    // The picture shown when a NetworkImage has no address (a build setting; may be empty).
    static QUrl placeholderUrl();
};

} // namespace nivaro
