/*
 * Watches the whole application's events through an event filter and keeps one flag telling
 * whether the last deliberate input was a key or a pointer press. C++ and QML share the same
 * object through instance() and create(), and listeners hear only real changes of the flag.
 */
#include "ui_kit/controls/input_mode.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>
#include <QKeyEvent>

namespace nivaro {

InputMode::InputMode(QObject* parent) : QObject(parent) {
    // The application object must exist before the first instance() call, since the filter is
    // installed only here.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

InputMode* InputMode::instance() {
    static auto* the = new InputMode(nullptr);
    return the;
}

InputMode* InputMode::create(QQmlEngine*, QJSEngine*) {
    InputMode* the = instance();
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

void InputMode::setKeyboard(bool value) {
    if (m_keyboard == value)
        return;
    m_keyboard = value;
    emit keyboardChanged();
}

bool InputMode::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Modifiers alone (Ctrl before a click, Alt in a combination) say nothing yet.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
            setKeyboard(true);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
        setKeyboard(false);
        break;
    default:
        break;
    }
    // The base filter returns false, so the event still reaches its target.
    return QObject::eventFilter(watched, event);
}

} // namespace nivaro
