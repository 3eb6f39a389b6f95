#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// Metrics of one ButtonSize.
struct ButtonMetrics {
    Q_GADGET
    Q_PROPERTY(int height MEMBER height CONSTANT)
    Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
    Q_PROPERTY(int gap MEMBER gap CONSTANT)
    Q_PROPERTY(int filledTextSize MEMBER filledTextSize CONSTANT)
    Q_PROPERTY(int plainTextSize MEMBER plainTextSize CONSTANT)
public:
    int height = 48;
    int iconSize = 24;
    int gap = 8;
    int filledTextSize = 0; // a TextSize value, for Button
    int plainTextSize = 0;  // a TextSize value, for OutlinedButton and TextButton
};

// The colours of one ButtonColor in each of the three button kinds, the card shadow and border
// scales, and the badge colours.
class UiKitStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Not default-constructible: QML takes the one instance from create().
    explicit UiKitStyle(QObject* parent);
    static UiKitStyle* create(QQmlEngine*, QJSEngine*);

    // `color` with the given opacity (0..1).
    Q_INVOKABLE static QColor alpha(const QColor& color, double opacity) {
        QColor c = color;
        c.setAlphaF(float(opacity));
        return c;
    }

    // The tinted form of a bundled picture ("assets/..."); empty for an empty path.
    Q_INVOKABLE static QString tint(const QColor& color, const QString& path) {
        if (path.isEmpty())
            return {};
        return QStringLiteral("image://tint/") + color.name(QColor::HexRgb).mid(1).toUpper() +
               QLatin1Char('/') + path;
    }

    // Markup for a Text that is meant to render it, with every picture and background that is not
    // bundled with the client removed: service text must never make the client fetch an address.
    Q_INVOKABLE static QString withoutRemoteResources(const QString& html);

    Q_INVOKABLE nivaro::ButtonMetrics metrics(int size) const;
    Q_INVOKABLE QColor buttonFill(int color) const;
    Q_INVOKABLE QColor buttonText(int color) const;
    Q_INVOKABLE QColor outlinedColor(int color) const;
    Q_INVOKABLE QColor textButtonColor(int color) const;
    // Disabled opacity of "button", "outlined" or "text".
    Q_INVOKABLE double disabledOpacity(const QString& kind) const;

    // CardShadow: offset y and blur radius; CardBorder: default colour and width.
    Q_INVOKABLE int shadowOffset(int shadow) const;
    Q_INVOKABLE int shadowBlur(int shadow) const;
    Q_INVOKABLE QColor borderColor(int border) const;
    Q_INVOKABLE double borderWidth(int border) const;

    Q_INVOKABLE QColor badgeFill(int badgeColor) const;
    Q_INVOKABLE QColor badgeCount(int badgeColor) const;

    // SnackType: message and progress colour, track and divider colour.
    Q_INVOKABLE QColor snackColor(int type) const;
    Q_INVOKABLE QColor snackTrack(int type) const;
};

} // namespace nivaro
