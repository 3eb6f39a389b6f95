#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// Finds the QML file of a routed screen by its module and type name, as the route table gives
// them: the type Foo of Nivaro.Bar is qrc:/qt/qml/Nivaro/Bar/Foo.qml. A screen whose module is
// left out of the build (a test linking only some features) has no file; the router then shows a
// page naming the route.
class Screens : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Screens* create(QQmlEngine*, QJSEngine*);
    Q_INVOKABLE static QUrl urlFor(const QString& module, const QString& screen);
    Q_INVOKABLE static bool has(const QString& module, const QString& screen);

private:
    explicit Screens(QObject* parent = nullptr) : QObject(parent) {}
    static QString resourcePath(const QString& module, const QString& screen);
};

} // namespace nivaro
