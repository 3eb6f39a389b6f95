#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// QML reads enumerators only when they start with a capital letter, so the typographic names
// (h1, s14, regular, auto) appear here capitalised.
namespace TextType {
Q_NAMESPACE
QML_ELEMENT
enum Value {
    None = -1,
    H1,
    H2,
    H3,
    H4,
    H5,
    H6,
    BodyXl,
    BodyLg,
    BodyMd,
    BodySm,
    ButtonLg,
    ButtonMd,
    CaptionLg,
    CaptionMd,
    CaptionSm
};
Q_ENUM_NS(Value)
} // namespace TextType

namespace TextSize {
Q_NAMESPACE
QML_ELEMENT
enum Value { S8, S10, S12, S14, S16, S18, S20, S24, S30 };
Q_ENUM_NS(Value)
} // namespace TextSize

namespace TextWeight {
Q_NAMESPACE
QML_ELEMENT
enum Value { Light, Regular, Medium, Bold };
Q_ENUM_NS(Value)
} // namespace TextWeight

namespace TextFont {
Q_NAMESPACE
QML_ELEMENT
enum Value { Auto, IranSans, IranYekan, Outfit };
Q_ENUM_NS(Value)
} // namespace TextFont

struct ResolvedTextStyle {
    Q_GADGET
    QML_VALUE_TYPE(resolvedTextStyle)
    Q_PROPERTY(int pixelSize MEMBER pixelSize CONSTANT)
    Q_PROPERTY(int weight MEMBER weight CONSTANT)
    Q_PROPERTY(QString family MEMBER family CONSTANT)
public:
    int pixelSize = 14;
    int weight = 400; // CSS-style weight, also QFont::Weight's scale in Qt 6
    QString family;
    bool operator==(const ResolvedTextStyle&) const = default;
};

// The style rules of the ui kit's Text: a set type wins over size and weight; `Auto` takes the
// first font family of the active language.
class TextStyles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static TextStyles* create(QQmlEngine*, QJSEngine*);

    static int sizePixels(int size);
    static int weightValue(int weight);
    static QString family(int font, const QString& activeLanguageFirstFamily);
    static ResolvedTextStyle resolve(int type, int size, int weight, int font,
                                     const QString& activeLanguageFirstFamily);

    // The bindings pass the active family in, so a language switch re-evaluates them.
    Q_INVOKABLE nivaro::ResolvedTextStyle style(int type, int size, int weight, int font,
                                                const QString& activeLanguageFirstFamily) const {
        return resolve(type, size, weight, font, activeLanguageFirstFamily);
    }
    Q_INVOKABLE int pixels(int size) const { return sizePixels(size); }
};

} // namespace nivaro
