#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// A colour with 16 shades: the main shade, seven darker, then eight lighter (darkest to lightest).
struct RoleColorPallet {
    Q_GADGET
    QML_VALUE_TYPE(roleColorPallet)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QList<QColor> shades MEMBER shades CONSTANT)
public:
    QColor color;
    QList<QColor> shades;
    Q_INVOKABLE QColor shade(int index) const { return shades.value(index, color); }
};

// A status colour with its strong and light variants.
struct StatusColorPallet {
    Q_GADGET
    QML_VALUE_TYPE(statusColorPallet)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(QColor strong MEMBER strong CONSTANT)
    Q_PROPERTY(QColor light MEMBER light CONSTANT)
public:
    QColor color;
    QColor strong;
    QColor light;
};

// The ui kit's palette and the process-wide light/dark switch. The colour roles do not change
// with the dark mode; only the brightness handed to the controls does.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor background READ background CONSTANT)
    Q_PROPERTY(QColor onBackground READ onBackground CONSTANT)
    Q_PROPERTY(QColor surface READ surface CONSTANT)
    Q_PROPERTY(QColor onSurface READ onSurface CONSTANT)
    Q_PROPERTY(QColor surfaceHigh READ surfaceHigh CONSTANT)
    Q_PROPERTY(QColor onSurfaceHigh READ onSurfaceHigh CONSTANT)
    Q_PROPERTY(QColor onPrimary READ onPrimary CONSTANT)
    Q_PROPERTY(QColor onSecondary READ onSecondary CONSTANT)
    Q_PROPERTY(QColor outlineUltraLight READ outlineUltraLight CONSTANT)
    Q_PROPERTY(QColor outlineLight READ outlineLight CONSTANT)
    Q_PROPERTY(QColor outlineMedium READ outlineMedium CONSTANT)
    Q_PROPERTY(QColor outlineBold READ outlineBold CONSTANT)
    Q_PROPERTY(QColor shadow READ shadow CONSTANT)
    Q_PROPERTY(nivaro::RoleColorPallet primary READ primary CONSTANT)
    Q_PROPERTY(nivaro::RoleColorPallet secondary READ secondary CONSTANT)
    Q_PROPERTY(nivaro::StatusColorPallet error READ error CONSTANT)
    Q_PROPERTY(nivaro::StatusColorPallet warning READ warning CONSTANT)
    Q_PROPERTY(nivaro::StatusColorPallet success READ success CONSTANT)
    Q_PROPERTY(bool darkMode READ darkMode NOTIFY darkModeChanged)
    Q_PROPERTY(int mode READ mode NOTIFY modeChanged)

public:
    using BrightnessProvider = std::function<bool()>; // true when the system is dark

    // Not default-constructible on purpose: QML must take the process instance from create().
    explicit Theme(BrightnessProvider platformDark, QObject* parent = nullptr);

    static Theme* instance();
    static Theme* create(QQmlEngine*, QJSEngine*);

    static QColor background() { return QColor(0xED, 0xED, 0xED); }
    static QColor onBackground() { return QColor(0x0C, 0x0C, 0x0C); }
    static QColor surface() { return QColor(0xF9, 0xF9, 0xF9); }
    static QColor onSurface() { return QColor(0x0C, 0x0C, 0x0C); }
    static QColor surfaceHigh() { return QColor(0xFD, 0xFD, 0xFD); }
    static QColor onSurfaceHigh() { return QColor(0x0C, 0x0C, 0x0C); }
    static QColor onPrimary() { return QColor(0xFD, 0xFD, 0xFD); }
    static QColor onSecondary() { return QColor(0xFD, 0xFD, 0xFD); }
    static QColor outlineUltraLight() { return QColor(0xED, 0xED, 0xED); }
    static QColor outlineLight() { return QColor(0xAD, 0xAD, 0xAD); }
    static QColor outlineMedium() { return QColor(0x90, 0x90, 0x90); }
    static QColor outlineBold() { return QColor(0x50, 0x50, 0x50); }
    static QColor shadow() { return QColor::fromRgbF(0x0C / 255.0, 0x0C / 255.0, 0x0C / 255.0, 0.10); }
    static RoleColorPallet primary();
    static RoleColorPallet secondary();
    static StatusColorPallet error();
    static StatusColorPallet warning();
    static StatusColorPallet success();

    bool platformDarkMode() const { return m_platformDark(); }
    bool darkMode() const;
    int mode() const { return m_mode; }
    bool pollActive() const { return m_poll.isActive(); }
    int rebuildCount() const { return m_rebuildCount; }
    QObject* rootContext() const { return m_root; }

    // Throws StateError naming "rootContext" on a second call.
    void init(QObject* rootContext, int mode);
    // 0 dark, 1 light, -1 follow the system; any other value changes nothing. Throws StateError
    // when the brightness would change before init.
    void changeMode(int mode);
    // QML-facing form (the gallery's toggle): failures go to the log.
    Q_INVOKABLE bool setMode(int mode);

    // One tick of the system-brightness poll (also driven directly by tests).
    void pollTick();

    static constexpr int pollIntervalMs = 2000;

signals:
    void darkModeChanged();
    void modeChanged();

private:
    void ensureDark() const;
    void store(bool dark);

    BrightnessProvider m_platformDark;
    mutable std::optional<bool> m_dark;
    QPointer<QObject> m_root;
    bool m_rootSet = false;
    int m_mode = 1;
    int m_rebuildCount = 0;
    QTimer m_poll;
};

} // namespace nivaro
