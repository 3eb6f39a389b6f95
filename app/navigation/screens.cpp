/*
 * Maps a module and screen name to a QML file in the compiled resources, giving an empty URL when
 * no such file exists.
 */
#include "navigation/screens.h"

#include <QFile>

namespace nivaro {

Screens* Screens::create(QQmlEngine*, QJSEngine*) {
    return new Screens();
}

QString Screens::resourcePath(const QString& module, const QString& screen) {
    if (module.isEmpty() || screen.isEmpty())
        return {};
    return QStringLiteral(":/qt/qml/") + QString(module).replace(QLatin1Char('.'), QLatin1Char('/')) +
           QLatin1Char('/') + screen + QStringLiteral(".qml");
}

QUrl Screens::urlFor(const QString& module, const QString& screen) {
    // QFile looks resources up as ":/qt/qml/...", whereas a URL needs the "qrc" scheme in front of
    // the same path.
    return has(module, screen) ? QUrl(QStringLiteral("qrc") + resourcePath(module, screen)) : QUrl();
}

bool Screens::has(const QString& module, const QString& screen) {
    const QString path = resourcePath(module, screen);
    return !path.isEmpty() && QFile::exists(path);
}

} // namespace nivaro
