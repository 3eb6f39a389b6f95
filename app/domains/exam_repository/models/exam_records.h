#pragma once

#include "domains/business_repository/models/json_reader.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QRandomGenerator;

// The timed online exam's records. They live in their own namespace because the content side has
// a different record also named ExamQuestion (a quiz file link).
namespace nivaro {
namespace exam {

// How the exam's booklets are ordered. QML reads enumerators only when they start with a capital.
namespace ExamMode {
Q_NAMESPACE
QML_ELEMENT
enum Value { Regular, GeneralFirst, SpecialFirst };
Q_ENUM_NS(Value)
} // namespace ExamMode

// Which booklet is running now.
namespace QuestionMode {
Q_NAMESPACE
QML_ELEMENT
enum Value { Regular, General, Special };
Q_ENUM_NS(Value)
} // namespace QuestionMode

struct ExamData {
    Q_GADGET
    QML_VALUE_TYPE(examData)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString startDateTime MEMBER startDateTime CONSTANT)
    Q_PROPERTY(bool isRandomQuestion MEMBER isRandomQuestion CONSTANT)
    Q_PROPERTY(QString titleStartOnlineExam MEMBER titleStartOnlineExam CONSTANT)
    Q_PROPERTY(QString descriptionStartOnlineExam MEMBER descriptionStartOnlineExam CONSTANT)
    Q_PROPERTY(bool isPossibilityGoBack MEMBER isPossibilityGoBack CONSTANT)
    Q_PROPERTY(bool hasDescription READ hasDescription CONSTANT)
public:
    QString name;
    QString startDateTime;
    bool isRandomQuestion = false; // only the number 1 turns shuffling on
    QString titleStartOnlineExam;
    QString descriptionStartOnlineExam;
    bool isPossibilityGoBack = true;
    static ExamData fromMap(const QJsonObject& map);
    bool hasDescription() const {
        return !titleStartOnlineExam.isEmpty() && !descriptionStartOnlineExam.isEmpty();
    }
};

// The signed-in student as the exam service sees them.
struct ExamUser {
    Q_GADGET
    QML_VALUE_TYPE(examUser)
    Q_PROPERTY(QVariant personalPicPath READ personalPicPathValue CONSTANT)
    Q_PROPERTY(QString firstName MEMBER firstName CONSTANT)
    Q_PROPERTY(QString lastName MEMBER lastName CONSTANT)
public:
    std::optional<QString> personalPicPath;
    QString firstName;
    QString lastName;
    static ExamUser fromMap(const QJsonObject& map); // "Token" is checked, never held
    QVariant personalPicPathValue() const { return optionalVariant(personalPicPath); }
};

// "#@#" marks a choice that does not exist; a value beginning with "http" is a picture.
struct QuestionOptions {
    Q_GADGET
    QML_VALUE_TYPE(questionOptions)
    Q_PROPERTY(QString option1 MEMBER option1 CONSTANT)
    Q_PROPERTY(QString option2 MEMBER option2 CONSTANT)
    Q_PROPERTY(QString option3 MEMBER option3 CONSTANT)
    Q_PROPERTY(QString option4 MEMBER option4 CONSTANT)
public:
    QString option1;
    QString option2;
    QString option3;
    QString option4;
    static QuestionOptions fromMap(const QJsonObject& map);
};

struct ExamQuestionAnswer {
    Q_GADGET
    QML_VALUE_TYPE(examQuestionAnswer)
    Q_PROPERTY(int selectedOption MEMBER selectedOption CONSTANT)
public:
    int selectedOption = 0; // 1 to 4
    static ExamQuestionAnswer fromMap(const QJsonObject& map);
    // A choice made here, before the service has stored it.
    static ExamQuestionAnswer local(int selectedOption) { return ExamQuestionAnswer{selectedOption}; }
};

struct ExamQuestion {
    Q_GADGET
    QML_VALUE_TYPE(examQuestion)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString questionContext MEMBER questionContext CONSTANT)
    Q_PROPERTY(int lessonId MEMBER lessonId CONSTANT)
    Q_PROPERTY(QString lessonName MEMBER lessonName CONSTANT)
    Q_PROPERTY(nivaro::exam::QuestionOptions options MEMBER options CONSTANT)
    Q_PROPERTY(QVariant answer READ answerValue CONSTANT)
public:
    int id = 0;
    QString questionContext; // text, or a picture address when it begins with "http"
    int lessonId = 0;
    QString lessonName;
    QuestionOptions options;
    std::optional<ExamQuestionAnswer> answer; // the student's saved choice
    static ExamQuestion fromMap(const QJsonObject& map);
    // The answer is the one field that changes after decoding; records stay values, so the
    // change is a copy.
    ExamQuestion withAnswer(std::optional<ExamQuestionAnswer> newAnswer) const;
    QVariant answerValue() const { return optionalVariant(answer); }
};

// A lesson of the answer-sheet overview; built while decoding, not read from the service.
struct ExamLesson {
    Q_GADGET
    QML_VALUE_TYPE(examLesson)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(bool isExpanded MEMBER isExpanded CONSTANT)
public:
    int id = 0;
    QString name;
    bool isExpanded = false;
    ExamLesson withExpanded(bool expanded) const { return ExamLesson{id, name, expanded}; }
    bool operator==(const ExamLesson&) const = default;
};

// The questions call's payload.
struct Exam {
    Q_GADGET
    QML_VALUE_TYPE(exam)
    Q_PROPERTY(nivaro::exam::ExamData studentOnlineExam MEMBER studentOnlineExam CONSTANT)
    Q_PROPERTY(QVariantList questions READ questionsValue CONSTANT)
    Q_PROPERTY(int onlineExamId MEMBER onlineExamId CONSTANT)
    Q_PROPERTY(nivaro::exam::ExamUser loginedUsers MEMBER loginedUsers CONSTANT)
    Q_PROPERTY(QString pdfQuestionPath MEMBER pdfQuestionPath CONSTANT)
    Q_PROPERTY(QVariantList lessons READ lessonsValue CONSTANT)
public:
    ExamData studentOnlineExam;
    QList<ExamQuestion> questions;
    int onlineExamId = 0;
    ExamUser loginedUsers;
    QString pdfQuestionPath;
    QList<ExamLesson> lessons; // each lesson once, in order of first appearance

    // With "IsRandomQuestion" 1 the questions are shuffled (with `random`, or the global generator)
    // and grouped by lesson in the order of `lessons`; otherwise they keep the received order.
    static Exam fromMap(const QJsonObject& map, QRandomGenerator* random = nullptr);
    Exam copyWith(QList<ExamLesson> newLessons) const;
    // The copy with one question's saved choice set or cleared; an unknown id changes nothing.
    Exam withQuestionAnswer(int questionId, std::optional<ExamQuestionAnswer> answer) const;

    QVariantList questionsValue() const { return variantList(questions); }
    QVariantList lessonsValue() const { return variantList(lessons); }
};

// The remaining-time call's payload; whole seconds.
struct ExamTiming {
    Q_GADGET
    QML_VALUE_TYPE(examTiming)
    Q_PROPERTY(nivaro::exam::ExamMode::Value examMode MEMBER examMode CONSTANT)
    Q_PROPERTY(nivaro::exam::QuestionMode::Value questionMode MEMBER questionMode CONSTANT)
    Q_PROPERTY(QVariant specializedRemainingTime READ specializedRemainingTimeValue CONSTANT)
    Q_PROPERTY(QVariant generalRemainingTime READ generalRemainingTimeValue CONSTANT)
    Q_PROPERTY(int totalRemainingTime MEMBER totalRemainingTime CONSTANT)
    Q_PROPERTY(bool isFinalBooklet READ isFinalBooklet CONSTANT)
public:
    ExamMode::Value examMode = ExamMode::Regular;
    QuestionMode::Value questionMode = QuestionMode::Regular;
    std::optional<int> specializedRemainingTime;
    std::optional<int> generalRemainingTime;
    int totalRemainingTime = 0;

    static ExamTiming fromMap(const QJsonObject& map);
    // The same modes with every time at 0.
    ExamTiming finalize() const;
    // Regular is always final; otherwise the second booklet of the order is.
    bool isFinalBooklet() const;
    // Without a timing yet the running booklet counts as final.
    static bool isFinalBooklet(const std::optional<ExamTiming>& timing) {
        return !timing || timing->isFinalBooklet();
    }
    bool operator==(const ExamTiming&) const = default;

    QVariant specializedRemainingTimeValue() const { return optionalVariant(specializedRemainingTime); }
    QVariant generalRemainingTimeValue() const { return optionalVariant(generalRemainingTime); }
};

} // namespace exam
} // namespace nivaro
