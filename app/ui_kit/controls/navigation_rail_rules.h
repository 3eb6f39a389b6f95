#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// The navigation rail's settings record, in the order the theme gives them.
struct NavigationRailTheme {
    Q_GADGET
    Q_PROPERTY(int bodyRadius MEMBER bodyRadius CONSTANT)
    Q_PROPERTY(QColor background MEMBER background CONSTANT)
    Q_PROPERTY(QColor foreground MEMBER foreground CONSTANT)
    Q_PROPERTY(QColor hover MEMBER hover CONSTANT)
    Q_PROPERTY(QColor indicator MEMBER indicator CONSTANT)
    Q_PROPERTY(QColor toggleStrip MEMBER toggleStrip CONSTANT)
    Q_PROPERTY(QColor toggleIcon MEMBER toggleIcon CONSTANT)
    Q_PROPERTY(QColor toggleHover MEMBER toggleHover CONSTANT)
    Q_PROPERTY(QColor toggleActive MEMBER toggleActive CONSTANT)
    Q_PROPERTY(int durationMs MEMBER durationMs CONSTANT)
public:
    int bodyRadius = 24;
    QColor background;
    QColor foreground;
    QColor hover; // also the fill of the selected tab
    QColor indicator;
    QColor toggleStrip;
    QColor toggleIcon;
    QColor toggleHover;
    QColor toggleActive;
    int durationMs = 200; // with the decelerate curve
};

// The rail's size from the window width, and its width for a size and extension.
class NavigationRailRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Not default-constructible: QML takes the one instance from create().
    explicit NavigationRailRules(QObject* parent);
    static NavigationRailRules* create(QQmlEngine*, QJSEngine*);

    // Wider than 900 large, wider than 700 dence, narrower than 700 minimal; exactly 700 keeps `current`.
    Q_INVOKABLE static int sizeFor(double windowWidth, int current);
    Q_INVOKABLE static int railWidth(int size, bool extended);
    Q_INVOKABLE static nivaro::NavigationRailTheme railTheme();
};

} // namespace nivaro
