/*
 * Value types for the dashboards, the academy page and search results. A dashboard section is a
 * std::variant with one struct per kind, so C++ can ask for a concrete kind while QML reads a flat
 * view: id, title, kind number and items. Two enum namespaces give names to the numbers found in
 * the JSON and make them readable from QML. Records enter through fromMap and are then copied
 * around by value. The order of the variant's alternatives is relied on by kind(), so it must
 * change together with the table there.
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
#include <variant>

namespace nivaro {

struct Banner {
    Q_GADGET
    QML_VALUE_TYPE(banner)
    Q_PROPERTY(QString firstPicPath MEMBER firstPicPath CONSTANT)
    Q_PROPERTY(QString firstLink MEMBER firstLink CONSTANT)
    Q_PROPERTY(QVariant secondPicPath READ secondPicPathValue CONSTANT)
    Q_PROPERTY(QVariant secondLink READ secondLinkValue CONSTANT)
public:
    QString firstPicPath;
    QString firstLink;
    // Either may be absent on its own: the type does not tie the second link to the second
    // picture, so test the one you use.
    std::optional<QString> secondPicPath;
    std::optional<QString> secondLink;
    static Banner fromMap(const QJsonObject& map);
    QVariant secondPicPathValue() const { return optionalVariant(secondPicPath); }
    QVariant secondLinkValue() const { return optionalVariant(secondLink); }
};

struct Slider {
    Q_GADGET
    QML_VALUE_TYPE(slider)
    Q_PROPERTY(QString pichPath MEMBER pichPath CONSTANT)
    Q_PROPERTY(QString link MEMBER link CONSTANT)
public:
    QString pichPath;
    QString link;
    static Slider fromMap(const QJsonObject& map);
};

struct TopStudent {
    Q_GADGET
    QML_VALUE_TYPE(topStudent)
    Q_PROPERTY(QString studentUserFullName MEMBER studentUserFullName CONSTANT)
    Q_PROPERTY(QString personalPicPath MEMBER personalPicPath CONSTANT)
public:
    QString studentUserFullName;
    QString personalPicPath;
    static TopStudent fromMap(const QJsonObject& map);
};

struct OnlineClass {
    Q_GADGET
    QML_VALUE_TYPE(onlineClass)
    Q_PROPERTY(int classId MEMBER classId CONSTANT)
    Q_PROPERTY(QVariant picPath READ picPathValue CONSTANT)
    Q_PROPERTY(int participantsCount MEMBER participantsCount CONSTANT)
    Q_PROPERTY(QString className MEMBER className CONSTANT)
public:
    int classId = 0;
    // Test for a value before use; QML gets it through picPathValue().
    std::optional<QString> picPath;
    int participantsCount = 0;
    QString className;
    static OnlineClass fromMap(const QJsonObject& map);
    QVariant picPathValue() const { return optionalVariant(picPath); }
};

struct OnlineClassLink {
    // The one field lets fromMap build the struct with OnlineClassLink{text}. A field added before
    // it would take that text instead. There is no Q_GADGET, so the link is for C++ callers.
    QString link;
    static OnlineClassLink fromMap(const QJsonObject& map);
};

// The kinds of dashboard section, numbered by the service's "TypeId" (9 is not one).
namespace SectionKind {
// Gives the namespace a meta-object, which Q_ENUM_NS needs in order to register the enum; QML can
// then write SectionKind.CourseSection. The namespace also keeps the enumerators apart from the
// structs of the same names below.
Q_NAMESPACE
QML_ELEMENT
enum Value {
    // These values are compared directly with the number in the JSON, so they must not be
    // renumbered to close the gap before 10.
    CourseSection = 1,
    ExamSection = 2,
    VideoSection = 3,
    QuestionSection = 4,
    BookletSection = 5,
    TopStudentSection = 6,
    BannerSection = 7,
    SliderSection = 8,
    GradeSection = 10,
    AppContentSection = 11,
};
Q_ENUM_NS(Value)
} // namespace SectionKind

// Common shape of the kinds that carry a list. itemsSection fills it by these three names, and
// itemsValue() detects the kind by the presence of items, so renaming that field would quietly
// make the QML list empty.
template <class Item> struct ItemsSection {
    int id = 0;
    std::optional<QString> title;
    QList<Item> items;
};

// Derived structs instead of one shared type: std::get_if<K> needs K to occur exactly once in the
// variant, and the names let as<VideoSection>() say what it wants.
struct CourseSection : ItemsSection<Course> {};
struct ExamSection : ItemsSection<ExamGroup> {};
struct VideoSection : ItemsSection<Video> {};
struct QuestionSection : ItemsSection<QuestionGroup> {};
struct BookletSection : ItemsSection<BookletGroup> {};
struct TopStudentSection : ItemsSection<TopStudent> {};
struct BannerSection : ItemsSection<Banner> {};
struct SliderSection : ItemsSection<Slider> {};
// No items field. Keep id before title: the decoder fills this struct by position, as
// GradeSection{id, title}.
struct GradeSection {
    int id = 0;
    std::optional<QString> title;
};
struct AppContentSection {
    int id = 0;
    std::optional<QString> title;
};

// One dashboard section: the kind chosen by "TypeId". C++ reaches the kind through as<K>(); QML
// reads the head, the kind number and the (few) items.
struct DashboardSection {
    Q_GADGET
    QML_VALUE_TYPE(dashboardSection)
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(QVariant title READ titleValue CONSTANT)
    Q_PROPERTY(nivaro::SectionKind::Value kind READ kind CONSTANT)
    Q_PROPERTY(QVariantList items READ itemsValue CONSTANT)
public:
    using Kind =
        std::variant<CourseSection, ExamSection, VideoSection, QuestionSection, BookletSection,
                     TopStudentSection, BannerSection, SliderSection, GradeSection, AppContentSection>;
    // A default-built DashboardSection holds the first alternative, an empty CourseSection with id
    // 0, so it reports a kind even before anything was decoded.
    Kind section;

    // Any "TypeId" but the ten kinds fails with "Unknown section type: " and the value.
    static DashboardSection fromMap(const QJsonObject& map);

    // Gives nullptr when the section is of another kind, so test the result. The pointer leads
    // into this object: it is valid while the object lives and section is not assigned again.
    // Calling it on a temporary leaves it dangling.
    template <class K> const K* as() const { return std::get_if<K>(&section); }
    int id() const;
    std::optional<QString> title() const;
    SectionKind::Value kind() const;
    // title() returns a copy of the optional, which is then turned into a QVariant for QML.
    QVariant titleValue() const { return optionalVariant(title()); }
    QVariantList itemsValue() const;
};

// The home and grade dashboards.
struct Contents {
    // Both may be missing, while the section list is required and may still be empty.
    std::optional<OnlineClass> freeOnlineClass;
    std::optional<Modal> applicationModal;
    QList<DashboardSection> sections;
    static Contents fromMap(const QJsonObject& map);
};

// The student's academy page.
struct AcademyCount {
    Q_GADGET
    QML_VALUE_TYPE(academyCount)
    Q_PROPERTY(int courseCount MEMBER courseCount CONSTANT)
    Q_PROPERTY(int bookletCount MEMBER bookletCount CONSTANT)
    Q_PROPERTY(int homeWorkCount MEMBER homeWorkCount CONSTANT)
    Q_PROPERTY(int quezCount MEMBER quezCount CONSTANT)
    Q_PROPERTY(int onlineExamCount MEMBER onlineExamCount CONSTANT)
    Q_PROPERTY(QVariant onlineClass READ onlineClassValue CONSTANT)
public:
    int courseCount = 0;
    int bookletCount = 0;
    int homeWorkCount = 0;
    int quezCount = 0;
    int onlineExamCount = 0;
    std::optional<OnlineClass> onlineClass;
    static AcademyCount fromMap(const QJsonObject& map);
    QVariant onlineClassValue() const { return optionalVariant(onlineClass); }
};

namespace SearchItemType {
Q_NAMESPACE
QML_ELEMENT
enum Value { Exam, Course, QuestionGroup, BookletGroup, Video };
Q_ENUM_NS(Value)
} // namespace SearchItemType

struct SearchItem {
    Q_GADGET
    QML_VALUE_TYPE(searchItem)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString levelName MEMBER levelName CONSTANT)
    Q_PROPERTY(nivaro::SearchItemType::Value itemType MEMBER itemType CONSTANT)
    Q_PROPERTY(bool isVIP MEMBER isVIP CONSTANT)
    Q_PROPERTY(qint64 price MEMBER price CONSTANT)
    Q_PROPERTY(QVariant applicationModal READ applicationModalValue CONSTANT)
public:
    int id = 0;
    QString title;
    QString levelName;
    SearchItemType::Value itemType = SearchItemType::Exam; // "Type" 0 to 4
    bool isVIP = false;
    // The amount itself is kept here, unlike in Course, which stores just whether it is zero.
    qint64 price = 0;
    std::optional<Modal> applicationModal;
    static SearchItem fromMap(const QJsonObject& map);
    QVariant applicationModalValue() const { return optionalVariant(applicationModal); }
};

// The search answer: five lists, each from the "Data" array inside its own key.
struct Search {
    // The lists share one item type, so a merged list can still be sorted out by itemType.
    QList<SearchItem> onlineExams;
    QList<SearchItem> courses;
    QList<SearchItem> sampleQuestionGroups;
    QList<SearchItem> bookletGroups;
    QList<SearchItem> trainingVideos;
    static Search fromMap(const QJsonObject& map);
};

} // namespace nivaro
