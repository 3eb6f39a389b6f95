/*
 * Decodes the catalog's list items from JSON objects into value structs. A fromMap wraps its
 * object in a JsonReader labelled with the record name, then copies the wanted keys into a fresh
 * struct and merely checks others. Booklets and sample questions share one template that takes the
 * id key and the id field as arguments. The decoders keep no state, so they can be called in any
 * order.
 */
#include "catalog_items.h"

#include "json_reader.h"

namespace nivaro {

Course Course::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Course");
    Course out;
    out.id = r.requiredInt("Id");
    out.name = r.requiredText("Name");
    out.logoPicPath = r.textOr("LogoPicPath", QString());
    r.checkTextOrNull("BannerPicPath");
    out.discountPercent = r.requiredReal("DiscountPercent");
    // The price itself is not kept, just whether it is zero: 0 gives true and 50000 gives false.
    // discountPercent plays no part, so a record with 100 percent and a non-zero price is not
    // free.
    out.isFree = r.requiredInt64("DiscountPrice") == 0;
    out.isVIPGift = r.requiredBool("IsVIPGift");
    return out;
}

ExamGroup ExamGroup::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "ExamGroup");
    ExamGroup out;
    out.id = r.requiredInt("Id");
    out.name = r.requiredText("Name");
    r.checkTextOrNull("LevelName");
    out.logoPicPath = r.textOr("LogoPicPath", QString());
    r.checkTextOrNull("BannerPicPath");
    out.discountPercent = r.requiredReal("DiscountPercent");
    out.isFree = r.requiredInt64("DiscountPrice") == 0;
    return out;
}

BookletGroup BookletGroup::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "BookletGroup");
    BookletGroup out;
    out.bookletGroupId = r.requiredInt("BookletGroupId");
    out.title = r.requiredText("Title");
    out.logoPicPath = r.textOr("LogoPicPath", QString());
    r.checkTextOrNull("BannerPicPath");
    return out;
}

QuestionGroup QuestionGroup::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "QuestionGroup");
    QuestionGroup out;
    out.sampleQuestionGroupId = r.requiredInt("SampleQuestionGroupId");
    out.title = r.requiredText("Title");
    r.checkTextOrNull("LevelName");
    out.logoPicPath = r.textOr("LogoPicPath", QString());
    r.checkTextOrNull("BannerPicPath");
    return out;
}

Video Video::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Video");
    Video out;
    out.trainingVideoId = r.requiredInt("TrainingVideoId");
    out.title = r.requiredText("Title");
    out.posterLink = r.textOr("PosterLink", QString());
    // Checked but not stored, so a listed video can't be played from this struct alone.
    r.checkText("VideoLink");
    out.isVIP = r.requiredBool("IsVIP");
    out.isFavorite = r.requiredBool("IsFavorite");
    out.applicationModal = r.optionalRecord<Modal>("ApplicationModal");
    return out;
}

QVariant Video::applicationModalValue() const {
    return optionalVariant(applicationModal);
}

namespace {
// Booklet and Question differ only in their id key.
template <class R> R decodeFile(const QJsonObject& map, const char* record, const char* idKey, int R::*id) {
    const JsonReader r(map, record);
    R out;
    out.*id = r.requiredInt(idKey);
    out.title = r.requiredText("Title");
    out.description = r.requiredText("Description");
    out.filePath = r.requiredText("FilePath");
    out.isFavorite = r.requiredBool("IsFavorite");
    // JSON keys are case-sensitive: this is "IsVip", while Video reads "IsVIP". Swapping the
    // spellings would look up a different key.
    out.isVip = r.requiredBool("IsVip");
    r.checkBool("IsDownloadable");
    // These checks run for questions as well as booklets, and the values are dropped in both
    // cases.
    r.checkInt("BookletGroupId");
    r.checkText("BookletGroupName");
    r.checkInt("LevelId");
    r.checkText("LevelName");
    out.applicationModal = r.template optionalRecord<Modal>("ApplicationModal");
    return out;
}
} // namespace

Booklet Booklet::fromMap(const QJsonObject& map) {
    return decodeFile<Booklet>(map, "Booklet", "BookletId", &Booklet::bookletId);
}

QVariant Booklet::applicationModalValue() const {
    return optionalVariant(applicationModal);
}

Question Question::fromMap(const QJsonObject& map) {
    // "SampleQuestionId" with the value 7 ends up in sampleQuestionId as 7; the remaining keys are
    // those of a booklet.
    return decodeFile<Question>(map, "Question", "SampleQuestionId", &Question::sampleQuestionId);
}

QVariant Question::applicationModalValue() const {
    return optionalVariant(applicationModal);
}

} // namespace nivaro
