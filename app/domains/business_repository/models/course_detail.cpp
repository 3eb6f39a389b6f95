/*
 * Decodes the JSON of a course page and of an exam-group page into value structs, and lets
 * DecodeError escape at the first key that breaks its rule, so a caller gets a complete record or
 * none. Both page decoders read the student's access first, then walk the nested list and pass
 * each meeting or exam a ready access flag worked out from its id. The keys that both pages share
 * go through two templates. The order of the reads decides which key is reported when several are
 * bad.
 */
#include "course_detail.h"

namespace nivaro {

// Both keys are required, so a student without purchases must still be sent as false with an empty
// array. A null list fails the record instead of counting as empty.
StudentAccess StudentAccess::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "StudentAccess");
    StudentAccess out;
    out.isAccessToEntireCourse = r.requiredBool("IsAccessToEntireCourse");
    out.avalibleCourseMeetingIds = r.requiredIntList("AvalibleCourseMeetingIds");
    return out;
}

// With the flag false and ids 12 and 15 listed, meeting 15 is open and 13 is not. With the flag
// true the list is not searched, so it may be empty. The search is linear in the number of listed
// ids.
bool StudentAccess::hasAccess(int meetingId) const {
    return isAccessToEntireCourse || avalibleCourseMeetingIds.contains(meetingId);
}

// Access is passed in because it depends on the parent course, not on the meeting's own JSON.
// CourseDetail::fromMap works it out before calling here.
CourseMeeting CourseMeeting::fromMap(const QJsonObject& map, bool hasAccess) {
    const JsonReader r(map, "CourseMeeting");
    CourseMeeting out;
    out.hasAccess = hasAccess;
    out.id = r.requiredInt("Id");
    // Tested but not stored: a meeting without an integer CourseId still fails, and the whole
    // course fails with it.
    r.checkInt("CourseId");
    out.name = r.requiredText("Name");
    out.price = r.requiredInt64("Price");
    out.discountPrice = r.requiredInt64("DiscountPrice");
    // The discounted price decides, not the full one: price 500 with discountPrice 0 is free,
    // while price 500 with discountPrice 400 is not.
    out.isFree = out.discountPrice == 0;
    out.discountPercent = r.requiredReal("DiscountPercent");
    out.startDateTime = r.requiredText("StartDateTime");
    out.hasBooklet = r.requiredBool("HasBooklet");
    out.hasExam = r.requiredBool("HasExam");
    out.hasHomework = r.requiredBool("HasHomework");
    out.hasVideo = r.requiredBool("HasVideo");
    out.teacherFullName = r.requiredText("TeacherFullName");
    return out;
}

namespace {
// A meeting's (or exam's) id is needed before its own decode to derive its access.
int meetingId(const QJsonObject& meeting, const char* record) {
    // The record name is passed in so that a bad id is reported under CourseMeeting or SubExam.
    // The id is then read a second time by that record's own fromMap.
    return JsonReader(meeting, record).requiredInt("Id");
}

// The keys a course's and an exam group's detail share, read in the same order in both.
template <class Detail> void readPrice(const JsonReader& r, Detail& out) {
    out.price = r.requiredInt64("Price");
    out.discountPrice = r.requiredInt64("DiscountPrice");
    // Same rule as for a single meeting. It must follow the read of discountPrice, since the
    // field's default of 0 would make every item free.
    out.isFree = out.discountPrice == 0;
    out.discountPercent = r.requiredReal("DiscountPercent");
    out.teacherFullName = r.requiredText("TeacherFullName");
    r.checkInt("CourseCategoryType");
}

// CourseDetail and ExamDetail have no common base, so the template relies on both using the same
// field names. Renaming a field in one of them breaks the build here.
template <class Detail> void readAbout(const JsonReader& r, Detail& out) {
    out.isVIPGift = r.requiredBool("IsVIPGift");
    out.appDescription = r.optionalText("AppDescription");
    out.capacity = r.requiredInt("Capacity");
    r.checkInt("CountCourseStudents");
    out.courseDuration = r.requiredInt("CourseDuration");
    out.levelName = r.requiredText("LevelName");
    out.lessonName = r.requiredText("LessonName");
    out.audience = r.optionalText("Audience");
    out.teacherPicPath = r.optionalText("TeacherPicPath");
    out.startDate = r.optionalText("StartDate");
    out.endDate = r.optionalText("EndDate");
}
} // namespace

CourseDetail CourseDetail::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "CourseDetail");
    CourseDetail out;
    // Decoded first: each meeting's access is derived from it.
    out.studentAccessToCourse = r.requiredRecord<StudentAccess>("StudentAccessToCourse");
    out.id = r.requiredInt("Id");
    out.courseMeetingCount = r.optionalText("CourseMeetingCount");
    out.name = r.requiredText("Name");
    out.bannerPicPath = r.requiredText("BannerPicPath");
    out.courseTypeName = r.requiredText("CourseTypeName");
    readPrice(r, out);
    const StudentAccess& access = out.studentAccessToCourse;
    // The lambda holds a reference to the access record inside out, which is fine because
    // requiredList calls it before returning. One bad meeting throws out of the whole course.
    out.courseMeetings = r.requiredList<CourseMeeting>("CourseMeetings", [&access](const QJsonObject& m) {
        return CourseMeeting::fromMap(m, access.hasAccess(meetingId(m, "CourseMeeting")));
    });
    out.similarCoures = r.requiredList<Course>("SimilarCoures");
    readAbout(r, out);
    return out;
}

// Follows the pattern of CourseMeeting::fromMap, with the access flag supplied by
// ExamDetail::fromMap.
SubExam SubExam::fromMap(const QJsonObject& map, bool hasAccess) {
    const JsonReader r(map, "SubExam");
    SubExam out;
    out.hasAccess = hasAccess;
    out.id = r.requiredInt("Id");
    r.checkInt("CourseId");
    out.name = r.requiredText("Name");
    out.price = r.requiredInt64("Price");
    out.discountPrice = r.requiredInt64("DiscountPrice");
    out.isFree = out.discountPrice == 0;
    out.discountPercent = r.requiredReal("DiscountPercent");
    out.startDateTime = r.requiredText("StartDateTime");
    out.endDateTime = r.requiredText("EndDateTime");
    out.ressAccessTime = r.optionalText("RessAccessTime");
    r.checkText("TeacherFullName");
    out.courseDuration = r.requiredInt("CourseDuration");
    out.numberQuestions = r.requiredText("NumberQuestions");
    out.onlineExamId = r.requiredInt("OnlineExamId");
    out.questionsPdf = r.optionalText("QuestionsPdf");
    out.questionsPdf_2 = r.optionalText("QuestionsPdf_2");
    out.analysisVideoLink = r.optionalText("AnalysisVideoLink");
    out.pdfQuestionAnswer = r.optionalText("PDFQuestionAnswer");
    out.hasNegativePoint = r.requiredBool("HasNegativePoint");
    r.checkBool("IsShowQuestionAnswer");
    out.canUserAccessRes = r.requiredBool("CanUserAccessRes");
    out.canUserJoinExam = r.requiredBool("CanUserJoinExam");
    // A missing or null title becomes an empty string, unlike the PDF keys above, which keep
    // absence apart from empty text. A title of another type still fails.
    out.questionsPdfTitle = r.textOr("QuestionsPdfTitle", QString());
    out.questionsPdfTitle_2 = r.textOr("QuestionsPdfTitle_2", QString());
    out.isEnableSpecializedGeneralQuestions = r.requiredBool("IsEnableSpecializedGeneralQuestions");
    return out;
}

ExamDetail ExamDetail::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "ExamDetail");
    ExamDetail out;
    // Has to come before the exam list, whose lambda asks this record about each exam id.
    out.studentAccessToCourse = r.requiredRecord<StudentAccess>("StudentAccessToCourse");
    out.id = r.requiredInt("Id");
    out.name = r.requiredText("Name");
    out.bannerPicPath = r.requiredText("BannerPicPath");
    r.checkText("CourseTypeName");
    const int typeId = r.requiredInt("CourseTypeId");
    // The JSON numbers start at 1 but the enumerators at 0, so a plain cast would turn 1 into
    // Regular. Any other number ends in fail, which does not return, so the default Online cannot
    // stand in for an unknown type.
    if (typeId == 1)
        out.examType = ExamType::Online;
    else if (typeId == 2)
        out.examType = ExamType::Regular;
    else
        r.fail("CourseTypeId", QStringLiteral("is not 1 or 2"));
    readPrice(r, out);
    const StudentAccess& access = out.studentAccessToCourse;
    out.courseMeetings = r.requiredList<SubExam>("CourseMeetings", [&access](const QJsonObject& m) {
        return SubExam::fromMap(m, access.hasAccess(meetingId(m, "SubExam")));
    });
    out.similarCoures = r.requiredList<ExamGroup>("SimilarCoures");
    readAbout(r, out);
    return out;
}

} // namespace nivaro
