#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// Whether the student is working the window from the keyboard: true from a key press, false
// again from a click or touch. The focus mark is drawn only then, so a clicked control does not
// keep a ring it was given by the pointer.
class InputMode : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)
public:
    // Not default-constructible: QML takes the one instance from create().
    explicit InputMode(QObject* parent);
    static InputMode* instance();
    static InputMode* create(QQmlEngine*, QJSEngine*);

    bool keyboard() const { return m_keyboard; }
    void setKeyboard(bool value);

signals:
    void keyboardChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_keyboard = false;
};

} // namespace nivaro
