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
    // Set once the window has shown its first frame: what the splash does not need for that frame
    // (decorations, the credit line and its font) waits for it.
    Q_PROPERTY(bool firstFrameShown READ firstFrameShown NOTIFY firstFrameShownChanged)
public:
    static StartupContext* instance();
    static StartupContext* create(QQmlEngine*, QJSEngine*);

    Booststrap* booststrap() const { return m_booststrap; }
    bool firstFrameShown() const { return m_firstFrameShown; }
    // Watches `window` (the QML window) for its first swapped frame.
    Q_INVOKABLE void watchFirstFrame(QObject* window);

    void setBooststrap(Booststrap* b) {
        m_booststrap = b;
        emit booststrapChanged();
    }

signals:
    void booststrapChanged();
    void firstFrameShownChanged();

private:
    explicit StartupContext(QObject* parent = nullptr) : QObject(parent) {}
    QPointer<Booststrap> m_booststrap;
    bool m_firstFrameShown = false;
};

} // namespace nivaro
