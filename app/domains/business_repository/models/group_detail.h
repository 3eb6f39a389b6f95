/*
 * Holds the value types for the booklet-group, question-group and video pages and for single
 * dashboard sections. The three pages are gadgets that QML reads directly, with their lists
 * converted to QVariantList on request. The section types are plain C++ structs without
 * properties, sharing a title and a typed list through a template base. In each case fromMap is
 * the way in from JSON and throws DecodeError on bad input.
 */
#pragma once

#include "catalog_items.h"
#include "json_reader.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace nivaro {

// The booklet-group page.
struct BookletGroupDetail {
    // The group's id and logo path are checked during decoding but have no field here, so code
    // that needs the id has to get it elsewhere.
    Q_GADGET
    QML_VALUE_TYPE(bookletGroupDetail)
    Q_PROPERTY(QString bannerPicPath MEMBER bannerPicPath CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString levelName MEMBER levelName CONSTANT)
    Q_PROPERTY(QVariantList booklets READ bookletsValue CONSTANT)
    Q_PROPERTY(QVariantList similarBookletGroups READ similarBookletGroupsValue CONSTANT)
public:
    QString bannerPicPath;
    QString title;
    QString levelName;
    // Required in the JSON but possibly empty, and kept in the order received.
    QList<Booklet> booklets;
    QList<BookletGroup> similarBookletGroups;
    static BookletGroupDetail fromMap(const QJsonObject& map);
    // Builds a new list on each read, with a copy of every booklet.
    QVariantList bookletsValue() const { return variantList(booklets); }
    QVariantList similarBookletGroupsValue() const { return variantList(similarBookletGroups); }
};

// The sample-question-group page; the same shape as BookletGroupDetail.
struct QuestionGroupDetail {
    // Declared separately from the booklet page because the item types and the JSON keys differ.
    Q_GADGET
    QML_VALUE_TYPE(questionGroupDetail)
    Q_PROPERTY(QString bannerPicPath MEMBER bannerPicPath CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString levelName MEMBER levelName CONSTANT)
    Q_PROPERTY(QVariantList sampleQuestions READ sampleQuestionsValue CONSTANT)
    Q_PROPERTY(QVariantList similarSampleQuestionGroups READ similarSampleQuestionGroupsValue CONSTANT)
public:
    QString bannerPicPath;
    QString title;
    QString levelName;
    QList<Question> sampleQuestions;
    QList<QuestionGroup> similarSampleQuestionGroups;
    static QuestionGroupDetail fromMap(const QJsonObject& map);
    QVariantList sampleQuestionsValue() const { return variantList(sampleQuestions); }
    QVariantList similarSampleQuestionGroupsValue() const { return variantList(similarSampleQuestionGroups); }
};

// The video page; the video's own fields lie under "TrainingVideoDetail".
struct VideoDetail {
    Q_GADGET
    QML_VALUE_TYPE(videoDetail)
    Q_PROPERTY(int trainingVideoId MEMBER trainingVideoId CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString videoLink MEMBER videoLink CONSTANT)
    Q_PROPERTY(bool isFavorite MEMBER isFavorite CONSTANT)
    Q_PROPERTY(QVariantList similarTrainingVideos READ similarTrainingVideosValue CONSTANT)
public:
    // The defaults here matter only for a value built without fromMap, which sets every field or
    // throws.
    int trainingVideoId = 0;
    QString title;
    QString videoLink;
    // A snapshot from the time of decoding. The property has no change signal, so toggling a
    // favourite does not reach QML through this value.
    bool isFavorite = false;
    QList<Video> similarTrainingVideos;
    static VideoDetail fromMap(const QJsonObject& map);
    QVariantList similarTrainingVideosValue() const { return variantList(similarTrainingVideos); }
};

// A dashboard section opened on a page of its own: its title and its items.
template <class Item> struct SectionDetail {
    // Without Q_GADGET neither field is visible to QML as a property, so C++ code has to pass them
    // on.
    QString title;
    QList<Item> data;
};

// A struct of its own rather than an alias, so that it can carry the fromMap that names its record
// in errors. The section types below follow the same pattern.
struct CourseSectionDetail : SectionDetail<Course> {
    static CourseSectionDetail fromMap(const QJsonObject& map);
};
struct ExamGroupSectionDetail : SectionDetail<ExamGroup> {
    static ExamGroupSectionDetail fromMap(const QJsonObject& map);
};
struct BookletGroupSectionDetail : SectionDetail<BookletGroup> {
    static BookletGroupSectionDetail fromMap(const QJsonObject& map);
};
struct QuestionGroupSectionDetail : SectionDetail<QuestionGroup> {
    static QuestionGroupSectionDetail fromMap(const QJsonObject& map);
};
struct VideoSectionDetail : SectionDetail<Video> {
    static VideoSectionDetail fromMap(const QJsonObject& map);
};

} // namespace nivaro
