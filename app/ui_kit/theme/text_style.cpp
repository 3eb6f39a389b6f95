/*
 * Turns the numeric type, size, weight and font chosen in QML into pixels, a weight and a family
 * name. The tables are indexed directly by the enum values, so their order must match the
 * enumerators. resolve() takes size and weight together from the type table or singly from the
 * other two, and picks the family separately in either case.
 */
#include "ui_kit/theme/text_style.h"

#include <QJSEngine>
#include <array>

namespace nivaro {

namespace {
struct TypeRow {
    int size;
    int weight;
};
// Indexed by TextType: BodyXl is 6 and gives 20 pixels at weight 400. A row left out would be
// zero-filled without a compile error.
constexpr std::array<TypeRow, 15> typeTable{{
    {32, 700},
    {24, 700},
    {20, 700},
    {18, 700},
    {16, 700},
    {14, 700}, // h1..h6
    {20, 400},
    {18, 400},
    {16, 400},
    {14, 400}, // bodyXl..bodySm
    {16, 500},
    {14, 500}, // buttonLg, buttonMd
    {14, 400},
    {12, 400},
    {10, 400}, // captionLg..captionSm
}};
constexpr std::array<int, 9> sizeTable{8, 10, 12, 14, 16, 18, 20, 24, 30};
constexpr std::array<int, 4> weightTable{200, 400, 500, 700};
} // namespace

TextStyles* TextStyles::create(QQmlEngine*, QJSEngine*) {
    return new TextStyles();
}

int TextStyles::sizePixels(int size) {
    // TextSize::S14 is index 3, which holds 14; any number outside the table gets that size too.
    if (size < 0 || size >= int(sizeTable.size()))
        return sizeTable[TextSize::S14];
    return sizeTable[size];
}

int TextStyles::weightValue(int weight) {
    if (weight < 0 || weight >= int(weightTable.size()))
        return weightTable[TextWeight::Regular];
    return weightTable[weight];
}

QString TextStyles::family(int font, const QString& activeLanguageFirstFamily) {
    switch (font) {
    case TextFont::IranSans:
        return QStringLiteral("IranSans");
    case TextFont::IranYekan:
        return QStringLiteral("IranYekan");
    case TextFont::Outfit:
        return QStringLiteral("Outfit");
    // Auto and unknown numbers both end here.
    default:
        return activeLanguageFirstFamily;
    }
}

ResolvedTextStyle TextStyles::resolve(int type, int size, int weight, int font,
                                      const QString& activeLanguageFirstFamily) {
    ResolvedTextStyle s;
    // TextType::None is -1 and so falls through to size and weight. With type 0 the result is 32
    // pixels at 700, whatever size and weight say.
    if (type >= 0 && type < int(typeTable.size())) {
        s.pixelSize = typeTable[type].size;
        s.weight = typeTable[type].weight;
    } else {
        s.pixelSize = sizePixels(size);
        s.weight = weightValue(weight);
    }
    s.family = family(font, activeLanguageFirstFamily);
    return s;
}

} // namespace nivaro
