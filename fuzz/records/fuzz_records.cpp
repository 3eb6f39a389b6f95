// Feeds arbitrary bytes through envelope-like JSON parsing and every record decoder. The only
// acceptable failure is DecodeError; anything else (another exception, a crash, a sanitizer
// report, a leak) is a finding.
#include "data_providers/business_ws/business_response.h"
#include "domains/business_repository/models/activity_records.h"
#include "domains/business_repository/models/catalog_items.h"
#include "domains/business_repository/models/contents.h"
#include "domains/business_repository/models/course_detail.h"
#include "domains/business_repository/models/group_detail.h"
#include "domains/business_repository/models/json_reader.h"
#include "domains/business_repository/models/reference_records.h"
#include "domains/exam_repository/models/exam_records.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QRandomGenerator>

#include <cstddef>
#include <cstdint>

using namespace nivaro;

namespace {

// Catches DecodeError for one decoder at a time, so a refusal by one record type does not keep the
// next from seeing the value. Any other exception passes through here and through the entry point,
// and ends the run as a finding.
template <class F> void attempt(F&& decode) {
    try {
        decode();
    } catch (const DecodeError&) {
    }
}

// The shape of the value picks the path: an object goes to the record's fromMap, an array to
// listFromArray. A string, number, null or missing value matches neither and is passed over
// without an error.
template <class R> void objectAndList(const QJsonValue& value) {
    if (value.isObject())
        attempt([&] { (void)R::fromMap(value.toObject()); });
    if (value.isArray())
        attempt([&] { (void)listFromArray<R>(value.toArray(), "list"); });
}

// Each decoder gets the same value whether or not its fields fit. Coverage comes from this list
// alone, so a new record type needs its own line here.
void everyDecoder(const QJsonValue& value) {
    objectAndList<EducationalLevel>(value);
    objectAndList<Lesson>(value);
    objectAndList<Province>(value);
    objectAndList<City>(value);
    objectAndList<Modal>(value);
    objectAndList<Course>(value);
    objectAndList<ExamGroup>(value);
    objectAndList<BookletGroup>(value);
    objectAndList<QuestionGroup>(value);
    objectAndList<Video>(value);
    objectAndList<Booklet>(value);
    objectAndList<Question>(value);
    objectAndList<StudentAccess>(value);
    objectAndList<CourseDetail>(value);
    objectAndList<BookletGroupDetail>(value);
    objectAndList<QuestionGroupDetail>(value);
    objectAndList<VideoDetail>(value);
    objectAndList<CourseSectionDetail>(value);
    objectAndList<ExamGroupSectionDetail>(value);
    objectAndList<BookletGroupSectionDetail>(value);
    objectAndList<QuestionGroupSectionDetail>(value);
    objectAndList<VideoSectionDetail>(value);
    objectAndList<Banner>(value);
    objectAndList<Slider>(value);
    objectAndList<TopStudent>(value);
    objectAndList<OnlineClass>(value);
    objectAndList<OnlineClassLink>(value);
    objectAndList<DashboardSection>(value);
    objectAndList<Contents>(value);
    objectAndList<AcademyCount>(value);
    objectAndList<SearchItem>(value);
    objectAndList<Search>(value);
    objectAndList<MeetingVideo>(value);
    objectAndList<MeetingBooklet>(value);
    objectAndList<MeetingHomework>(value);
    objectAndList<MeetingQuiz>(value);
    objectAndList<CourseMeetingVideo>(value);
    objectAndList<CourseMeetingBooklet>(value);
    objectAndList<CourseMeetingHomework>(value);
    objectAndList<CourseMeetingQuiz>(value);
    // A different type from exam::ExamQuestion further down; the qualifier keeps the two apart,
    // and both are run.
    objectAndList<nivaro::ExamQuestion>(value);
    objectAndList<Homework>(value);
    objectAndList<ExamDetail>(value);
    objectAndList<PaymentDetail>(value);
    objectAndList<PurchaseInfo>(value);
    objectAndList<PaymentInfo>(value);
    objectAndList<Transaction>(value);
    objectAndList<OnlineTransaction>(value);
    objectAndList<ScoresTransaction>(value);
    objectAndList<exam::ExamData>(value);
    objectAndList<exam::ExamUser>(value);
    objectAndList<exam::QuestionOptions>(value);
    objectAndList<exam::ExamQuestionAnswer>(value);
    objectAndList<exam::ExamQuestion>(value);
    objectAndList<exam::Exam>(value);
    objectAndList<exam::ExamTiming>(value);
    // These decoders are called with a second argument, which objectAndList has no way to pass, so
    // they are run by hand and on objects only.
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        attempt([&] { (void)CourseMeeting::fromMap(o, true); });
        attempt([&] { (void)SubExam::fromMap(o, false); });
        // The shuffle path with a fixed generator, so a finding replays.
        attempt([&] {
            // Made anew for each call: a generator kept between inputs would make the shuffle
            // depend on what ran before.
            QRandomGenerator rng(7);
            (void)exam::Exam::fromMap(o, &rng);
        });
    }
}

// The answer envelope as the client decodes it ("IsSuccess", "Message", "Value"), then the
// records on "Value" and on a list answer's "Data".
void envelope(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    // Thrown as the decoders' own error type, so input that does not parse, empty input included,
    // ends quietly in the entry point's catch.
    if (error.error != QJsonParseError::NoError)
        throw DecodeError(QStringLiteral("BusinessResponse"), QString(), QStringLiteral("is not JSON"));
    const QJsonValue root = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    // Has to come before the envelope is read, since BusinessResponse::fromJson may throw and
    // leave this function.
    everyDecoder(root); // a record on its own
    const BusinessResponse response = BusinessResponse::fromJson(root);
    everyDecoder(response.value);
    // For {"Value":{"Data":[{}]}} the decoders see the root, then the object holding "Data", then
    // the array [{}], which takes the list path. Without "Data" the lookup gives an undefined
    // value and nothing is decoded.
    if (response.value.isObject())
        everyDecoder(response.value.toObject().value(QLatin1String("Data")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Wraps the fuzzer's buffer without copying it, so the bytes are valid only during this call
    // and have no terminating zero; nothing may keep them after the return.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // Reached by failures of the envelope itself, as those of single records are already absorbed
    // in attempt.
    try {
        envelope(bytes);
    } catch (const DecodeError&) {
    }
    return 0;
}
