#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// The demo catalog: a small seed file expanded by code into courses, exam groups, booklet and
// sample-question groups and training videos. Items are compact structs; the JSON records the
// client decodes are built on demand, so a large scale stays cheap in memory.
namespace devservice {

struct Level {
    int id = 0;
    QString name;
};

struct Province {
    int id = 0;
    QString name;
    QList<QPair<int, QString>> cities; // (city id, name); city ids are unique over all provinces
};

// A course (category 1) or an exam group (category 2): both live under the course path.
struct CourseItem {
    int id = 0;
    int category = 1;
    QString name;
    int levelId = 0;
    int lessonId = 0;
    int teacher = 0;
    int price = 0;
    int discountPrice = 0;
    double discountPercent = 0;
    bool vipGift = false;
    int picture = 0;
    int meetingCount = 0;
    int courseTypeId = 1; // exam groups: 1 online, 2 regular
    bool free() const { return discountPrice == 0; }
};

struct GroupItem { // a booklet group or a sample-question group
    int id = 0;
    QString title;
    int levelId = 0;
    int lessonId = 0;
    int picture = 0;
    int fileCount = 0;
};

struct VideoItem {
    int id = 0;
    QString title;
    int levelId = 0;
    int lessonId = 0;
    bool vip = false;
    int picture = 0;
};

struct SeedUser {
    QString mobile;
    QString firstName;
    QString lastName;
    int gender = 0;
    int levelId = 0;
    int provinceId = 0;
    int cityId = 0;
    bool vip = false;
};

struct SeedQuestion {
    QString lesson;
    QString text;
    QStringList options;
};

class DemoData {
public:
    // Reads the seed and expands it; scale multiplies every catalog count.
    bool load(const QString& seedPath, int scale, QString* error);

    // Meeting ids and file ids are derived from their parent's id.
    static int meetingId(int courseId, int index) { return courseId * 100 + index; }
    static int meetingCourse(int meetingId) { return meetingId / 100; }
    static int meetingIndex(int meetingId) { return meetingId % 100; }
    // Online exam ids: a quiz of a course meeting ends in 1, an exam of an exam group in 2.
    static int quizExamId(int meetingId) { return meetingId * 10 + 1; }
    static int subExamId(int meetingId) { return meetingId * 10 + 2; }

    QList<Level> levels;
    QStringList lessons; // lesson id = index + 1
    QList<Province> provinces;
    QStringList teachers;
    QList<SeedUser> users;
    QList<CourseItem> courses; // courses and exam groups, ordered by id
    QList<GroupItem> bookletGroups;
    QList<GroupItem> questionGroups;
    QList<VideoItem> videos;
    QStringList topStudents;
    QStringList slides;
    QStringList bannerTitles;
    QHash<QString, int> discountCodes; // code -> percent
    QList<SeedQuestion> questions;
    QJsonObject seed; // the raw seed for texts read once

    const CourseItem* course(int id) const;
    const GroupItem* bookletGroup(int id) const;
    const GroupItem* questionGroup(int id) const;
    const VideoItem* video(int id) const;
    QString levelName(int levelId) const;
    QString lessonName(int lessonId) const;
    QString meetingName(int meetingId) const;
    int meetingPrice(const CourseItem& c, int index) const;
    QString text(const QString& group, const QString& key) const;

private:
    QHash<int, int> m_courseIndex;
    QHash<int, int> m_bookletIndex;
    QHash<int, int> m_questionIndex;
    QHash<int, int> m_videoIndex;
};

} // namespace devservice
