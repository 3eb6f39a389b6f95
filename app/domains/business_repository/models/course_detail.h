/*
 * Holds the value types behind the course page and the exam-group page, built from JSON by their
 * static fromMap functions and read by QML as gadgets. A page owns its StudentAccess and its list
 * of meetings or exams, and each of those carries an access flag already worked out from that
 * StudentAccess. Plain fields are exposed directly, while optionals and lists go through small
 * getters that convert them to QVariant types. The properties are CONSTANT and have no change
 * signal, so fresh data means decoding a new page value and replacing the old one.
 */
#pragma once

#include "catalog_items.h"
#include "json_reader.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace nivaro {

// What the student has bought of a course or exam group.
struct StudentAccess {
    // Q_GADGET ends in private access even inside a struct, so the "public:" after the properties
    // is needed for the decoders to reach the fields.
    Q_GADGET
    QML_VALUE_TYPE(studentAccess)
    Q_PROPERTY(bool isAccessToEntireCourse MEMBER isAccessToEntireCourse CONSTANT)
    Q_PROPERTY(QList<int> avalibleCourseMeetingIds MEMBER avalibleCourseMeetingIds CONSTANT)
public:
    // Starts as false, so a default-constructed value grants access to nothing.
    bool isAccessToEntireCourse = false;
    // May be empty: together with a false flag that means no meeting is open. For an exam group
    // the same list holds exam ids. The spelling follows the JSON key and is also the property
    // name QML uses, so a rename has to cover the bindings as well.
    QList<int> avalibleCourseMeetingIds;
    // Throws DecodeError instead of returning a partly filled value.
    static StudentAccess fromMap(const QJsonObject& map);
    // The entire-course flag wins; otherwise the meeting's id must be listed.
    bool hasAccess(int meetingId) const;
};

// One meeting of a course, as listed on the course page. Its isFree and hasAccess are not JSON
// keys: the first comes from the meeting's own price, the second from the parent course.
struct CourseMeeting {
    Q_GADGET
    QML_VALUE_TYPE(courseMeeting)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(qint64 price MEMBER price CONSTANT)
    Q_PROPERTY(qint64 discountPrice MEMBER discountPrice CONSTANT)
    Q_PROPERTY(double discountPercent MEMBER discountPercent CONSTANT)
    Q_PROPERTY(QString startDateTime MEMBER startDateTime CONSTANT)
    Q_PROPERTY(bool hasBooklet MEMBER hasBooklet CONSTANT)
    Q_PROPERTY(bool hasExam MEMBER hasExam CONSTANT)
    Q_PROPERTY(bool hasHomework MEMBER hasHomework CONSTANT)
    Q_PROPERTY(bool hasVideo MEMBER hasVideo CONSTANT)
    Q_PROPERTY(QString teacherFullName MEMBER teacherFullName CONSTANT)
    Q_PROPERTY(bool isFree MEMBER isFree CONSTANT)
    Q_PROPERTY(bool hasAccess MEMBER hasAccess CONSTANT)
public:
    int id = 0;
    QString name;
    qint64 price = 0;
    // The price after discount, which alone decides isFree. It is read as its own key and is not
    // checked against price and discountPercent.
    qint64 discountPrice = 0;
    double discountPercent = 0;
    // Kept as the text that was received. The decoder does not parse it, so a malformed date
    // passes.
    QString startDateTime;
    bool hasBooklet = false;
    bool hasExam = false;
    bool hasHomework = false;
    bool hasVideo = false;
    QString teacherFullName;
    // Computed once in fromMap. Changing discountPrice afterwards does not update it.
    bool isFree = false;
    bool hasAccess = false; // derived from the course's StudentAccess
    // The caller must pass the result of StudentAccess::hasAccess for this meeting's id, because
    // nothing in here can check the flag.
    static CourseMeeting fromMap(const QJsonObject& map, bool hasAccess);
};

// The course page.
struct CourseDetail {
    // Fields that QML can read as they are use MEMBER. The std::optional fields and the lists use
    // READ getters, since they must first become a QVariant or a QVariantList.
    Q_GADGET
    QML_VALUE_TYPE(courseDetail)
    Q_PROPERTY(nivaro::StudentAccess studentAccessToCourse MEMBER studentAccessToCourse CONSTANT)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QVariant courseMeetingCount READ courseMeetingCountValue CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString bannerPicPath MEMBER bannerPicPath CONSTANT)
    Q_PROPERTY(QString courseTypeName MEMBER courseTypeName CONSTANT)
    Q_PROPERTY(qint64 price MEMBER price CONSTANT)
    Q_PROPERTY(qint64 discountPrice MEMBER discountPrice CONSTANT)
    Q_PROPERTY(double discountPercent MEMBER discountPercent CONSTANT)
    Q_PROPERTY(QString teacherFullName MEMBER teacherFullName CONSTANT)
    Q_PROPERTY(QVariantList courseMeetings READ courseMeetingsValue CONSTANT)
    Q_PROPERTY(QVariantList similarCoures READ similarCouresValue CONSTANT)
    Q_PROPERTY(bool isVIPGift MEMBER isVIPGift CONSTANT)
    Q_PROPERTY(QVariant appDescription READ appDescriptionValue CONSTANT)
    Q_PROPERTY(int capacity MEMBER capacity CONSTANT)
    Q_PROPERTY(int courseDuration MEMBER courseDuration CONSTANT)
    Q_PROPERTY(QString levelName MEMBER levelName CONSTANT)
    Q_PROPERTY(QString lessonName MEMBER lessonName CONSTANT)
    Q_PROPERTY(QVariant audience READ audienceValue CONSTANT)
    Q_PROPERTY(QVariant teacherPicPath READ teacherPicPathValue CONSTANT)
    Q_PROPERTY(QVariant startDate READ startDateValue CONSTANT)
    Q_PROPERTY(QVariant endDate READ endDateValue CONSTANT)
    Q_PROPERTY(bool isFree MEMBER isFree CONSTANT)
public:
    // Decoded ahead of the meetings. Their hasAccess flags are copies of its verdict, so replacing
    // this record later leaves them as they were.
    StudentAccess studentAccessToCourse;
    int id = 0;
    // Text taken from the answer, not the size of courseMeetings. Nothing compares the two, so
    // they may differ.
    std::optional<QString> courseMeetingCount;
    QString name;
    QString bannerPicPath;
    QString courseTypeName;
    qint64 price = 0;
    qint64 discountPrice = 0;
    double discountPercent = 0;
    QString teacherFullName;
    // In the order of the JSON array. An empty array is accepted, a missing or null one fails the
    // page.
    QList<CourseMeeting> courseMeetings;
    QList<Course> similarCoures;
    bool isVIPGift = false;
    // For the optional texts a missing key and a null both give an empty optional, while an empty
    // string is kept as a present value.
    std::optional<QString> appDescription;
    int capacity = 0;
    int courseDuration = 0;
    QString levelName;
    QString lessonName;
    std::optional<QString> audience;
    std::optional<QString> teacherPicPath;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    // True when discountPrice is 0, whatever price says.
    bool isFree = false;
    static CourseDetail fromMap(const QJsonObject& map);

    // This getter and the other optional ones let QML tell an absent value, seen as undefined,
    // from empty text.
    QVariant courseMeetingCountValue() const { return optionalVariant(courseMeetingCount); }
    // Each call builds a new list and copies every meeting into a QVariant. QML code that loops
    // should hold the result in a variable instead of reading the property on each pass.
    QVariantList courseMeetingsValue() const { return variantList(courseMeetings); }
    QVariantList similarCouresValue() const { return variantList(similarCoures); }
    QVariant appDescriptionValue() const { return optionalVariant(appDescription); }
    QVariant audienceValue() const { return optionalVariant(audience); }
    QVariant teacherPicPathValue() const { return optionalVariant(teacherPicPath); }
    QVariant startDateValue() const { return optionalVariant(startDate); }
    QVariant endDateValue() const { return optionalVariant(endDate); }
};

// QML reads enumerators only when they start with a capital letter.
namespace ExamType {
// Q_NAMESPACE gives the namespace a meta-object, which Q_ENUM_NS below needs in order to register
// the enum.
Q_NAMESPACE
QML_ELEMENT
enum Value { Online, Regular };
// The enumerators are numbered 0 and 1, while the JSON sends 1 and 2. ExamDetail::fromMap maps
// between them, so reordering the names does not change decoding.
Q_ENUM_NS(Value)
} // namespace ExamType

// One exam of an exam group.
struct SubExam {
    Q_GADGET
    QML_VALUE_TYPE(subExam)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(qint64 price MEMBER price CONSTANT)
    Q_PROPERTY(qint64 discountPrice MEMBER discountPrice CONSTANT)
    Q_PROPERTY(double discountPercent MEMBER discountPercent CONSTANT)
    Q_PROPERTY(QString startDateTime MEMBER startDateTime CONSTANT)
    Q_PROPERTY(QString endDateTime MEMBER endDateTime CONSTANT)
    Q_PROPERTY(QVariant ressAccessTime READ ressAccessTimeValue CONSTANT)
    Q_PROPERTY(int courseDuration MEMBER courseDuration CONSTANT)
    Q_PROPERTY(QString numberQuestions MEMBER numberQuestions CONSTANT)
    Q_PROPERTY(int onlineExamId MEMBER onlineExamId CONSTANT)
    Q_PROPERTY(QVariant questionsPdf READ questionsPdfValue CONSTANT)
    Q_PROPERTY(QVariant questionsPdf_2 READ questionsPdf_2Value CONSTANT)
    Q_PROPERTY(QVariant analysisVideoLink READ analysisVideoLinkValue CONSTANT)
    Q_PROPERTY(QVariant pdfQuestionAnswer READ pdfQuestionAnswerValue CONSTANT)
    Q_PROPERTY(bool hasNegativePoint MEMBER hasNegativePoint CONSTANT)
    Q_PROPERTY(bool canUserAccessRes MEMBER canUserAccessRes CONSTANT)
    Q_PROPERTY(bool canUserJoinExam MEMBER canUserJoinExam CONSTANT)
    Q_PROPERTY(QString questionsPdfTitle MEMBER questionsPdfTitle CONSTANT)
    Q_PROPERTY(QString questionsPdfTitle_2 MEMBER questionsPdfTitle_2 CONSTANT)
    Q_PROPERTY(bool isEnableSpecializedGeneralQuestions MEMBER isEnableSpecializedGeneralQuestions CONSTANT)
    Q_PROPERTY(bool isFree MEMBER isFree CONSTANT)
    Q_PROPERTY(bool hasAccess MEMBER hasAccess CONSTANT)
public:
    // Matched against the ids in the group's StudentAccess to set hasAccess. It is a separate key
    // from onlineExamId.
    int id = 0;
    QString name;
    qint64 price = 0;
    qint64 discountPrice = 0;
    double discountPercent = 0;
    QString startDateTime;
    QString endDateTime;
    // Empty when the key is missing or null, whereas the start and end times are required.
    std::optional<QString> ressAccessTime;
    int courseDuration = 0;
    // Has to arrive as JSON text. A bare number such as 40 fails the record, unlike
    // courseDuration, which has to be a number.
    QString numberQuestions;
    int onlineExamId = 0;
    // Each of these four optional texts is independent: having one says nothing about the others,
    // so QML has to test each before use.
    std::optional<QString> questionsPdf;
    std::optional<QString> questionsPdf_2;
    std::optional<QString> analysisVideoLink;
    std::optional<QString> pdfQuestionAnswer;
    bool hasNegativePoint = false;
    // This and canUserJoinExam come straight from the exam's JSON. They are not combined with
    // hasAccess here, so the three flags can disagree and a caller has to look at the one it
    // means.
    bool canUserAccessRes = false;
    bool canUserJoinExam = false;
    // Not optional, unlike the PDF it is named after: an absent title reads as an empty string in
    // QML, not as undefined.
    QString questionsPdfTitle;
    QString questionsPdfTitle_2;
    bool isEnableSpecializedGeneralQuestions = false;
    bool isFree = false;
    // Derived from the group's StudentAccess by this exam's id, and false until fromMap sets it.
    bool hasAccess = false;
    static SubExam fromMap(const QJsonObject& map, bool hasAccess);

    QVariant ressAccessTimeValue() const { return optionalVariant(ressAccessTime); }
    QVariant questionsPdfValue() const { return optionalVariant(questionsPdf); }
    QVariant questionsPdf_2Value() const { return optionalVariant(questionsPdf_2); }
    QVariant analysisVideoLinkValue() const { return optionalVariant(analysisVideoLink); }
    QVariant pdfQuestionAnswerValue() const { return optionalVariant(pdfQuestionAnswer); }
};

// The exam-group page: the twin of CourseDetail, read from the same course path.
struct ExamDetail {
    // The fields shared with CourseDetail must keep the same names and types, because one pair of
    // templates fills both structs.
    Q_GADGET
    QML_VALUE_TYPE(examDetail)
    Q_PROPERTY(nivaro::StudentAccess studentAccessToCourse MEMBER studentAccessToCourse CONSTANT)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString bannerPicPath MEMBER bannerPicPath CONSTANT)
    Q_PROPERTY(nivaro::ExamType::Value examType MEMBER examType CONSTANT)
    Q_PROPERTY(qint64 price MEMBER price CONSTANT)
    Q_PROPERTY(qint64 discountPrice MEMBER discountPrice CONSTANT)
    Q_PROPERTY(double discountPercent MEMBER discountPercent CONSTANT)
    Q_PROPERTY(QString teacherFullName MEMBER teacherFullName CONSTANT)
    Q_PROPERTY(QVariantList courseMeetings READ courseMeetingsValue CONSTANT)
    Q_PROPERTY(QVariantList similarCoures READ similarCouresValue CONSTANT)
    Q_PROPERTY(bool isVIPGift MEMBER isVIPGift CONSTANT)
    Q_PROPERTY(QVariant appDescription READ appDescriptionValue CONSTANT)
    Q_PROPERTY(int capacity MEMBER capacity CONSTANT)
    Q_PROPERTY(int courseDuration MEMBER courseDuration CONSTANT)
    Q_PROPERTY(QString levelName MEMBER levelName CONSTANT)
    Q_PROPERTY(QString lessonName MEMBER lessonName CONSTANT)
    Q_PROPERTY(QVariant audience READ audienceValue CONSTANT)
    Q_PROPERTY(QVariant teacherPicPath READ teacherPicPathValue CONSTANT)
    Q_PROPERTY(QVariant startDate READ startDateValue CONSTANT)
    Q_PROPERTY(QVariant endDate READ endDateValue CONSTANT)
    Q_PROPERTY(bool isFree MEMBER isFree CONSTANT)
public:
    // Covers the group as a whole. Its list of meeting ids is matched against the ids of the exams
    // in courseMeetings.
    StudentAccess studentAccessToCourse;
    int id = 0;
    QString name;
    QString bannerPicPath;
    ExamType::Value examType = ExamType::Online; // "CourseTypeId" 1 or 2
    qint64 price = 0;
    qint64 discountPrice = 0;
    double discountPercent = 0;
    QString teacherFullName;
    // Holds exams in spite of its name: the JSON key is "CourseMeetings" on both pages, and here
    // its elements are decoded as SubExam.
    QList<SubExam> courseMeetings;
    // Other exam groups, not courses, although the key is the same as on the course page.
    QList<ExamGroup> similarCoures;
    bool isVIPGift = false;
    std::optional<QString> appDescription;
    int capacity = 0;
    int courseDuration = 0;
    QString levelName;
    QString lessonName;
    std::optional<QString> audience;
    std::optional<QString> teacherPicPath;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    bool isFree = false;
    // Besides missing keys and wrong types, a "CourseTypeId" other than 1 or 2 throws.
    static ExamDetail fromMap(const QJsonObject& map);

    // As in CourseDetail, the list is converted anew on each read.
    QVariantList courseMeetingsValue() const { return variantList(courseMeetings); }
    QVariantList similarCouresValue() const { return variantList(similarCoures); }
    QVariant appDescriptionValue() const { return optionalVariant(appDescription); }
    QVariant audienceValue() const { return optionalVariant(audience); }
    QVariant teacherPicPathValue() const { return optionalVariant(teacherPicPath); }
    QVariant startDateValue() const { return optionalVariant(startDate); }
    QVariant endDateValue() const { return optionalVariant(endDate); }
};

} // namespace nivaro
