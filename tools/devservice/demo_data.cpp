/*
 * Turns a seed file into a complete demo catalog, held in memory and looked up by id. Loading
 * first reads the levels, lessons and teachers, then uses their counts as moduli to spread
 * generated courses, exam groups, file groups and videos over them, so the same seed and scale
 * give the same catalog. Hashes from id to list position are filled along the way, and the lookups
 * return pointers into those lists. Loading must therefore succeed once before a lookup is made,
 * and the lists must not change afterwards.
 */
#include "demo_data.h"

#include <QFile>
#include <QJsonDocument>

namespace devservice {

namespace {

// Replaces the placeholders one after another. Whitespace is collapsed at the end, so a pattern
// whose lesson or level is empty leaves no double or trailing space.
QString fill(QString pattern, const QString& lesson, const QString& level, int n) {
    return pattern.replace(QLatin1String("{lesson}"), lesson)
        .replace(QLatin1String("{level}"), level)
        .replace(QLatin1String("{n}"), QString::number(n))
        .simplified();
}

// Anything but an array gives an empty list. An element that is not a string becomes an empty
// string, so positions, and the ids made from them, don't shift.
QStringList strings(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& e : v.toArray())
        out << e.toString();
    return out;
}

// Rounds half up for amounts that are not negative: 487500 becomes 488000 and 487499 becomes
// 487000.
int roundThousand(double v) {
    return int(v / 1000.0 + 0.5) * 1000;
}

} // namespace

// Appends to the lists without clearing them, so call it once on a fresh object. After a false
// return the object may be partly filled and error holds the reason.
bool DemoData::load(const QString& seedPath, int scale, QString* error) {
    QFile f(seedPath);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read seed %1: %2").arg(seedPath, f.errorString());
        return false;
    }
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (!doc.isObject()) {
        *error = QStringLiteral("seed %1 is not a JSON object: %2").arg(seedPath, pe.errorString());
        return false;
    }
    seed = doc.object();
    scale = qMax(1, scale);

    // Ids are positions plus one, which levelName relies on when it turns an id back into an
    // index.
    const QStringList levelNames = strings(seed[QLatin1String("levels")]);
    for (int i = 0; i < levelNames.size(); ++i)
        levels.append({i + 1, levelNames[i]});
    lessons = strings(seed[QLatin1String("lessons")]);
    teachers = strings(seed[QLatin1String("teachers")]);
    topStudents = strings(seed[QLatin1String("topStudents")]);
    slides = strings(seed[QLatin1String("slides")]);
    for (const QJsonValue& b : seed[QLatin1String("banners")].toArray())
        bannerTitles << b[QLatin1String("title")].toString();
    // The generators below take remainders by these three sizes, so an empty list would mean a
    // division by zero.
    if (levels.isEmpty() || lessons.isEmpty() || teachers.isEmpty()) {
        *error = QStringLiteral("seed %1 needs levels, lessons and teachers").arg(seedPath);
        return false;
    }

    // The city counter runs on across provinces, which keeps a city id unique without its
    // province.
    int cityId = 1;
    int provinceId = 1;
    for (const QJsonValue& p : seed[QLatin1String("provinces")].toArray()) {
        Province prov{provinceId++, p[QLatin1String("name")].toString(), {}};
        for (const QString& c : strings(p[QLatin1String("cities")]))
            prov.cities.append({cityId++, c});
        provinces.append(prov);
    }

    for (const QJsonValue& u : seed[QLatin1String("users")].toArray()) {
        SeedUser su;
        su.mobile = u[QLatin1String("mobile")].toString();
        su.firstName = u[QLatin1String("firstName")].toString();
        su.lastName = u[QLatin1String("lastName")].toString();
        su.gender = u[QLatin1String("gender")].toInt();
        su.levelId = u[QLatin1String("level")].toInt();
        su.provinceId = u[QLatin1String("province")].toInt();
        // The seed gives the city as a 1-based position within its province; here it becomes the
        // global city id. A position out of range yields 0, meaning no city. Provinces have to be
        // loaded before this.
        const int cityIndex = u[QLatin1String("city")].toInt() - 1;
        if (su.provinceId >= 1 && su.provinceId <= provinces.size())
            su.cityId = provinces[su.provinceId - 1].cities.value(cityIndex).first;
        su.vip = u[QLatin1String("vip")].toBool();
        users.append(su);
    }

    const QJsonObject codes = seed[QLatin1String("discountCodes")].toObject();
    // Codes are stored in upper case, so a lookup has to use upper case too.
    for (auto it = codes.begin(); it != codes.end(); ++it)
        discountCodes.insert(it.key().toUpper(), it.value().toInt());

    for (const QJsonValue& q : seed[QLatin1String("examQuestions")].toArray())
        questions.append({q[QLatin1String("lesson")].toString(), q[QLatin1String("text")].toString(),
                          strings(q[QLatin1String("options")])});

    const QJsonObject counts = seed[QLatin1String("counts")].toObject();
    const QJsonObject titles = seed[QLatin1String("titles")].toObject();
    const int nLevels = levels.size();
    const int nLessons = lessons.size();
    auto levelOf = [&](int i) { return levels[i % nLevels].id; };
    // Adding i / nLevels shifts the lesson after each round of levels. With 6 levels and 6
    // lessons, items 0 and 6 are both level 1 but get lessons 1 and 2; without the shift level 1
    // would have lesson 1 only.
    auto lessonOf = [&](int i) { return (i / nLevels + i) % nLessons + 1; };

    const QStringList courseTitles = strings(titles[QLatin1String("course")]);
    const int nCourses = counts[QLatin1String("courses")].toInt(24) * scale;
    for (int i = 0; i < nCourses; ++i) {
        CourseItem c;
        c.id = i + 1;
        c.category = 1;
        c.levelId = levelOf(i);
        c.lessonId = lessonOf(i);
        // With no titles in the seed, qMax prevents a remainder by zero and value() supplies an
        // empty name.
        c.name = fill(courseTitles.value(i % qMax(1, int(courseTitles.size()))), lessonName(c.lessonId),
                      levelName(c.levelId), i + 1);
        c.teacher = i % teachers.size();
        c.picture = i % 4;
        c.meetingCount = 4 + i % 3;
        const int kind = i % 4;
        // Every fourth course is free. Item 3, for example, costs 5 * 150000 = 750000, and 35 %
        // off gives 487500, rounded to 488000.
        c.price = kind == 0 ? 0 : (2 + i % 5) * 150000;
        c.discountPercent = kind == 2 ? 20 : kind == 3 ? 35 : 0;
        c.discountPrice = kind == 0 ? 0 : roundThousand(c.price * (100 - c.discountPercent) / 100.0);
        c.vipGift = i % 6 == 5;
        courses.append(c);
    }
    const QStringList examTitles = strings(titles[QLatin1String("examGroup")]);
    const int nExams = counts[QLatin1String("examGroups")].toInt(8) * scale;
    for (int i = 0; i < nExams; ++i) {
        CourseItem c;
        // Exam groups continue the numbering of the courses, because both share one list and one
        // index: after 24 courses the first group is 25.
        c.id = nCourses + i + 1;
        c.category = 2;
        c.levelId = levelOf(i);
        c.lessonId = lessonOf(i);
        c.name = fill(examTitles.value(i % qMax(1, int(examTitles.size()))), lessonName(c.lessonId),
                      levelName(c.levelId), i + 1);
        c.teacher = (i + 2) % teachers.size();
        c.picture = i % 2;
        c.meetingCount = 3 + i % 2;
        const int kind = i % 3;
        c.price = kind == 0 ? 0 : (1 + i % 3) * 120000;
        c.discountPercent = kind == 2 ? 25 : 0;
        c.discountPrice = kind == 0 ? 0 : roundThousand(c.price * (100 - c.discountPercent) / 100.0);
        c.courseTypeId = i % 2 == 0 ? 1 : 2;
        courses.append(c);
    }
    // Built only after both kinds are in the list, since it stores positions.
    for (int i = 0; i < courses.size(); ++i)
        m_courseIndex.insert(courses[i].id, i);

    auto groups = [&](const char* countKey, int fallback, const char* titleKey, QList<GroupItem>& out,
                      QHash<int, int>& index) {
        const QStringList t = strings(titles[QLatin1String(titleKey)]);
        const int n = counts[QLatin1String(countKey)].toInt(fallback) * scale;
        for (int i = 0; i < n; ++i) {
            GroupItem g;
            g.id = i + 1;
            g.levelId = levelOf(i);
            g.lessonId = lessonOf(i);
            g.title = fill(t.value(i % qMax(1, int(t.size()))), lessonName(g.lessonId), levelName(g.levelId),
                           i + 1);
            g.picture = i % 2;
            g.fileCount = 3 + i % 3;
            // Taken before the append, when the size is exactly the position the new group will
            // get.
            index.insert(g.id, out.size());
            out.append(g);
        }
    };
    groups("bookletGroups", 12, "bookletGroup", bookletGroups, m_bookletIndex);
    groups("questionGroups", 12, "questionGroup", questionGroups, m_questionIndex);

    const QStringList videoTitles = strings(titles[QLatin1String("video")]);
    const int nVideos = counts[QLatin1String("videos")].toInt(24) * scale;
    for (int i = 0; i < nVideos; ++i) {
        VideoItem v;
        v.id = i + 1;
        v.levelId = levelOf(i);
        v.lessonId = lessonOf(i);
        v.title = fill(videoTitles.value(i % qMax(1, int(videoTitles.size()))), lessonName(v.lessonId),
                       levelName(v.levelId), i + 1);
        v.vip = i % 3 == 1;
        v.picture = i % 3;
        m_videoIndex.insert(v.id, videos.size());
        videos.append(v);
    }
    return true;
}

// Returns null for an unknown id. The pointer leads into the list and holds only while the list is
// unchanged.
const CourseItem* DemoData::course(int id) const {
    const auto it = m_courseIndex.constFind(id);
    return it == m_courseIndex.cend() ? nullptr : &courses[*it];
}

const GroupItem* DemoData::bookletGroup(int id) const {
    const auto it = m_bookletIndex.constFind(id);
    return it == m_bookletIndex.cend() ? nullptr : &bookletGroups[*it];
}

const GroupItem* DemoData::questionGroup(int id) const {
    const auto it = m_questionIndex.constFind(id);
    return it == m_questionIndex.cend() ? nullptr : &questionGroups[*it];
}

const VideoItem* DemoData::video(int id) const {
    const auto it = m_videoIndex.constFind(id);
    return it == m_videoIndex.cend() ? nullptr : &videos[*it];
}

QString DemoData::levelName(int levelId) const {
    return levelId >= 1 && levelId <= levels.size() ? levels[levelId - 1].name : QString();
}

QString DemoData::lessonName(int lessonId) const {
    return lessons.value(lessonId - 1);
}

// Titles repeat when there are more meetings than titles. The lookup of the course serves only to
// choose between exam and meeting titles; an unknown course gets the latter.
QString DemoData::meetingName(int meetingId) const {
    const CourseItem* c = course(meetingCourse(meetingId));
    const int n = meetingIndex(meetingId);
    const QJsonObject titles = seed[QLatin1String("titles")].toObject();
    const QStringList t = strings(titles[QLatin1String(c && c->category == 2 ? "exam" : "meeting")]);
    return fill(t.value((n - 1) % qMax(1, int(t.size()))), QString(), QString(), n);
}

// The first meeting is free, the others cost an even share of the full price before discount:
// 750000 over 4 meetings is 187500, rounded to 188000.
int DemoData::meetingPrice(const CourseItem& c, int index) const {
    if (index == 1 || c.price == 0)
        return 0;
    return roundThousand(double(c.price) / c.meetingCount);
}

QString DemoData::text(const QString& group, const QString& key) const {
    return seed[group].toObject()[key].toString();
}

} // namespace devservice
