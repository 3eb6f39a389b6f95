/*
 * Turns JSON objects into the small reference records and the notice record. Each fromMap wraps
 * its map in a JsonReader labelled with the record's name and fills the fields in turn; parseValue
 * serves the four records whose number arrives as text.
 */
#include "reference_records.h"

#include "json_reader.h"

namespace nivaro {

namespace {
// "Value" is decimal text; `fallback` empty means a non-number fails the decode.
int parseValue(const JsonReader& reader, std::optional<int> fallback) {
    const QString text = reader.requiredText("Value");
    bool ok = false;
    // Base 10 is fixed, so "010" gives 10, not octal 8. Empty text or a number beyond int's range
    // clears ok just as letters do.
    const int value = text.toInt(&ok, 10);
    if (ok)
        return value;
    // The dereference below needs a value, so control must not come back from fail().
    if (!fallback)
        reader.fail("Value", QStringLiteral("is not a decimal integer"));
    return *fallback;
}
} // namespace

EducationalLevel EducationalLevel::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "EducationalLevel");
    EducationalLevel out;
    out.value = parseValue(r, -1);
    out.text = r.requiredText("Text");
    return out;
}

Lesson Lesson::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Lesson");
    Lesson out;
    // With no fallback, text such as "abc" ends the decode here instead of becoming -1.
    out.value = parseValue(r, std::nullopt);
    out.text = r.requiredText("Text");
    return out;
}

Province Province::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Province");
    Province out;
    out.value = parseValue(r, -1);
    out.text = r.requiredText("Text");
    return out;
}

City City::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "City");
    City out;
    out.value = parseValue(r, -1);
    out.text = r.requiredText("Text");
    return out;
}

Modal Modal::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Modal");
    Modal out;
    out.id = r.requiredInt("Id");
    out.title = r.requiredText("Title");
    out.picPath = r.requiredText("PicPath");
    out.link = r.optionalText("Link");
    out.buttonTitle = r.textOr("ButtonTitle", QStringLiteral("مشاهده"));
    return out;
}

QVariant Modal::linkValue() const {
    return optionalVariant(link);
}

} // namespace nivaro
