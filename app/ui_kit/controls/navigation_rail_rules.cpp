/*
 * Maps a window width to a rail size, and a size with its extended state to a width in fixed
 * steps, and builds the rail's colours and timing. The functions are static and keep no state, so
 * the caller passes its current size back to sizeFor().
 */
#include "ui_kit/controls/navigation_rail_rules.h"

#include "ui_kit/controls/ui_kit_enums.h"
#include "ui_kit/theme/theme.h"

#include <QJSEngine>

namespace nivaro {

NavigationRailRules::NavigationRailRules(QObject* parent) : QObject(parent) {}

NavigationRailRules* NavigationRailRules::create(QQmlEngine*, QJSEngine*) {
    static auto* the = new NavigationRailRules(nullptr);
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

int NavigationRailRules::sizeFor(double windowWidth, int current) {
    // Tested from the widest down, with strict limits: 900 itself falls through to Dence.
    if (windowWidth > 900)
        return NavigationRailSize::Large;
    if (windowWidth > 700)
        return NavigationRailSize::Dence;
    if (windowWidth < 700)
        return NavigationRailSize::Minimal;
    return current;
}

int NavigationRailRules::railWidth(int size, bool extended) {
    if (extended && size == NavigationRailSize::Large)
        return 210;
    if (extended && size == NavigationRailSize::Dence)
        return 130;
    if (!extended && size == NavigationRailSize::Minimal)
        return 0;
    // Covers the remaining pairs, such as Large when not extended or Minimal when extended.
    return 95;
}

NavigationRailTheme NavigationRailRules::railTheme() {
    const QColor ink(0x0C, 0x0C, 0x0C);
    auto alpha = [&](double a) {
        // Works on a copy, so ink stays opaque for the foreground and the toggle icon.
        QColor c = ink;
        c.setAlphaF(float(a));
        return c;
    };
    NavigationRailTheme t;
    t.bodyRadius = 24;
    t.background = QColor(0xF9, 0xF9, 0xF9);
    t.foreground = ink;
    t.hover = alpha(0.05);
    t.indicator = Theme::secondary().color;
    t.toggleStrip = alpha(0.10);
    t.toggleIcon = ink;
    t.toggleHover = alpha(0.05);
    t.toggleActive = Theme::secondary().color;
    t.durationMs = 200;
    return t;
}

} // namespace nivaro
