/*
 * Supplies the fixed palette and tracks whether dark mode is in effect. changeMode() sets a fixed
 * brightness or starts a timer whose pollTick() keeps asking the brightness provider; both pass a
 * changed value to store(), which emits the signal. The first brightness is read from the provider
 * only when needed. init() has to come before any change of brightness.
 */
#include "ui_kit/theme/theme.h"

#include "base/errors.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QPalette>

Q_LOGGING_CATEGORY(lcTheme, "nivaro.theme")

namespace nivaro {

namespace {
QColor hex(const char* value) {
    return QColor(QLatin1String(value));
}

QList<QColor> hexList(std::initializer_list<const char*> values) {
    QList<QColor> out;
    for (const char* v : values)
        out << hex(v);
    return out;
}

// Qt 6.4 has no colour-scheme query; a window colour darker than the text colour means a dark desktop.
bool systemPaletteIsDark() {
    // The palette belongs to a QGuiApplication; with a plain QCoreApplication, or none at all, the
    // answer is light.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QPalette p = QGuiApplication::palette();
    return p.color(QPalette::Window).lightness() < p.color(QPalette::WindowText).lightness();
}
} // namespace

RoleColorPallet Theme::primary() {
    return {hex("#17A2B8"), hexList({"#17A2B8", "#108B9E", "#108B9E", "#005664", "#00404A", "#003037",
                                     "#002025", "#001215", "#07C2E0", "#00CCEB", "#03D3F2", "#29D4EE",
                                     "#3DE0F9", "#6DECFF", "#94F1FF", "#BDF6FF"})};
}

RoleColorPallet Theme::secondary() {
    // The first shade differs from the main colour here, so shade(0) is #FDAB04, while an index
    // outside 0 to 15 falls back to #FDB624.
    return {hex("#FDB624"), hexList({"#FDAB04", "#DF9702", "#BF8102", "#9F6C01", "#7F5601", "#7F5601",
                                     "#5F4101", "#402B01", "#FDBE3C", "#FDC655", "#FECE6D", "#FED685",
                                     "#FEDF9E", "#FEE7B6", "#FFEFCE", "#FFF7E7"})};
}

StatusColorPallet Theme::error() {
    return {hex("#C30000"), hex("#ED2E2E"), hex("#FCE8E8")};
}
StatusColorPallet Theme::warning() {
    return {hex("#E2B93B"), hex("#DEB53A"), hex("#FFF8E1")};
}
StatusColorPallet Theme::success() {
    return {hex("#00966D"), hex("#00BA88"), hex("#BFFEEA")};
}

Theme::Theme(BrightnessProvider platformDark, QObject* parent)
    : QObject(parent), m_platformDark(std::move(platformDark)) {
    // instance() passes an empty provider, which would throw when called. The member is tested
    // because the parameter has been moved from.
    if (!m_platformDark)
        m_platformDark = systemPaletteIsDark;
    // The timer is only prepared here; mode -1 starts it.
    m_poll.setInterval(pollIntervalMs);
    connect(&m_poll, &QTimer::timeout, this, &Theme::pollTick);
}

Theme* Theme::instance() {
    static auto* the = new Theme(BrightnessProvider{});
    return the;
}

Theme* Theme::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

// Const with a mutable member, so that the darkMode() getter can fill in the value. Asking this
// late lets the application object be created after the theme.
void Theme::ensureDark() const {
    if (!m_dark)
        m_dark = m_platformDark();
}

bool Theme::darkMode() const {
    ensureDark();
    return *m_dark;
}

void Theme::init(QObject* rootContext, int mode) {
    if (m_rootSet)
        throw StateError(QStringLiteral("Field 'rootContext' has already been initialized."));
    // Set before changeMode(), which throws on a brightness change while this is false. The flag
    // is separate from the pointer because a QPointer turns null once the root is destroyed.
    m_rootSet = true;
    m_root = rootContext;
    changeMode(mode);
}

void Theme::changeMode(int mode) {
    ensureDark();
    bool next = *m_dark;
    switch (mode) {
    case 1:
        m_poll.stop();
        next = false;
        break;
    case 0:
        m_poll.stop();
        next = true;
        break;
    case -1:
        m_poll.start();
        next = m_platformDark();
        break;
    default:
        return;
    }
    if (m_mode != mode) {
        m_mode = mode;
        emit modeChanged();
    }
    // Mode and brightness change independently: going from -1 on a dark system to 0 emits
    // modeChanged but leaves darkModeChanged silent.
    if (next != *m_dark) {
        if (!m_rootSet)
            throw StateError(QStringLiteral("Field 'rootContext' has not been initialized."));
        store(next);
    }
}

bool Theme::setMode(int mode) {
    // QML cannot catch a C++ exception, so a NivaroError becomes a log line and a false result.
    try {
        changeMode(mode);
        return true;
    } catch (const NivaroError& e) {
        qCWarning(lcTheme) << "theme change refused:" << e.text();
        return false;
    }
}

void Theme::pollTick() {
    const bool dark = m_platformDark();
    // A tick that finds the same brightness emits nothing, so bindings are not re-evaluated every
    // two seconds.
    if (dark != darkMode())
        store(dark);
}

void Theme::store(bool dark) {
    // Stored before the signal, so that handlers reading darkMode() see the new value.
    m_dark = dark;
    ++m_rebuildCount;
    emit darkModeChanged();
}

} // namespace nivaro
