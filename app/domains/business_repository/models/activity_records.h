/*
 * Plain value structs for the JSON records behind a student's meetings, homework, checkout and
 * wallet. Data enters through a static fromMap, which takes one JSON object and returns a filled
 * struct by value, so nothing is shared or owned by pointer. Structs marked Q_GADGET are QML value
 * types with constant properties; the rest are reached from C++ alone. Fields that may be missing
 * are std::optional and reach QML as a QVariant through a matching ...Value() getter, while the
 * others are exposed directly as members. Records nest: a meeting holds a list of items, and a
 * checkout answer holds two smaller records.
 */
#pragma once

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

// What a student does with bought content: the items of a course meeting, homework, quiz file
// links, checkout and wallet transactions.

struct MeetingVideo {
    // Q_GADGET ends in a private section, so the "public:" after the properties is needed even in
    // a struct; without it fromMap's callers could not read the fields. QML value type names must
    // start with a lower-case letter, hence meetingVideo beside MeetingVideo.
    Q_GADGET
    QML_VALUE_TYPE(meetingVideo)
    Q_PROPERTY(QVariant bannerPicPath READ bannerPicPathValue CONSTANT)
    Q_PROPERTY(QString link MEMBER link CONSTANT)
public:
    // Kept apart from link: an optional tells "no picture" from an empty path. MEMBER would hand
    // QML a std::optional, which it can't read as text, so the property reads through
    // bannerPicPathValue().
    std::optional<QString> bannerPicPath;
    QString link;
    static MeetingVideo fromMap(const QJsonObject& map);
    QVariant bannerPicPathValue() const { return optionalVariant(bannerPicPath); }
};

struct MeetingBooklet {
    Q_GADGET
    QML_VALUE_TYPE(meetingBooklet)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString filePath MEMBER filePath CONSTANT)
public:
    QString title;
    QString description;
    QString filePath;
    static MeetingBooklet fromMap(const QJsonObject& map);
};

struct MeetingHomework {
    Q_GADGET
    QML_VALUE_TYPE(meetingHomework)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
public:
    // The initializer gives a default-built value a defined id of 0 instead of an indeterminate
    // one.
    int id = 0;
    QString title;
    static MeetingHomework fromMap(const QJsonObject& map);
};

// A quiz: a short online exam of a meeting.
struct MeetingQuiz {
    Q_GADGET
    QML_VALUE_TYPE(meetingQuiz)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString startDateTime MEMBER startDateTime CONSTANT)
    Q_PROPERTY(QString endDateTime MEMBER endDateTime CONSTANT)
    Q_PROPERTY(QVariant resAccessTime READ resAccessTimeValue CONSTANT)
    Q_PROPERTY(bool hasNegativePoint MEMBER hasNegativePoint CONSTANT)
    Q_PROPERTY(QVariant analysisVideoLink READ analysisVideoLinkValue CONSTANT)
    Q_PROPERTY(int onlineExamId MEMBER onlineExamId CONSTANT)
    Q_PROPERTY(int duration MEMBER duration CONSTANT)
    Q_PROPERTY(int onlineExamQuestionCount MEMBER onlineExamQuestionCount CONSTANT)
    Q_PROPERTY(bool canUserAccessRes MEMBER canUserAccessRes CONSTANT)
    Q_PROPERTY(bool canUserJoinExam MEMBER canUserJoinExam CONSTANT)
public:
    QString name;
    // Times are held as text and not parsed here, so comparing two of them with < compares
    // characters, not moments.
    QString startDateTime;
    QString endDateTime;
    // Optional, unlike the start and end times, so code must test it before using the text.
    std::optional<QString> resAccessTime;
    bool hasNegativePoint = false;
    std::optional<QString> analysisVideoLink;
    int onlineExamId = 0;
    int duration = 0;
    int onlineExamQuestionCount = 0;
    // Two separate stored flags; the struct does not work them out from the times above, so
    // changing a time leaves them as they are.
    bool canUserAccessRes = false;
    bool canUserJoinExam = false;
    static MeetingQuiz fromMap(const QJsonObject& map);
    QVariant resAccessTimeValue() const { return optionalVariant(resAccessTime); }
    QVariant analysisVideoLinkValue() const { return optionalVariant(analysisVideoLink); }
};

// The contents of one course meeting: its course, its name and the items of one kind.
template <class Item> struct MeetingContents {
    // The template has no Q_GADGET because moc does not support templates. The four meeting
    // structs below therefore inherit plain C++ fields, and QML sees the elements of items, not
    // the wrapper.
    QString courseName;
    QString courseMeetingName;
    QList<Item> items;
};

// Adds no fields of its own, only a decoder that returns the concrete type; the two names and the
// list live in the base. A new kind of meeting content needs an item struct and a wrapper like
// this one.
struct CourseMeetingVideo : MeetingContents<MeetingVideo> {
    static CourseMeetingVideo fromMap(const QJsonObject& map); // items from "CourseMeetingVideos"
};
struct CourseMeetingBooklet : MeetingContents<MeetingBooklet> {
    static CourseMeetingBooklet fromMap(const QJsonObject& map); // items from "CourseMeetingBooklets"
};
struct CourseMeetingHomework : MeetingContents<MeetingHomework> {
    static CourseMeetingHomework fromMap(const QJsonObject& map); // items from "CourseMeetingHomeworks"
};
struct CourseMeetingQuiz : MeetingContents<MeetingQuiz> {
    static CourseMeetingQuiz fromMap(const QJsonObject& map); // items from "StudentOnlineExams"
};

// A quiz file link: null or "" means the file is not uploaded. (The online exam has a question
// record of the same name in nivaro::exam.)
struct ExamQuestion {
    std::optional<QString> pdfQuestionPath;
    static ExamQuestion fromMap(const QJsonObject& map);
    // The first test guards the second: reading through an empty optional is undefined. No value
    // gives false, "" gives false and "a.pdf" gives true.
    bool isUploaded() const { return pdfQuestionPath && !pdfQuestionPath->isEmpty(); }
};

// The homework screen.
struct Homework {
    Q_GADGET
    QML_VALUE_TYPE(homework)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString expiredDate MEMBER expiredDate CONSTANT)
    Q_PROPERTY(QVariant description READ descriptionValue CONSTANT)
    Q_PROPERTY(QVariant filePath READ filePathValue CONSTANT)
    Q_PROPERTY(QVariant filePathAnswered READ filePathAnsweredValue CONSTANT)
    Q_PROPERTY(QVariant grade READ gradeValue CONSTANT)
    Q_PROPERTY(QString courseName MEMBER courseName CONSTANT)
    Q_PROPERTY(QString cousreMeetingName MEMBER cousreMeetingName CONSTANT)
public:
    QString title;
    QString expiredDate;
    std::optional<QString> description;
    std::optional<QString> filePath;
    std::optional<QString> filePathAnswered;
    // Optional so that a homework without a grade differs from one graded 0.
    std::optional<double> grade;
    QString courseName;
    // QML looks the property up by this exact spelling, so the member, the Q_PROPERTY line and the
    // QML bindings must be renamed together.
    QString cousreMeetingName;
    static Homework fromMap(const QJsonObject& map);
    QVariant descriptionValue() const { return optionalVariant(description); }
    QVariant filePathValue() const { return optionalVariant(filePath); }
    QVariant filePathAnsweredValue() const { return optionalVariant(filePathAnswered); }
    QVariant gradeValue() const { return optionalVariant(grade); }
};

struct PurchaseInfo {
    Q_GADGET
    QML_VALUE_TYPE(purchaseInfo)
    Q_PROPERTY(QString academyProductName MEMBER academyProductName CONSTANT)
    Q_PROPERTY(QString levelName MEMBER levelName CONSTANT)
    Q_PROPERTY(QString academyProductTypeName MEMBER academyProductTypeName CONSTANT)
public:
    QString academyProductName;
    QString levelName;
    QString academyProductTypeName;
    static PurchaseInfo fromMap(const QJsonObject& map);
};

struct PaymentInfo {
    Q_GADGET
    QML_VALUE_TYPE(paymentInfo)
    Q_PROPERTY(qint64 price MEMBER price CONSTANT)
    Q_PROPERTY(qint64 paymentAmount MEMBER paymentAmount CONSTANT)
    Q_PROPERTY(qint64 priceWithDiscount MEMBER priceWithDiscount CONSTANT)
    Q_PROPERTY(qint64 totalDiscountCodeAmount MEMBER totalDiscountCodeAmount CONSTANT)
    Q_PROPERTY(double discountPercent MEMBER discountPercent CONSTANT)
public:
    // Amounts are 64-bit because an int stops at 2147483647. QML turns them into JavaScript
    // numbers, which stay exact up to 2 to the power 53.
    qint64 price = 0;
    qint64 paymentAmount = 0;
    qint64 priceWithDiscount = 0;
    qint64 totalDiscountCodeAmount = 0;
    double discountPercent = 0;
    static PaymentInfo fromMap(const QJsonObject& map);
};

// The checkout answer.
struct PaymentDetail {
    Q_GADGET
    QML_VALUE_TYPE(paymentDetail)
    Q_PROPERTY(nivaro::PurchaseInfo purchaseInfo MEMBER purchaseInfo CONSTANT)
    Q_PROPERTY(nivaro::PaymentInfo paymentInfo MEMBER paymentInfo CONSTANT)
    Q_PROPERTY(QString bankPaymentUrl MEMBER bankPaymentUrl CONSTANT)
public:
    // Held by value, so both structs must be complete before this point; keep them declared above.
    // Their properties spell out nivaro:: because moc records the type name as written. QML can
    // then read paymentInfo.price through the outer record.
    PurchaseInfo purchaseInfo;
    PaymentInfo paymentInfo;
    QString bankPaymentUrl;
    static PaymentDetail fromMap(const QJsonObject& map);
};

struct OnlineTransaction {
    Q_GADGET
    QML_VALUE_TYPE(onlineTransaction)
    Q_PROPERTY(QString regDateTime MEMBER regDateTime CONSTANT)
    Q_PROPERTY(QString invoiceNo MEMBER invoiceNo CONSTANT)
    Q_PROPERTY(QString financialTransactionTypes MEMBER financialTransactionTypes CONSTANT)
    Q_PROPERTY(qint64 previousBalance MEMBER previousBalance CONSTANT)
public:
    QString regDateTime;
    QString invoiceNo;
    QString financialTransactionTypes;
    qint64 previousBalance = 0;
    static OnlineTransaction fromMap(const QJsonObject& map);
};

// Holds nothing: only the number of score transactions is shown.
struct ScoresTransaction {
    // An empty struct still takes a place in a QList, so the list's size carries the number: three
    // records give a size of 3.
    static ScoresTransaction fromMap(const QJsonObject& map);
};

// The wallet.
struct Transaction {
    // No Q_GADGET here, so QML can't read the wallet as a value type; C++ has to pass on the
    // balance and the lists.
    qint64 balance = 0;
    QList<OnlineTransaction> transactions; // "Transactions" → "Transactions"
    // Use its size; the elements have no fields to read.
    QList<ScoresTransaction> scoresTransactions;
    static Transaction fromMap(const QJsonObject& map);
};

} // namespace nivaro
