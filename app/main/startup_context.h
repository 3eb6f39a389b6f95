#pragma once

#include "main/booststrap.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// How the window and the splash reach the start-up sequence. Kept apart from the services that
// screens use, so that nothing below the composition root depends on start-up.
class StartupContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(nivaro::Booststrap* booststrap READ booststrap NOTIFY booststrapChanged)
public:
    static StartupContext* instance();
    static StartupContext* create(QQmlEngine*, QJSEngine*);

    Booststrap* booststrap() const { return m_booststrap; }
    void setBooststrap(Booststrap* b) {
        m_booststrap = b;
        emit booststrapChanged();
    }

signals:
    void booststrapChanged();

private:
    explicit StartupContext(QObject* parent = nullptr) : QObject(parent) {}
    QPointer<Booststrap> m_booststrap;
};

} // namespace nivaro
