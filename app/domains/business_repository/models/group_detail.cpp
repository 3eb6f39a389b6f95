/*
 * Decodes the booklet-group, question-group and video pages, and the pages that show one dashboard
 * section in full. Each decoder wraps its JSON object in a JsonReader and copies the keys it
 * needs, while nested lists are decoded by the item types' own fromMap. A failure anywhere throws,
 * so no half-filled page is returned. The section pages differ just in item type and record name,
 * so they share one template.
 */
#include "group_detail.h"

namespace nivaro {

BookletGroupDetail BookletGroupDetail::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "BookletGroupDetail");
    BookletGroupDetail out;
    // This key and the next are tested but not kept. They still count: without a valid id or logo
    // path the page fails.
    r.checkInt("BookletGroupId");
    r.checkText("LogoPicPath");
    out.bannerPicPath = r.requiredText("BannerPicPath");
    out.title = r.requiredText("Title");
    out.levelName = r.requiredText("LevelName");
    out.booklets = r.requiredList<Booklet>("Booklets");
    // Required, but an empty array is fine when there is nothing similar to show.
    out.similarBookletGroups = r.requiredList<BookletGroup>("SimilarBookletGroups");
    return out;
}

QuestionGroupDetail QuestionGroupDetail::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "QuestionGroupDetail");
    QuestionGroupDetail out;
    // Same pattern as the booklet group, with the id and logo path validated and then dropped.
    r.checkInt("SampleQuestionGroupId");
    r.checkText("LogoPicPath");
    out.bannerPicPath = r.requiredText("BannerPicPath");
    out.title = r.requiredText("Title");
    out.levelName = r.requiredText("LevelName");
    out.sampleQuestions = r.requiredList<Question>("SampleQuestions");
    out.similarSampleQuestionGroups = r.requiredList<QuestionGroup>("SimilarSampleQuestionGroups");
    return out;
}

VideoDetail VideoDetail::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "VideoDetail");
    // Needs to be a named local: JsonReader keeps a reference to the object, so passing the
    // temporary straight to the reader below would leave it dangling.
    const QJsonObject inner = r.requiredObject("TrainingVideoDetail");
    // The third argument puts the path in front of the key, so a bad title is reported as
    // "TrainingVideoDetail.Title".
    const JsonReader v(inner, "VideoDetail", "TrainingVideoDetail");
    VideoDetail out;
    out.trainingVideoId = v.requiredInt("TrainingVideoId");
    out.title = v.requiredText("Title");
    // The lenient one among the dropped keys: a missing or null poster passes, but a number fails.
    v.checkTextOrNull("PosterLink");
    out.videoLink = v.requiredText("VideoLink");
    v.checkBool("IsVIP");
    v.checkText("LevelName");
    out.isFavorite = v.requiredBool("IsFavorite");
    // Back to the outer reader, since the remaining keys lie beside the nested object.
    // "ApplicationModal" is decoded just to validate it: absent or null passes, and a value that
    // is not an object fails the page.
    out.similarTrainingVideos = r.requiredList<Video>("SimilarTrainingVideos");
    (void)r.optionalRecord<Modal>("ApplicationModal");
    return out;
}

namespace {
// Item must offer fromMap, and Detail must have data and title, which SectionDetail provides. The
// record name is passed in because it cannot be taken from the type, and it is what a DecodeError
// shows.
template <class Detail, class Item> Detail decodeSection(const QJsonObject& map, const char* record) {
    const JsonReader r(map, record);
    Detail out;
    out.data = r.requiredList<Item>("Data");
    out.title = r.requiredText("Title");
    return out;
}
} // namespace

CourseSectionDetail CourseSectionDetail::fromMap(const QJsonObject& map) {
    return decodeSection<CourseSectionDetail, Course>(map, "CourseSectionDetail");
}
ExamGroupSectionDetail ExamGroupSectionDetail::fromMap(const QJsonObject& map) {
    return decodeSection<ExamGroupSectionDetail, ExamGroup>(map, "ExamGroupSectionDetail");
}
BookletGroupSectionDetail BookletGroupSectionDetail::fromMap(const QJsonObject& map) {
    return decodeSection<BookletGroupSectionDetail, BookletGroup>(map, "BookletGroupSectionDetail");
}
QuestionGroupSectionDetail QuestionGroupSectionDetail::fromMap(const QJsonObject& map) {
    return decodeSection<QuestionGroupSectionDetail, QuestionGroup>(map, "QuestionGroupSectionDetail");
}
VideoSectionDetail VideoSectionDetail::fromMap(const QJsonObject& map) {
    return decodeSection<VideoSectionDetail, Video>(map, "VideoSectionDetail");
}

} // namespace nivaro
