#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// Finds the QML file of a routed screen by its name: every modules/<folder>/qml/<Name>.qml of
// the application module is a screen. Unknown names give an empty address (the router then
// shows a page naming the route).
class Screens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Screens* create(QQmlEngine*, QJSEngine*);
    Q_INVOKABLE QUrl urlFor(const QString& screen) const;
    Q_INVOKABLE bool has(const QString& screen) const { return m_urls.contains(screen); }

private:
    explicit Screens(QObject* parent = nullptr);
    QHash<QString, QUrl> m_urls;
};

} // namespace nivaro
