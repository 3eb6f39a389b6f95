/*
 * Walks the bundled QML files once, at construction, into a hash from base name to address that
 * answers later lookups; of two files sharing a base name, the last found wins.
 */
#include "modules/app/screens.h"

#include <QDirIterator>
#include <QFileInfo>

namespace nivaro {

Screens::Screens(QObject* parent) : QObject(parent) {
    QDirIterator it(QStringLiteral(":/qt/qml/Nivaro/App/modules"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        m_urls.insert(QFileInfo(path).completeBaseName(), QUrl(QStringLiteral("qrc") + path));
    }
}

Screens* Screens::create(QQmlEngine*, QJSEngine*) { return new Screens(); }

QUrl Screens::urlFor(const QString& screen) const { return m_urls.value(screen); }

} // namespace nivaro
