#pragma once

#include "reference_records.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace nivaro {

// List items: cards show only the picture and at most one corner badge, so most text the service
// sends is validated and dropped. The name or title is kept: it names the card for screen readers.

// Also the item of the student's own course, booklet, homework and quiz lists.
struct Course {
    Q_GADGET
    QML_VALUE_TYPE(course)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString logoPicPath MEMBER logoPicPath CONSTANT)
    Q_PROPERTY(double discountPercent MEMBER discountPercent CONSTANT)
    Q_PROPERTY(bool isVIPGift MEMBER isVIPGift CONSTANT)
    Q_PROPERTY(bool isFree MEMBER isFree CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    int id = 0;
    QString logoPicPath;
    double discountPercent = 0;
    bool isVIPGift = false;
    bool isFree = false; // "DiscountPrice" is 0
    QString name;
    static Course fromMap(const QJsonObject& map);
};

// A course of category 2 whose meetings are exams.
struct ExamGroup {
    Q_GADGET
    QML_VALUE_TYPE(examGroup)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString logoPicPath MEMBER logoPicPath CONSTANT)
    Q_PROPERTY(double discountPercent MEMBER discountPercent CONSTANT)
    Q_PROPERTY(bool isFree MEMBER isFree CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    int id = 0;
    QString logoPicPath;
    double discountPercent = 0;
    bool isFree = false;
    QString name;
    static ExamGroup fromMap(const QJsonObject& map);
};

struct BookletGroup {
    Q_GADGET
    QML_VALUE_TYPE(bookletGroup)
    Q_PROPERTY(int bookletGroupId MEMBER bookletGroupId CONSTANT)
    Q_PROPERTY(QString logoPicPath MEMBER logoPicPath CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
public:
    int bookletGroupId = 0;
    QString logoPicPath;
    QString title;
    static BookletGroup fromMap(const QJsonObject& map);
};

// A group of sample questions.
struct QuestionGroup {
    Q_GADGET
    QML_VALUE_TYPE(questionGroup)
    Q_PROPERTY(int sampleQuestionGroupId MEMBER sampleQuestionGroupId CONSTANT)
    Q_PROPERTY(QString logoPicPath MEMBER logoPicPath CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
public:
    int sampleQuestionGroupId = 0;
    QString logoPicPath;
    QString title;
    static QuestionGroup fromMap(const QJsonObject& map);
};

// A training video as listed.
struct Video {
    Q_GADGET
    QML_VALUE_TYPE(video)
    Q_PROPERTY(int trainingVideoId MEMBER trainingVideoId CONSTANT)
    Q_PROPERTY(QString posterLink MEMBER posterLink CONSTANT)
    Q_PROPERTY(bool isVIP MEMBER isVIP CONSTANT)
    Q_PROPERTY(bool isFavorite MEMBER isFavorite CONSTANT)
    Q_PROPERTY(QVariant applicationModal READ applicationModalValue CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
public:
    int trainingVideoId = 0;
    QString posterLink;
    bool isVIP = false;
    bool isFavorite = false;
    std::optional<Modal> applicationModal;
    QString title;
    static Video fromMap(const QJsonObject& map);
    QVariant applicationModalValue() const;
};

// One booklet (a PDF file).
struct Booklet {
    Q_GADGET
    QML_VALUE_TYPE(booklet)
    Q_PROPERTY(int bookletId MEMBER bookletId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString filePath MEMBER filePath CONSTANT)
    Q_PROPERTY(bool isFavorite MEMBER isFavorite CONSTANT)
    Q_PROPERTY(bool isVip MEMBER isVip CONSTANT)
    Q_PROPERTY(QVariant applicationModal READ applicationModalValue CONSTANT)
public:
    int bookletId = 0;
    QString title;
    QString description;
    QString filePath;
    bool isFavorite = false;
    bool isVip = false;
    std::optional<Modal> applicationModal;
    static Booklet fromMap(const QJsonObject& map);
    QVariant applicationModalValue() const;
};

// One sample question (a PDF file); the same shape as Booklet with its own id key.
struct Question {
    Q_GADGET
    QML_VALUE_TYPE(question)
    Q_PROPERTY(int sampleQuestionId MEMBER sampleQuestionId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(QString filePath MEMBER filePath CONSTANT)
    Q_PROPERTY(bool isFavorite MEMBER isFavorite CONSTANT)
    Q_PROPERTY(bool isVip MEMBER isVip CONSTANT)
    Q_PROPERTY(QVariant applicationModal READ applicationModalValue CONSTANT)
public:
    int sampleQuestionId = 0;
    QString title;
    QString description;
    QString filePath;
    bool isFavorite = false;
    bool isVip = false;
    std::optional<Modal> applicationModal;
    static Question fromMap(const QJsonObject& map);
    QVariant applicationModalValue() const;
};

} // namespace nivaro
