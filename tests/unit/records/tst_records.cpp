// Decoding of every answer record: a table of edits applied to one valid fixture per kind, each
// either failing with the record and key it names or giving the listed field values.
#include "domains/business_repository/models/activity_records.h"
#include "domains/business_repository/models/catalog_items.h"
#include "domains/business_repository/models/contents.h"
#include "domains/business_repository/models/course_detail.h"
#include "domains/business_repository/models/group_detail.h"
#include "domains/business_repository/models/record_list_model.h"
#include "domains/business_repository/models/reference_records.h"
#include "domains/exam_repository/models/exam_records.h"
#include "fixtures.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QJsonDocument>
#include <QMetaProperty>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace nivaro;
using namespace nivaro::test;

// Value equality exists exactly where it is part of the record's meaning.
template <class T> constexpr bool comparable = requires(const T& a) {
    // The expression is only checked for compiling and is not run, so a type without operator==
    // gives false here instead of a build error.
    a == a;
};
// These types must keep their operator==: examLessonsAndShuffle and timingFinalizeAndFinalBooklet
// compare lessons and timings as whole values, and adding or dropping the operator on a type
// listed here or below stops the build.
static_assert(comparable<Modal> && comparable<Province> && comparable<City>);
static_assert(comparable<exam::ExamLesson> && comparable<exam::ExamTiming>);
static_assert(!comparable<Course> && !comparable<CourseDetail> && !comparable<EducationalLevel> &&
              !comparable<Video>);

namespace {

// Gives a fresh copy of the named fixture, so the edits of one row cannot reach the next. Every
// "$name" is expanded before the object is returned, which lets an edit path go on into a nested
// record. An unknown kind ends the program, because a typing error in a table must not look like a
// decoding result.
QJsonObject fixture(const QString& kind) {
    const QJsonValue v = fixtures().value(kind);
    if (!v.isObject())
        qFatal("no fixture %s", qPrintable(kind));
    return resolve(v).toObject();
}

// Turns the right side of an edit or a check into a JSON value. QJsonDocument parses only an array
// or object at the top level, so the text is put in brackets and element 0 is taken: 12 becomes
// [12] and then the number 12. Texts in the tables therefore need their own quotes.
QJsonValue parseValue(const QString& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(QStringLiteral("[%1]").arg(text).toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad value in table: %s", qPrintable(text));
    // Resolving here lets a table write "$Modal" or "$OnlineClass" and get the whole fixture as
    // the value.
    return resolve(doc.array().at(0));
}

// Sets (or with `remove` drops) the value at a dotted path; numeric parts index arrays.
QJsonValue edited(const QJsonValue& node, QStringList path, bool remove, const QJsonValue& value) {
    // The path is passed by value, so each level takes off its own first part and hands the rest
    // down. It must not be empty on entry.
    const QString head = path.takeFirst();
    bool isIndex = false;
    const int index = head.toInt(&isIndex);
    // An index is a step on the way and not a place to stop: the recursion takes another part, so
    // a key has to follow, as in CourseMeetings.0.Id. The element must already exist in the array.
    if (isIndex) {
        QJsonArray a = node.toArray();
        a[index] = edited(a.at(index), path, remove, value);
        return a;
    }
    // A node that is not an object becomes an empty one here, so setting a value below an absent
    // key creates the parent objects on the way.
    QJsonObject o = node.toObject();
    if (path.isEmpty()) {
        if (remove)
            o.remove(head);
        else
            o.insert(head, value);
    } else {
        // JSON values are copies, so the changed child has to be put back into its parent at every
        // level. Without this the edit would be lost when the recursion returns.
        o.insert(head, edited(o.value(head), path, remove, value));
    }
    return o;
}

// Runs the edits from left to right, each on the result of the one before. "-Link" drops a key and
// "Price=0" sets one. Only a leading minus means removal, so "Type=-1" is still an assignment. A
// value cannot contain a semicolon, because the split happens before any JSON is parsed.
QJsonObject applyEdits(QJsonObject object, const QString& edits) {
    for (const QString& edit : edits.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (edit.startsWith(QLatin1Char('-'))) {
            object = edited(object, edit.mid(1).split(QLatin1Char('.')), true, {}).toObject();
        } else {
            // The first equals sign ends the path, so the value may hold more of them.
            const qsizetype eq = edit.indexOf(QLatin1Char('='));
            object =
                edited(object, edit.left(eq).split(QLatin1Char('.')), false, parseValue(edit.mid(eq + 1)))
                    .toObject();
        }
    }
    return object;
}

// The variant keeps the record's own meta type, which is what readPath needs to find the
// properties by name.
template <class T> QVariant gadget(const T& value) {
    return QVariant::fromValue(value);
}

// Every decoder by record name. Records without a gadget answer with the facts the table checks.
QVariant decode(const QString& kind, const QJsonObject& o) {
    // Built on the first call and shared by all rows. The names must also be fixture names,
    // because decodeCases passes the same kind to fixture() and to this function. A DecodeError
    // from a fromMap call passes through to the caller, which judges it.
    static const QHash<QString, std::function<QVariant(const QJsonObject&)>> decoders{
        {"EducationalLevel", [](auto& m) { return gadget(EducationalLevel::fromMap(m)); }},
        {"Lesson", [](auto& m) { return gadget(Lesson::fromMap(m)); }},
        {"Province", [](auto& m) { return gadget(Province::fromMap(m)); }},
        {"City", [](auto& m) { return gadget(City::fromMap(m)); }},
        {"Modal", [](auto& m) { return gadget(Modal::fromMap(m)); }},
        {"Course", [](auto& m) { return gadget(Course::fromMap(m)); }},
        {"ExamGroup", [](auto& m) { return gadget(ExamGroup::fromMap(m)); }},
        {"BookletGroup", [](auto& m) { return gadget(BookletGroup::fromMap(m)); }},
        {"QuestionGroup", [](auto& m) { return gadget(QuestionGroup::fromMap(m)); }},
        {"Video", [](auto& m) { return gadget(Video::fromMap(m)); }},
        {"Booklet", [](auto& m) { return gadget(Booklet::fromMap(m)); }},
        {"Question", [](auto& m) { return gadget(Question::fromMap(m)); }},
        {"StudentAccess", [](auto& m) { return gadget(StudentAccess::fromMap(m)); }},
        {"CourseMeeting", [](auto& m) { return gadget(CourseMeeting::fromMap(m, false)); }},
        {"CourseDetail", [](auto& m) { return gadget(CourseDetail::fromMap(m)); }},
        {"BookletGroupDetail", [](auto& m) { return gadget(BookletGroupDetail::fromMap(m)); }},
        {"QuestionGroupDetail", [](auto& m) { return gadget(QuestionGroupDetail::fromMap(m)); }},
        {"VideoDetail", [](auto& m) { return gadget(VideoDetail::fromMap(m)); }},
        {"CourseSectionDetail",
         [](auto& m) {
             // List sizes stand in for the lists of records without a gadget, so a row can say
             // data=2. The elements themselves are covered by the rows of their own kind.
             const auto d = CourseSectionDetail::fromMap(m);
             return QVariant(QVariantMap{{"title", d.title}, {"data", d.data.size()}});
         }},
        {"VideoSectionDetail",
         [](auto& m) {
             return QVariant(QVariantMap{{"data", VideoSectionDetail::fromMap(m).data.size()}});
         }},
        {"Banner", [](auto& m) { return gadget(Banner::fromMap(m)); }},
        {"Slider", [](auto& m) { return gadget(Slider::fromMap(m)); }},
        {"TopStudent", [](auto& m) { return gadget(TopStudent::fromMap(m)); }},
        {"OnlineClass", [](auto& m) { return gadget(OnlineClass::fromMap(m)); }},
        {"OnlineClassLink",
         [](auto& m) {
             return QVariant(QVariantMap{{"link", OnlineClassLink::fromMap(m).link}});
         }},
        {"Contents",
         [](auto& m) {
             // The section kinds are joined in list order, so one check such as kinds="7,10,1"
             // proves both which sections were decoded and that their order was kept. A comma is
             // used because the semicolon already separates checks.
             const auto c = Contents::fromMap(m);
             QStringList kinds;
             for (const DashboardSection& s : c.sections)
                 kinds << QString::number(s.kind());
             return QVariant(QVariantMap{{"sections", c.sections.size()},
                                         {"kinds", kinds.join(QLatin1Char(','))},
                                         {"freeOnlineClass", c.freeOnlineClass.has_value()},
                                         {"applicationModal", c.applicationModal.has_value()}});
         }},
        {"AcademyCount", [](auto& m) { return gadget(AcademyCount::fromMap(m)); }},
        {"SearchItem", [](auto& m) { return gadget(SearchItem::fromMap(m)); }},
        {"Search",
         [](auto& m) {
             const auto s = Search::fromMap(m);
             return QVariant(QVariantMap{{"onlineExams", s.onlineExams.size()},
                                         {"courses", s.courses.size()},
                                         {"sampleQuestionGroups", s.sampleQuestionGroups.size()},
                                         {"bookletGroups", s.bookletGroups.size()},
                                         {"trainingVideos", s.trainingVideos.size()}});
         }},
        {"MeetingVideo", [](auto& m) { return gadget(MeetingVideo::fromMap(m)); }},
        {"MeetingBooklet", [](auto& m) { return gadget(MeetingBooklet::fromMap(m)); }},
        {"MeetingHomework", [](auto& m) { return gadget(MeetingHomework::fromMap(m)); }},
        {"MeetingQuiz", [](auto& m) { return gadget(MeetingQuiz::fromMap(m)); }},
        {"CourseMeetingVideo",
         [](auto& m) {
             const auto c = CourseMeetingVideo::fromMap(m);
             return QVariant(QVariantMap{{"courseName", c.courseName},
                                         {"courseMeetingName", c.courseMeetingName},
                                         {"items", c.items.size()}});
         }},
        {"CourseMeetingQuiz",
         [](auto& m) {
             return QVariant(QVariantMap{{"items", CourseMeetingQuiz::fromMap(m).items.size()}});
         }},
        {"ContentExamQuestion",
         [](auto& m) {
             // There are two ExamQuestion types, this one and the one in the exam namespace. The
             // full name picks this one, and the key ContentExamQuestion keeps its rows apart from
             // those of the other.
             const auto q = nivaro::ExamQuestion::fromMap(m);
             return QVariant(QVariantMap{{"pdfQuestionPath", optionalVariant(q.pdfQuestionPath)},
                                         {"uploaded", q.isUploaded()}});
         }},
        {"Homework", [](auto& m) { return gadget(Homework::fromMap(m)); }},
        {"SubExam", [](auto& m) { return gadget(SubExam::fromMap(m, false)); }},
        {"ExamDetail", [](auto& m) { return gadget(ExamDetail::fromMap(m)); }},
        {"PaymentDetail", [](auto& m) { return gadget(PaymentDetail::fromMap(m)); }},
        {"PaymentInfo", [](auto& m) { return gadget(PaymentInfo::fromMap(m)); }},
        {"Transaction",
         [](auto& m) {
             const auto t = Transaction::fromMap(m);
             return QVariant(QVariantMap{{"balance", t.balance},
                                         {"transactions", t.transactions.size()},
                                         {"scoresTransactions", t.scoresTransactions.size()}});
         }},
        {"ExamData", [](auto& m) { return gadget(exam::ExamData::fromMap(m)); }},
        {"ExamUser", [](auto& m) { return gadget(exam::ExamUser::fromMap(m)); }},
        {"QuestionOptions", [](auto& m) { return gadget(exam::QuestionOptions::fromMap(m)); }},
        {"ExamQuestionAnswer", [](auto& m) { return gadget(exam::ExamQuestionAnswer::fromMap(m)); }},
        {"ExamQuestion", [](auto& m) { return gadget(exam::ExamQuestion::fromMap(m)); }},
        {"Exam", [](auto& m) { return gadget(exam::Exam::fromMap(m)); }},
        {"ExamTiming", [](auto& m) { return gadget(exam::ExamTiming::fromMap(m)); }},
    };
    // A kind without a decoder ends the program, so it cannot pass for a DecodeError in a row that
    // expects a failure.
    const auto it = decoders.find(kind);
    if (it == decoders.end())
        qFatal("no decoder %s", qPrintable(kind));
    return (*it)(o);
}

// Reads a dotted property path through gadgets, maps and lists.
QVariant readPath(QVariant value, const QString& path) {
    // Each part replaces the current value by one of its members, so courseMeetings.0.hasAccess
    // goes from the gadget to a list, to element 0 and to its property.
    for (const QString& part : path.split(QLatin1Char('.'))) {
        // The map test serves the records that decode() answers with a QVariantMap. A key that is
        // absent gives an invalid variant, which asJson turns into null.
        if (value.metaType() == QMetaType::fromType<QVariantMap>()) {
            value = value.toMap().value(part);
        } else if (value.metaType() == QMetaType::fromType<QVariantList>()) {
            // The type must be exactly QVariantList. A property that returned a QList of some
            // record type would not match and would end in the last branch.
            value = value.toList().value(part.toInt());
        } else if (const QMetaObject* meta = value.metaType().metaObject()) {
            const int index = meta->indexOfProperty(part.toLatin1().constData());
            // The answer is a text instead of an abort, so the comparison fails and the message
            // shows which part of the path was wrong.
            if (index < 0)
                return QStringLiteral("<no property %1>").arg(part);
            // The property is read completely before the assignment replaces the value it is read
            // from. The meta object belongs to the type and not to the value, so it stays valid.
            value = meta->property(index).readOnGadget(value.constData());
        } else {
            // Reached when the path goes on below a plain value or below an absent optional
            // record, such as applicationModal.id when applicationModal is null.
            return QStringLiteral("<cannot read %1>").arg(part);
        }
    }
    return value;
}

// Brings a property to the form the tables are written in. An invalid variant, such as an optional
// without a value, becomes null, so a row can write link=null.
QJsonValue asJson(const QVariant& v) {
    if (!v.isValid())
        return QJsonValue::Null;
    // Enums are turned into their number first, because the generic conversion would not give one.
    // This lets a row say examType=1 or itemType=4.
    if (v.metaType().flags() & QMetaType::IsEnumeration)
        return v.toInt();
    return QJsonValue::fromVariant(v);
}

// Numbers are compared as doubles whatever way the JSON value holds them, so a discountPercent of
// 40.0 equals the 40 in a row. Other values need the same type as well, so the text "12" does not
// equal 12.
bool sameJson(const QJsonValue& a, const QJsonValue& b) {
    if (a.isDouble() && b.isDouble())
        return a.toDouble() == b.toDouble();
    return a == b;
}

} // namespace

// Qt Test runs each slot on its own; a slot with a partner ending in _data runs once for every row
// the partner adds. The slots share only the fixtures, which they read and do not change, so they
// can run singly or in another order once initTestCase has passed.
class TstRecords : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void decodeCases_data();
    void decodeCases();
    void dashboardDispatch_data();
    void dashboardDispatch();
    void unknownSectionFailsContents_data();
    void unknownSectionFailsContents();
    void badElementFailsPlainList();
    void examLessonsAndShuffle();
    void examCopies();
    void timingFinalizeAndFinalBooklet_data();
    void timingFinalizeAndFinalBooklet();
    void recordListModel();
};

// Qt Test runs this before the other slots and skips them when it fails. Without loaded fixtures
// the first call of fixture() would end the program.
void TstRecords::initTestCase() {
    QVERIFY(loadFixtures());
}

// Each kind starts with its fixture unchanged or with one small edit, then changes one key at a
// time, so that a failing row points to a single rule of the decoder.
void TstRecords::decodeCases_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("edits");
    // "!Record:Key" expects a failure naming them; otherwise "field=json" checks joined by ';'.
    QTest::addColumn<QString>("expect");
    // The kind and the edits make up the row name, so a failure can be found in the table by its
    // text. An empty edit string is shown as "as sent".
    const auto row = [](const char* kind, const char* edits, const char* expect) {
        QTest::addRow("%s %s", kind, *edits ? edits : "as sent") << kind << edits << expect;
    };
    // Reference lists: ids as decimal text.
    row("EducationalLevel", "", "value=12;text=\"دوازدهم\"");
    // The id arrives as text here. Text that is no number becomes -1, while a real JSON number, as
    // in the next row, has the wrong type and fails.
    row("EducationalLevel", "Value=\"abc\"", "value=-1");
    row("EducationalLevel", "Value=12", "!EducationalLevel:Value");
    row("EducationalLevel", "-Text", "!EducationalLevel:Text");
    row("Lesson", "", "value=3;text=\"فیزیک\"");
    // A lesson is stricter than a level, a province or a city: the same unreadable text is an
    // error here and does not become -1.
    row("Lesson", "Value=\"abc\"", "!Lesson:Value");
    row("Lesson", "Value=null", "!Lesson:Value");
    row("Province", "Value=\"x\"", "value=-1");
    row("City", "Value=\"\"", "value=-1");
    row("City", "Text=null", "!City:Text");
    // Modal: optional link, default caption.
    row("Modal", "", "id=4;buttonTitle=\"خرید\";link=\"https://site.test/vip\"");
    // The default caption covers an absent key and a null alike. A value of another type is still
    // an error, as the row with the number 1 shows.
    row("Modal", "-ButtonTitle", "buttonTitle=\"مشاهده\"");
    row("Modal", "ButtonTitle=null", "buttonTitle=\"مشاهده\"");
    row("Modal", "ButtonTitle=1", "!Modal:ButtonTitle");
    row("Modal", "-Link", "link=null");
    row("Modal", "Link=false", "!Modal:Link");
    row("Modal", "-PicPath", "!Modal:PicPath");
    // List items.
    row("Course", "",
        "id=7;name=\"Physics\";logoPicPath=\"https://cdn.test/l.png\";discountPercent=12.5;isVIPGift=true;"
        "isFree=false");
    // Picture paths may be absent or null and then read as empty text, but a number in their place
    // fails. The name has no such fallback, so leaving it out or sending null fails.
    row("Course", "-LogoPicPath", "logoPicPath=\"\"");
    row("Course", "LogoPicPath=null", "logoPicPath=\"\"");
    row("Course", "LogoPicPath=1", "!Course:LogoPicPath");
    row("Course", "-Name", "!Course:Name");
    row("Course", "Name=null", "!Course:Name");
    row("Course", "Name=[]", "!Course:Name");
    row("Course", "-BannerPicPath", "id=7");
    row("Course", "BannerPicPath={}", "!Course:BannerPicPath");
    // isFree follows the discounted price alone. A DiscountPrice of 0 gives true even with a
    // percentage of 40, while a Price of 0 in the next row leaves it false.
    row("Course", "DiscountPrice=0;DiscountPercent=40", "isFree=true;discountPercent=40");
    row("Course", "Price=0", "isFree=false");
    row("Course", "DiscountPrice=\"0\"", "!Course:DiscountPrice");
    // Whole-number fields do not round or cut: 0.5 and 7.5 fail, as does 1e20, which is outside
    // the range of an int. A number sent as text fails too. DiscountPercent is the field that may
    // have a fraction.
    row("Course", "DiscountPrice=0.5", "!Course:DiscountPrice");
    row("Course", "-DiscountPrice", "!Course:DiscountPrice");
    row("Course", "Id=7.5", "!Course:Id");
    row("Course", "Id=\"7\"", "!Course:Id");
    row("Course", "Id=1e20", "!Course:Id");
    row("Course", "DiscountPercent=\"12\"", "!Course:DiscountPercent");
    row("Course", "IsVIPGift=1", "!Course:IsVIPGift");
    // Keys the decoder does not know are ignored, so an answer with additional fields still
    // decodes.
    row("Course", "Unlisted=\"x\"", "id=7");
    row("ExamGroup", "",
        "id=9;name=\"Konkur\";isFree=false;discountPercent=0;logoPicPath=\"https://cdn.test/e.png\"");
    row("ExamGroup", "DiscountPrice=0", "isFree=true");
    row("ExamGroup", "LevelName=3", "!ExamGroup:LevelName");
    row("ExamGroup", "-LevelName", "id=9");
    row("BookletGroup", "", "bookletGroupId=2;title=\"Math\";logoPicPath=\"https://cdn.test/g.png\"");
    row("BookletGroup", "-Title", "!BookletGroup:Title");
    row("QuestionGroup", "-LogoPicPath", "sampleQuestionGroupId=5;title=\"Chem\";logoPicPath=\"\"");
    row("QuestionGroup", "LevelName=false", "!QuestionGroup:LevelName");
    row("Video", "", "trainingVideoId=11;title=\"Intro\";isVIP=true;isFavorite=false;applicationModal.id=4");
    row("Video", "-ApplicationModal", "applicationModal=null");
    // The failure names the record whose decoder found the problem. A text in place of the object
    // is reported by Video, while a bad Id inside the object is reported by Modal.
    row("Video", "ApplicationModal=\"x\"", "!Video:ApplicationModal");
    row("Video", "ApplicationModal.Id=null", "!Modal:Id");
    row("Video", "-VideoLink", "!Video:VideoLink");
    row("Video", "-PosterLink", "posterLink=\"\"");
    row("Booklet", "", "bookletId=21;title=\"Ch. 1\";isFavorite=true;isVip=false;applicationModal=null");
    row("Booklet", "-IsDownloadable", "!Booklet:IsDownloadable");
    row("Booklet", "LevelId=\"12\"", "!Booklet:LevelId");
    row("Question", "", "sampleQuestionId=31;isVip=true;applicationModal.buttonTitle=\"خرید\"");
    row("Question", "-BookletGroupName", "!Question:BookletGroupName");
    // Details and the access derivation.
    row("StudentAccess", "AvalibleCourseMeetingIds=[1,\"2\"]", "!StudentAccess:AvalibleCourseMeetingIds");
    row("StudentAccess", "AvalibleCourseMeetingIds=null", "!StudentAccess:AvalibleCourseMeetingIds");
    row("CourseMeeting", "", "id=101;isFree=true;price=20000;hasBooklet=true;hasExam=false");
    row("CourseMeeting", "-CourseId", "!CourseMeeting:CourseId");
    row("CourseDetail", "",
        "id=7;courseMeetings.0.hasAccess=true;courseMeetingCount=\"12\";audience=null;endDate=null;isFree="
        "false;"
        "price=171000;studentAccessToCourse.isAccessToEntireCourse=false;similarCoures.0.id=7;startDate="
        "\"1403/07/01\"");
    // Access is worked out from the student's record and not read from the meeting. Changing the
    // meeting's id to 102 takes the access away, because that id is not in the student's list. In
    // the next row access to the entire course gives it back, even with an empty id list.
    row("CourseDetail", "CourseMeetings.0.Id=102", "courseMeetings.0.hasAccess=false");
    row("CourseDetail",
        "CourseMeetings.0.Id=102;StudentAccessToCourse.IsAccessToEntireCourse=true;"
        "StudentAccessToCourse.AvalibleCourseMeetingIds=[]",
        "courseMeetings.0.hasAccess=true");
    row("CourseDetail", "DiscountPrice=0;Price=100", "isFree=true");
    row("CourseDetail", "CourseMeetings.0.Name=null", "!CourseMeeting:Name");
    row("CourseDetail", "SimilarCoures.0.Name=null", "!Course:Name");
    // An element that is no object is reported under the key of the list, by the detail record
    // itself. Compare badElementFailsPlainList, where the position is the key.
    row("CourseDetail", "SimilarCoures=[1]", "!CourseDetail:SimilarCoures");
    row("CourseDetail", "-CourseCategoryType", "!CourseDetail:CourseCategoryType");
    row("CourseDetail", "-StudentAccessToCourse", "!CourseDetail:StudentAccessToCourse");
    row("CourseDetail", "-CourseMeetingCount", "courseMeetingCount=null");
    row("CourseDetail", "CountCourseStudents=\"12\"", "!CourseDetail:CountCourseStudents");
    row("BookletGroupDetail", "",
        "title=\"Math\";levelName=\"12\";booklets.0.bookletId=21;similarBookletGroups.0.bookletGroupId=2");
    row("BookletGroupDetail", "-LogoPicPath", "!BookletGroupDetail:LogoPicPath");
    row("BookletGroupDetail", "Booklets.0.FilePath=null", "!Booklet:FilePath");
    row("QuestionGroupDetail", "",
        "sampleQuestions.0.sampleQuestionId=31;similarSampleQuestionGroups.0.sampleQuestionGroupId=5");
    row("QuestionGroupDetail", "-SimilarSampleQuestionGroups",
        "!QuestionGroupDetail:SimilarSampleQuestionGroups");
    row("VideoDetail", "",
        "trainingVideoId=11;isFavorite=true;videoLink=\"https://cdn.test/"
        "v.mp4\";similarTrainingVideos.0.trainingVideoId=11");
    // VideoDetail reads the nested object itself, so the failure keeps its own record name and
    // gives the key as a dotted path. A nested record with its own decoder would be named instead.
    row("VideoDetail", "TrainingVideoDetail.Title=null", "!VideoDetail:TrainingVideoDetail.Title");
    row("VideoDetail", "TrainingVideoDetail.LevelName=1", "!VideoDetail:TrainingVideoDetail.LevelName");
    row("VideoDetail", "TrainingVideoDetail.PosterLink=1", "!VideoDetail:TrainingVideoDetail.PosterLink");
    row("VideoDetail", "TrainingVideoDetail=[]", "!VideoDetail:TrainingVideoDetail");
    // An empty object counts as present, so it is decoded as a Modal and fails there. Only an
    // absent or null value would mean that there is no modal.
    row("VideoDetail", "ApplicationModal={}", "!Modal:Id");
    row("CourseSectionDetail", "", "title=\"Top courses\";data=2");
    row("CourseSectionDetail", "-Title", "!CourseSectionDetail:Title");
    row("CourseSectionDetail", "Data.1.Id=null", "!Course:Id");
    row("VideoSectionDetail", "Data={}", "!VideoSectionDetail:Data");
    // Dashboard pieces.
    row("Banner", "", "firstPicPath=\"https://cdn.test/1.png\";secondPicPath=null;secondLink=null");
    // The first link and picture fall back to empty text, whereas the second pair in the row above
    // reads as null. Callers have to test the two pairs differently.
    row("Banner", "-FirstLink;-FirstPicPath", "firstLink=\"\";firstPicPath=\"\"");
    row("Banner", "-Title", "!Banner:Title");
    row("Slider", "-PichPath;Link=null", "pichPath=\"\";link=\"\"");
    row("Slider", "Inx=\"0\"", "!Slider:Inx");
    row("TopStudent", "", "studentUserFullName=\"Sara\";personalPicPath=\"\"");
    row("OnlineClass", "-PicPath", "classId=55;participantsCount=120;picPath=null");
    row("OnlineClass", "-ClassName", "!OnlineClass:ClassName");
    row("OnlineClassLink", "Link=null", "!OnlineClassLink:Link");
    row("Contents", "", "sections=3;kinds=\"7,10,1\";freeOnlineClass=true;applicationModal=false");
    // The text "$Modal" is replaced by the fixture in parseValue, so the decoder gets a complete
    // object.
    row("Contents", "-FreeOnlineClass;ApplicationModal=\"$Modal\"",
        "freeOnlineClass=false;applicationModal=true");
    row("Contents", "Sections=null", "!Contents:Sections");
    row("Contents", "Sections.0.Items.0.Title=null", "!Banner:Title");
    // Type is required although the kind is chosen by TypeId; dashboardDispatch sends the same
    // Type for every kind.
    row("Contents", "Sections.1.Type=null", "!DashboardSection:Type");
    row("AcademyCount", "", "courseCount=2;quezCount=5;homeWorkCount=4;onlineClass=null");
    row("AcademyCount", "OnlineClass=\"$OnlineClass\"", "onlineClass.classId=55");
    row("AcademyCount", "-QuezCount", "!AcademyCount:QuezCount");
    row("SearchItem", "", "id=7;itemType=1;price=150000");
    // These three rows mark the limits of the item type: 4 is still accepted, while 5 and -1 fail
    // and are not mapped to a default.
    row("SearchItem", "Type=4", "itemType=4");
    row("SearchItem", "Type=5", "!SearchItem:Type");
    row("SearchItem", "Type=-1", "!SearchItem:Type");
    row("Search", "", "onlineExams=0;courses=1;trainingVideos=2");
    // Even an empty array fails here, because the lists of a search answer are wrapped in an
    // object. The key TrainingVideos.Data two rows below shows where the list sits.
    row("Search", "Courses=[]", "!Search:Courses");
    row("Search", "-BookletGroups", "!Search:BookletGroups");
    row("Search", "TrainingVideos.Data=null", "!Search:TrainingVideos.Data");
    // Activity records.
    row("MeetingVideo", "", "link=\"https://cdn.test/v.mp4\";bannerPicPath=\"https://cdn.test/p.png\"");
    row("MeetingVideo", "Description=1", "!MeetingVideo:Description");
    row("MeetingVideo", "-Title", "!MeetingVideo:Title");
    row("MeetingBooklet", "Id=null", "!MeetingBooklet:Id");
    row("MeetingHomework", "", "id=61;title=\"hw\"");
    row("MeetingHomework", "Grade=\"18\"", "!MeetingHomework:Grade");
    row("MeetingHomework", "-ExpiredDate", "!MeetingHomework:ExpiredDate");
    row("MeetingQuiz", "",
        "onlineExamId=900;duration=20;resAccessTime=null;analysisVideoLink=\"https://cdn.test/a.mp4\"");
    row("MeetingQuiz", "IsFinalized=null", "!MeetingQuiz:IsFinalized");
    row("CourseMeetingVideo", "", "courseName=\"Physics\";courseMeetingName=\"M1\";items=1");
    row("CourseMeetingVideo", "CourseMeetingVideos.0.Link=null", "!MeetingVideo:Link");
    row("CourseMeetingQuiz", "-StudentOnlineExams", "!CourseMeetingQuiz:StudentOnlineExams");
    row("ContentExamQuestion", "", "pdfQuestionPath=\"https://cdn.test/q.pdf\";uploaded=true");
    // Null and empty text both count as not uploaded, but the path itself stays null in the first
    // case.
    row("ContentExamQuestion", "PDFQuestionPath=null", "pdfQuestionPath=null;uploaded=false");
    row("ContentExamQuestion", "PDFQuestionPath=\"\"", "uploaded=false");
    row("Homework", "",
        "grade=18.5;filePath=null;filePathAnswered=\"https://cdn.test/a.pdf\";cousreMeetingName=\"M1\"");
    row("Homework", "-CousreMeetingName", "!Homework:CousreMeetingName");
    row("Homework", "-Id", "!Homework:Id");
    row("SubExam", "",
        "ressAccessTime=\"r\";questionsPdfTitle=\"General\";questionsPdfTitle_2=\"\";questionsPdf=null;"
        "isFree=false");
    // The two absent keys end differently: the title becomes empty text and the access time stays
    // null.
    row("SubExam", "-QuestionsPdfTitle;-RessAccessTime", "questionsPdfTitle=\"\";ressAccessTime=null");
    row("SubExam", "-TeacherFullName", "!SubExam:TeacherFullName");
    row("ExamDetail", "",
        "examType=1;isFree=true;courseMeetings.0.hasAccess=true;similarCoures.0.id=9;appDescription=null");
    // The id is shifted when it becomes an enum value: CourseTypeId 1 gives examType 0. The ids 0
    // and 3 in the next rows lie outside the range and fail.
    row("ExamDetail", "CourseTypeId=1", "examType=0");
    row("ExamDetail", "CourseTypeId=0", "!ExamDetail:CourseTypeId");
    row("ExamDetail", "CourseTypeId=3", "!ExamDetail:CourseTypeId");
    row("ExamDetail", "-CourseTypeName", "!ExamDetail:CourseTypeName");
    row("ExamDetail", "CourseMeetings.0.Id=104", "courseMeetings.0.hasAccess=false");
    // SimilarCoures holds exam groups in this record, whereas the same key in CourseDetail holds
    // courses. The record named in the failure proves which decoder ran.
    row("ExamDetail", "SimilarCoures.0.DiscountPrice=null", "!ExamGroup:DiscountPrice");
    row("PaymentDetail", "",
        "bankPaymentUrl=\"https://bank.test/pay/"
        "1\";paymentInfo.paymentAmount=140000;purchaseInfo.levelName=\"12\"");
    row("PaymentDetail", "-HashOrderId", "!PaymentDetail:HashOrderId");
    row("PaymentDetail", "PaymentInfo.DiscountPercent=null", "!PaymentInfo:DiscountPercent");
    row("Transaction", "", "balance=5000;transactions=1;scoresTransactions=2");
    // The outer Transactions is an object with a list of the same name inside, so an array fails.
    // The path in the next row therefore has the word twice, while ScoresTransactions is a plain
    // list.
    row("Transaction", "Transactions=[]", "!Transaction:Transactions");
    row("Transaction", "Transactions.Transactions.0.InvoiceNo=12", "!OnlineTransaction:InvoiceNo");
    row("Transaction", "ScoresTransactions.0.Description=null", "!ScoresTransaction:Description");
    // Online exam records.
    row("ExamData", "", "isRandomQuestion=false;isPossibilityGoBack=false;hasDescription=true;name=\"Exam\"");
    // Going back is allowed unless the answer says otherwise. When the key is present it must be a
    // real boolean, so the number 1 fails further down.
    row("ExamData", "-IsPossibilityGoBack", "isPossibilityGoBack=true");
    // Only the number 1 switches the random order on. The boolean true, the text "1" and an absent
    // key all give false without an error.
    row("ExamData", "IsRandomQuestion=1", "isRandomQuestion=true");
    row("ExamData", "IsRandomQuestion=true", "isRandomQuestion=false");
    row("ExamData", "IsRandomQuestion=\"1\"", "isRandomQuestion=false");
    row("ExamData", "-IsRandomQuestion", "isRandomQuestion=false");
    row("ExamData", "-DescriptionStartOnlineExam", "hasDescription=false;descriptionStartOnlineExam=\"\"");
    row("ExamData", "-LogoOnlineExam", "!ExamData:LogoOnlineExam");
    row("ExamData", "OnlineExamThemeId=\"1\"", "!ExamData:OnlineExamThemeId");
    row("ExamData", "IsPossibilityGoBack=1", "!ExamData:IsPossibilityGoBack");
    row("ExamUser", "", "personalPicPath=null;firstName=\"Sara\";lastName=\"K\"");
    row("ExamUser", "-Token", "!ExamUser:Token");
    row("QuestionOptions", "", "option1=\"a\";option3=\"#@#\";option4=\"\"");
    row("QuestionOptions", "-IsTextOption4", "!QuestionOptions:IsTextOption4");
    row("ExamQuestionAnswer", "-OnlineExamQuestionId", "!ExamQuestionAnswer:OnlineExamQuestionId");
    row("ExamQuestion", "",
        "id=1;answer.selectedOption=3;options.option1=\"a\";questionContext=\"2+2?\";lessonId=4");
    // An unanswered question may come with a null answer or without the key, and both give an
    // empty optional.
    row("ExamQuestion", "MultipeChoiceAnswer=null", "answer=null");
    row("ExamQuestion", "-MultipeChoiceAnswer", "answer=null");
    row("ExamQuestion", "-OnlineExamId", "!ExamQuestion:OnlineExamId");
    row("Exam", "",
        "onlineExamId=900;pdfQuestionPath=\"\";lessons.0.name=\"Math\";loginedUsers.lastName=\"K\"");
    row("Exam", "-PdfQuestionPath", "!Exam:PdfQuestionPath");
    row("Exam", "StudentOnlineExamQuestions.0.LessonId=null", "!ExamQuestion:LessonId");
    row("ExamTiming", "",
        "examMode=2;questionMode=1;specializedRemainingTime=120;generalRemainingTime=null;totalRemainingTime="
        "600");
    // Times may have a fraction and are rounded to the nearest whole number, with halves going
    // away from zero: 59.5 gives 60 and -2.5 gives -3. The sign is kept, so a negative time is not
    // raised to zero.
    row("ExamTiming", "TotalRemainingTime=59.5", "totalRemainingTime=60");
    row("ExamTiming", "TotalRemainingTime=-2.5", "totalRemainingTime=-3");
    row("ExamTiming", "SpecializedQuestionRemainingTime=10.5", "specializedRemainingTime=11");
    // An absent or null mode gives 0 and is no error, unlike the numbers outside the range that
    // follow.
    row("ExamTiming", "-FirstPriorityQuestionMode;QuestionMode=null", "examMode=0;questionMode=0");
    // The numbers in the answer are not the enum values: a sent 2 becomes 1 and a sent 1 becomes
    // 2. Whoever reorders the enums has to keep this mapping in step.
    row("ExamTiming", "FirstPriorityQuestionMode=2;QuestionMode=1", "examMode=1;questionMode=2");
    row("ExamTiming", "QuestionMode=3", "!ExamTiming:QuestionMode");
    row("ExamTiming", "FirstPriorityQuestionMode=0", "!ExamTiming:FirstPriorityQuestionMode");
    row("ExamTiming", "QuestionMode=\"1\"", "!ExamTiming:QuestionMode");
    row("ExamTiming", "-TotalRemainingTime", "!ExamTiming:TotalRemainingTime");
    // This number is too large for an int, so the decoder must refuse it instead of rounding and
    // cutting it.
    row("ExamTiming", "TotalRemainingTime=1e12", "!ExamTiming:TotalRemainingTime");
}

void TstRecords::decodeCases() {
    QFETCH(QString, kind);
    QFETCH(QString, edits);
    QFETCH(QString, expect);
    const QJsonObject input = applyEdits(fixture(kind), edits);

    // In this branch the decoded value does not matter. The row passes only if a DecodeError
    // arrives and names both the expected record and the expected key, so a failure for another
    // reason is not accepted.
    if (expect.startsWith(QLatin1Char('!'))) {
        // The colon separates the record from the key. A dotted key such as
        // TrainingVideoDetail.Title therefore stays in one piece.
        const QStringList named = expect.mid(1).split(QLatin1Char(':'));
        try {
            decode(kind, input);
        } catch (const DecodeError& e) {
            QCOMPARE(e.record(), named.at(0));
            QCOMPARE(e.key(), named.at(1));
            return;
        }
        QFAIL("decoded although a failure was expected");
    }

    // Declared outside the try block because the checks below need it. QFAIL leaves the function,
    // so they run only on a decoded record.
    QVariant record;
    try {
        record = decode(kind, input);
    } catch (const DecodeError& e) {
        QFAIL(qPrintable(QStringLiteral("unexpected failure: ") + e.text()));
    }
    // The checks of a row run in order and the first one that differs ends it. An empty
    // expectation would only prove that the record decodes.
    for (const QString& check : expect.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = check.indexOf(QLatin1Char('='));
        const QString path = check.left(eq);
        const QJsonValue actual = asJson(readPath(record, path));
        const QJsonValue wanted = parseValue(check.mid(eq + 1));
        // The value found is wrapped in an array for the message, since a JSON document cannot
        // hold a bare number or text.
        if (!sameJson(actual, wanted))
            QFAIL(qPrintable(
                QStringLiteral("%1: got %2, want %3")
                    .arg(path,
                         QString::fromUtf8(QJsonDocument(QJsonArray{actual}).toJson(QJsonDocument::Compact)),
                         check.mid(eq + 1))));
    }
}

// Ties each TypeId to the position of its type in the section variant. The ids skip 9 while the
// positions have no gap, so id 8 is at position 7 but id 10 is at position 8. Reordering the
// variant breaks these rows.
void TstRecords::dashboardDispatch_data() {
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("item"); // fixture of one item, empty for kinds without items
    QTest::addColumn<int>("kindIndex");
    QTest::newRow("course") << 1 << "Course" << 0;
    QTest::newRow("exam") << 2 << "ExamGroup" << 1;
    QTest::newRow("video") << 3 << "Video" << 2;
    QTest::newRow("question") << 4 << "QuestionGroup" << 3;
    QTest::newRow("booklet") << 5 << "BookletGroup" << 4;
    QTest::newRow("top student") << 6 << "TopStudent" << 5;
    QTest::newRow("banner") << 7 << "Banner" << 6;
    QTest::newRow("slider") << 8 << "Slider" << 7;
    QTest::newRow("grade") << 10 << "" << 8;
    QTest::newRow("app content") << 11 << "" << 9;
}

void TstRecords::dashboardDispatch() {
    QFETCH(int, typeId);
    QFETCH(QString, item);
    QFETCH(int, kindIndex);
    // The id differs from the type id, so a mix-up of the two would show: for type 1 the id is 41.
    // Type is the same for every row, which proves that TypeId alone chooses the kind. No title is
    // sent, so title() must be empty.
    QJsonObject section{{"Id", 40 + typeId}, {"Type", "x"}, {"TypeId", typeId}};
    if (!item.isEmpty())
        section.insert("Items", QJsonArray{fixture(item), fixture(item)});
    const DashboardSection decoded = DashboardSection::fromMap(section);
    QCOMPARE(int(decoded.section.index()), kindIndex);
    QCOMPARE(int(decoded.kind()), typeId);
    QCOMPARE(decoded.id(), 40 + typeId);
    QVERIFY(!decoded.title().has_value());
    QCOMPARE(decoded.itemsValue().size(), item.isEmpty() ? 0 : 2);
    // Two equal courses were put in, so position 1 must hold the fixture's id 7. The condition is
    // needed because as() is only expected to find a CourseSection for this type id.
    if (typeId == 1)
        QCOMPARE(decoded.as<CourseSection>()->items.at(1).id, 7);
    // Asking for a kind that the section does not hold gives a null pointer, so callers have to
    // test the result before they use it.
    QCOMPARE(decoded.as<GradeSection>() != nullptr, typeId == 10);

    if (!item.isEmpty()) { // a kind with items needs them
        // The section is otherwise the one that just decoded, so the failure can only come from
        // the absent items.
        section.remove("Items");
        QVERIFY_THROWS_EXCEPTION(DecodeError, DashboardSection::fromMap(section));
    }
}

// 9 is the gap inside the known range, and 0 and 12 lie just outside its two ends.
void TstRecords::unknownSectionFailsContents_data() {
    QTest::addColumn<int>("typeId");
    QTest::newRow("9") << 9;
    QTest::newRow("0") << 0;
    QTest::newRow("12") << 12;
}

void TstRecords::unknownSectionFailsContents() {
    QFETCH(int, typeId);
    // Only the third section is changed. One unknown type must fail the whole dashboard and not
    // merely drop that section.
    const QJsonObject contents =
        applyEdits(fixture("Contents"), QStringLiteral("Sections.2.TypeId=%1").arg(typeId));
    try {
        Contents::fromMap(contents);
        QFAIL("an unknown section type decoded");
    } catch (const DecodeError& e) {
        QCOMPARE(e.key(), QStringLiteral("TypeId"));
        // Only the end of the text is compared, so whatever the exception puts in front of the
        // message may change without breaking this test.
        QVERIFY2(e.text().endsWith(QStringLiteral("Unknown section type: %1").arg(typeId)),
                 qPrintable(e.text()));
    }
}

void TstRecords::badElementFailsPlainList() {
    // The unchanged list must decode first; otherwise the failures below could come from the
    // fixture and not from the added element.
    const QJsonArray good{fixture("Lesson"), fixture("Lesson")};
    QCOMPARE(listFromArray<Lesson>(good, "Lesson").size(), 2);

    QJsonArray badValue = good;
    badValue.append(QJsonObject{{"Value", "abc"}, {"Text", "x"}});
    QVERIFY_THROWS_EXCEPTION(DecodeError, listFromArray<Lesson>(badValue, "Lesson"));
    // The same element is acceptable as a level: its id becomes -1.
    QCOMPARE(listFromArray<EducationalLevel>(badValue, "EducationalLevel").last().value, -1);

    QJsonArray notObject = good;
    // The number is inserted between two valid lessons, so the failing position is 1. The key must
    // be "[1]", counted from zero, which tells the reader of a log which element to look at.
    notObject.insert(1, 5);
    try {
        listFromArray<Lesson>(notObject, "Lesson");
        QFAIL("a non-object element decoded");
    } catch (const DecodeError& e) {
        QCOMPARE(e.key(), QStringLiteral("[1]"));
    }
}

namespace {
// Builds an exam with one question per entry of the list. The ids run from 1 in the given order,
// so the ids alone tell later how the questions were moved. The random flag is a JSON value and
// not a bool, because the decoder treats true and 1 differently.
QJsonObject examWithLessons(const QList<int>& lessonOfQuestion, const QJsonValue& random) {
    QJsonObject exam = fixture("Exam");
    QJsonArray questions;
    int id = 1;
    for (int lesson : lessonOfQuestion) {
        QJsonObject q = fixture("ExamQuestion");
        q["Id"] = id++;
        q["LessonId"] = lesson;
        q["LessonName"] = QStringLiteral("L%1").arg(lesson);
        questions.append(q);
    }
    exam["StudentOnlineExamQuestions"] = questions;
    // The nested object is a copy, so it is changed and then put back under its key.
    QJsonObject data = exam["StudentOnlineExam"].toObject();
    data["IsRandomQuestion"] = random;
    exam["StudentOnlineExam"] = data;
    return exam;
}
} // namespace

void TstRecords::examLessonsAndShuffle() {
    // Lessons A, B, A, C, B, A (ids 1, 2, 1, 3, 2, 1).
    const QList<int> lessons{1, 2, 1, 3, 2, 1};

    // Without the random order the lessons are listed once each, in the order in which they first
    // appear, and the questions stay as they were sent.
    const exam::Exam plain = exam::Exam::fromMap(examWithLessons(lessons, true));
    QCOMPARE(plain.lessons.size(), 3);
    QCOMPARE(plain.lessons.at(0), (exam::ExamLesson{1, "L1", false}));
    QCOMPARE(plain.lessons.at(1), (exam::ExamLesson{2, "L2", false}));
    QCOMPARE(plain.lessons.at(2), (exam::ExamLesson{3, "L3", false}));
    QList<int> order;
    for (const auto& q : plain.questions)
        order << q.id;
    QCOMPARE(order, (QList<int>{1, 2, 3, 4, 5, 6})); // `true` is not the number 1

    QSet<QList<int>> seen;
    for (quint32 seed = 1; seed <= 20; ++seed) {
        // A generator with a fixed seed makes each of the 20 runs repeatable, so a failure can be
        // reproduced.
        QRandomGenerator rng(seed);
        const exam::Exam shuffled = exam::Exam::fromMap(examWithLessons(lessons, 1), &rng);
        QList<int> lessonOrder, ids;
        for (const auto& q : shuffled.questions) {
            lessonOrder << q.lessonId;
            ids << q.id;
        }
        // Shuffling still keeps the questions of a lesson together and the lessons in their order
        // of first appearance: 1, 2, 1, 3, 2, 1 becomes 1, 1, 1, 2, 2, 3.
        QCOMPARE(lessonOrder, (QList<int>{1, 1, 1, 2, 2, 3}));
        // The order has to be stored before the sort below, which destroys it. Afterwards the
        // sorted ids prove that no question was lost or doubled.
        seen.insert(ids);
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5, 6}));
    }
    // Three, two and one questions per lesson allow 6 times 2 times 1, so 12 different orders. At
    // least two of them must turn up in 20 runs.
    QVERIFY2(seen.size() > 1, "the order inside a lesson never changed");
}

void TstRecords::examCopies() {
    const exam::Exam decoded = exam::Exam::fromMap(fixture("Exam"));
    // copyWith gets a complete list of lessons and not a single change, so the caller builds the
    // new list first.
    const QList<exam::ExamLesson> expanded{decoded.lessons.at(0).withExpanded(true)};
    const exam::Exam copy = decoded.copyWith(expanded);
    QVERIFY(copy.lessons.at(0).isExpanded);
    QVERIFY(!decoded.lessons.at(0).isExpanded);
    // The expanded flag takes part in the comparison of lessons, so opening one makes it a
    // different value.
    QVERIFY(copy.lessons.at(0) != decoded.lessons.at(0));
    QCOMPARE(copy.questions.size(), decoded.questions.size());

    // The 1 is not a list position, because the question at position 0 changes. An empty optional
    // clears the answer. The checks below prove that the source exam keeps its answer 3 when a
    // copy is changed.
    const exam::Exam cleared = decoded.withQuestionAnswer(1, std::nullopt);
    QVERIFY(!cleared.questions.at(0).answer.has_value());
    QCOMPARE(decoded.questions.at(0).answer->selectedOption, 3);
    const exam::Exam chosen = cleared.withQuestionAnswer(1, exam::ExamQuestionAnswer::local(2));
    QCOMPARE(chosen.questions.at(0).answer->selectedOption, 2);
}

// Without a first priority the exam has no second part, so it is always in its final booklet,
// whatever QuestionMode says. Otherwise the booklet is final when the running one differs from the
// one that came first: 1 with 2 is final, 1 with 1 is not.
void TstRecords::timingFinalizeAndFinalBooklet_data() {
    QTest::addColumn<QString>("edits");
    QTest::addColumn<bool>("final");
    QTest::newRow("regular") << "-FirstPriorityQuestionMode;-QuestionMode" << true;
    QTest::newRow("regular, any booklet") << "-FirstPriorityQuestionMode;QuestionMode=1" << true;
    QTest::newRow("special first, general running") << "FirstPriorityQuestionMode=1;QuestionMode=2" << true;
    QTest::newRow("special first, special running") << "FirstPriorityQuestionMode=1;QuestionMode=1" << false;
    QTest::newRow("general first, special running") << "FirstPriorityQuestionMode=2;QuestionMode=1" << true;
    QTest::newRow("general first, general running") << "FirstPriorityQuestionMode=2;QuestionMode=2" << false;
}

void TstRecords::timingFinalizeAndFinalBooklet() {
    QFETCH(QString, edits);
    QFETCH(bool, final);
    const exam::ExamTiming timing = exam::ExamTiming::fromMap(applyEdits(fixture("ExamTiming"), edits));
    QCOMPARE(timing.isFinalBooklet(), final);
    QCOMPARE(exam::ExamTiming::isFinalBooklet(timing), final);
    // An absent timing counts as final, so callers of the static form need no test of their own.
    QVERIFY(exam::ExamTiming::isFinalBooklet(std::nullopt));

    // Finalizing keeps both modes and sets all three times to 0. A part time that was null becomes
    // 0 as well, so afterwards "no time given" can no longer be told from "time used up".
    const exam::ExamTiming done = timing.finalize();
    QCOMPARE(done.examMode, timing.examMode);
    QCOMPARE(done.questionMode, timing.questionMode);
    QCOMPARE(done.totalRemainingTime, 0);
    QCOMPARE(done.specializedRemainingTime, std::optional<int>(0));
    QCOMPARE(done.generalRemainingTime, std::optional<int>(0));
    // The fixture starts with a total time of 600 and the edits touch only the modes, so the
    // finished timing has to differ.
    QVERIFY(!(done == timing));
    exam::ExamTiming copy = timing;
    QVERIFY(copy == timing);
}

void TstRecords::recordListModel() {
    QList<Course> courses;
    for (int id : {1, 2, 3}) {
        QJsonObject c = fixture("Course");
        c["Id"] = id;
        // Only the second course costs nothing. The isFree role must therefore differ between
        // rows, which would reveal a model that reads the wrong row.
        c["DiscountPrice"] = id == 2 ? 0 : 10;
        courses << Course::fromMap(c);
    }
    // The model is declared before the tester and the spies, so it is destroyed after them and
    // they do not watch a dead object.
    RecordList<Course> model(courses);
    // Checks every answer of the model (indexes, parents, roles, counts) and every reset below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 3);
    // The role numbers are looked up by name, as QML does, so the test does not depend on their
    // values. An absent name gives -1 and 0 is the built-in display role, which is why both must
    // be above 0.
    const QHash<int, QByteArray> roles = model.roleNames();
    const int idRole = roles.key("id", -1);
    const int freeRole = roles.key("isFree", -1);
    QVERIFY(idRole > 0 && freeRole > 0);
    QCOMPARE(model.data(model.index(2), idRole).toInt(), 3);
    QCOMPARE(model.data(model.index(1), freeRole).toBool(), true);
    QCOMPARE(model.data(model.index(0), freeRole).toBool(), false);
    QCOMPARE(model.data(model.index(1), RecordListModel::RecordRole).value<Course>().id, 2);
    QCOMPARE(model.get(0).value<Course>().id, 1);
    // 3 is one past the last row. The answer is an invalid variant, both here and for the index
    // outside the model below.
    QVERIFY(!model.get(3).isValid());
    QVERIFY(!model.data(model.index(5), idRole).isValid());

    // The spies start after the model was filled, so they count only the resets that follow.
    QSignalSpy count(&model, &RecordListModel::countChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // Going from three rows to one must give a single count change and a single model reset, not
    // one signal per row.
    model.reset(courses.mid(0, 1));
    QCOMPARE(model.count(), 1);
    QCOMPARE(count.size(), 1);
    QCOMPARE(reset.size(), 1);
    model.reset({});
    QCOMPARE(model.count(), 0);
    model.reset(courses);
    QCOMPARE(model.count(), 3);
}

// The records and the model need no window, so the test runs with a core application and works on
// machines without a display.
QTEST_GUILESS_MAIN(TstRecords)
#include "tst_records.moc"
