/*
 * Decodes the exam service's JSON into value records, with Exam nesting the user, exam data and
 * questions, and ExamTiming standing apart. Exam::fromMap also derives the lesson list from the
 * questions and, when the exam asks for it, shuffles the questions inside their lessons. The
 * methods that change something return an altered copy and leave the object they are called on as
 * it was.
 */
#include "exam_records.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace nivaro {
namespace exam {

ExamData ExamData::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "ExamData");
    ExamData out;
    out.name = r.requiredText("Name");
    out.startDateTime = r.requiredText("StartDateTime");
    // Any type is accepted; only a number equal to 1 (not `true`) means shuffle.
    const QJsonValue random = r.raw("IsRandomQuestion");
    out.isRandomQuestion = random.isDouble() && random.toDouble() == 1.0;
    out.titleStartOnlineExam = r.textOr("TitleStartOnlineExam", QString());
    out.descriptionStartOnlineExam = r.textOr("DescriptionStartOnlineExam", QString());
    out.isPossibilityGoBack = r.boolOr("IsPossibilityGoBack", true);
    // Nothing from here on is stored; these calls only hand the keys to the reader for checking.
    r.checkInt("OnlineExamId");
    r.checkInt("OnlineExamThemeId");
    r.checkInt("Duration");
    r.checkText("LogoOnlineExam");
    r.checkBool("IsFinalized");
    r.checkBool("IsExpired");
    return out;
}

ExamUser ExamUser::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "ExamUser");
    ExamUser out;
    out.personalPicPath = r.optionalText("PersonalPicPath");
    out.firstName = r.requiredText("FirstName");
    out.lastName = r.requiredText("LastName");
    r.checkText("UserName");
    r.checkText("Token");
    return out;
}

QuestionOptions QuestionOptions::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "QuestionOptions");
    QuestionOptions out;
    out.option1 = r.requiredText("Option1_WithoutTag");
    out.option2 = r.requiredText("Option2_WithoutTag");
    out.option3 = r.requiredText("Option3_WithoutTag");
    out.option4 = r.requiredText("Option4_WithoutTag");
    r.checkInt("Id");
    r.checkBool("IsTextOption1");
    r.checkBool("IsTextOption2");
    r.checkBool("IsTextOption3");
    r.checkBool("IsTextOption4");
    return out;
}

ExamQuestionAnswer ExamQuestionAnswer::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "ExamQuestionAnswer");
    ExamQuestionAnswer out;
    out.selectedOption = r.requiredInt("SelectedOption");
    r.checkInt("OnlineExamId");
    r.checkInt("OnlineExamQuestionId");
    return out;
}

ExamQuestion ExamQuestion::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "ExamQuestion");
    ExamQuestion out;
    out.id = r.requiredInt("Id");
    out.questionContext = r.requiredText("QuestionContext_WithoutTag");
    out.lessonId = r.requiredInt("LessonId");
    out.lessonName = r.requiredText("LessonName");
    out.options = r.requiredRecord<QuestionOptions>("MultipleChoiceQuestionOptions");
    // A question without an answer record keeps `answer` empty.
    out.answer = r.optionalRecord<ExamQuestionAnswer>("MultipeChoiceAnswer");
    r.checkInt("OnlineExamId");
    return out;
}

// Passing nullopt clears the answer in the copy.
ExamQuestion ExamQuestion::withAnswer(std::optional<ExamQuestionAnswer> newAnswer) const {
    ExamQuestion copy = *this;
    copy.answer = newAnswer;
    return copy;
}

// A caller that passes its own seeded generator gets a repeatable order; null falls back to the
// global one.
Exam Exam::fromMap(const QJsonObject& map, QRandomGenerator* random) {
    const JsonReader r(map, "Exam");
    Exam out;
    out.studentOnlineExam = r.requiredRecord<ExamData>("StudentOnlineExam");
    out.questions = r.requiredList<ExamQuestion>("StudentOnlineExamQuestions");

    for (const ExamQuestion& q : std::as_const(out.questions)) {
        // The third field is false for every candidate, so id and name are all that can differ.
        // Questions from lessons A, B, A give the list A, B, in order of first appearance, and
        // this runs before the shuffle so that chance does not reorder the lessons.
        const ExamLesson lesson{q.lessonId, q.lessonName, false};
        if (!out.lessons.contains(lesson))
            out.lessons.append(lesson);
    }

    if (out.studentOnlineExam.isRandomQuestion && out.questions.size() > 1) {
        QRandomGenerator* rng = random ? random : QRandomGenerator::global();
        QList<ExamQuestion> shuffled = out.questions;
        // bounded() excludes its upper limit, so the + 1 lets an item stay where it is: for i = 3
        // the draw is 0 to 3. Without it the orders would not be equally likely.
        for (qsizetype i = shuffled.size() - 1; i > 0; --i) // Fisher–Yates
            shuffled.swapItemsAt(i, static_cast<qsizetype>(rng->bounded(static_cast<quint64>(i) + 1)));
        // Gathers the shuffled questions lesson by lesson, keeping their shuffled order within
        // each. With lessons A, B and a shuffle of B2, A1, B1, A3 the result is A1, A3, B2, B1.
        QList<ExamQuestion> grouped;
        grouped.reserve(shuffled.size());
        for (const ExamLesson& lesson : std::as_const(out.lessons))
            for (const ExamQuestion& q : std::as_const(shuffled))
                if (q.lessonId == lesson.id && q.lessonName == lesson.name)
                    grouped.append(q);
        out.questions = grouped;
    }

    out.onlineExamId = r.requiredInt("OnlineExamId");
    out.loginedUsers = r.requiredRecord<ExamUser>("LoginedUsers");
    out.pdfQuestionPath = r.requiredText("PdfQuestionPath");
    return out;
}

Exam Exam::copyWith(QList<ExamLesson> newLessons) const {
    Exam copy = *this;
    copy.lessons = std::move(newLessons);
    return copy;
}

// An unknown id gives an unchanged copy; if several questions share the id, all of them take the
// answer.
Exam Exam::withQuestionAnswer(int questionId, std::optional<ExamQuestionAnswer> answer) const {
    Exam copy = *this;
    // Iterating the non-const list detaches it from the data it shares with this object, so the
    // original answers stay untouched.
    for (ExamQuestion& q : copy.questions)
        if (q.id == questionId)
            q.answer = answer;
    return copy;
}

namespace {
// Halves away from zero; a value outside the integer range fails rather than being cast.
int roundSeconds(const JsonReader& r, const char* key, double seconds) {
    const double rounded = std::round(seconds);
    // The range test is negated so that NaN, for which both comparisons are false, fails too.
    // Otherwise 89.5 becomes 90 and -2.5 becomes -3.
    if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
        r.fail(key, QStringLiteral("is out of range"));
    return static_cast<int>(rounded);
}

std::optional<int> optionalSeconds(const JsonReader& r, const char* key) {
    const auto seconds = r.optionalReal(key);
    // An absent time stays empty, distinct from 0 seconds left.
    if (!seconds)
        return std::nullopt;
    return roundSeconds(r, key, *seconds);
}

// Absent or null is the first value; 1 and 2 pick the others; anything else fails.
template <class E> E modeNumber(const JsonReader& r, const char* key, E absent, E one, E two) {
    const auto number = r.optionalInt(key);
    if (!number)
        return absent;
    if (*number == 1)
        return one;
    if (*number == 2)
        return two;
    // No return follows, so control must not come back from fail(); 0 and 3 both end here.
    r.fail(key, QStringLiteral("is not 1 or 2"));
}
} // namespace

ExamTiming ExamTiming::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "ExamTiming");
    ExamTiming out;
    out.examMode = modeNumber(r, "FirstPriorityQuestionMode", ExamMode::Regular, ExamMode::SpecialFirst,
                              ExamMode::GeneralFirst);
    out.questionMode =
        modeNumber(r, "QuestionMode", QuestionMode::Regular, QuestionMode::Special, QuestionMode::General);
    out.specializedRemainingTime = optionalSeconds(r, "SpecializedQuestionRemainingTime");
    out.generalRemainingTime = optionalSeconds(r, "GeneralQuestionRemainingTime");
    // Unlike the two booklet times, the total must be present.
    out.totalRemainingTime = roundSeconds(r, "TotalRemainingTime", r.requiredReal("TotalRemainingTime"));
    return out;
}

// Sets the booklet times to 0 even where they were absent. The modes are kept, so isFinalBooklet()
// answers the same for the copy.
ExamTiming ExamTiming::finalize() const {
    ExamTiming copy = *this;
    copy.specializedRemainingTime = 0;
    copy.generalRemainingTime = 0;
    copy.totalRemainingTime = 0;
    return copy;
}

// A regular exam has no second booklet to wait for. With SpecialFirst, the answer is false while
// questionMode is Special and true once it is General; GeneralFirst mirrors this.
bool ExamTiming::isFinalBooklet() const {
    return examMode == ExamMode::Regular ||
           (examMode == ExamMode::SpecialFirst && questionMode == QuestionMode::General) ||
           (examMode == ExamMode::GeneralFirst && questionMode == QuestionMode::Special);
}

} // namespace exam
} // namespace nivaro
