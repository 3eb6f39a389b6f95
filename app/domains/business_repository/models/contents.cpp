/*
 * Decodes the dashboards, the academy page, online classes and search answers from JSON.
 * Contents::fromMap asks the reader for a list of DashboardSection records; a section reads its
 * common head first, then picks a variant alternative by "TypeId" and, for most kinds, decodes the
 * item list. The accessors further down visit that variant, so callers get the id, title, kind and
 * items without knowing the alternative. Search runs one small helper over five groups. The
 * decoders build fresh values and share no state.
 */
#include "contents.h"

namespace nivaro {

Banner Banner::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Banner");
    Banner out;
    r.checkText("Title");
    out.firstPicPath = r.textOr("FirstPicPath", QString());
    out.firstLink = r.textOr("FirstLink", QString());
    // The second picture and link stay optional, so a banner with one picture can be told from one
    // with two; the first pair falls back to an empty string instead.
    out.secondPicPath = r.optionalText("SecondPicPath");
    out.secondLink = r.optionalText("SecondLink");
    return out;
}

Slider Slider::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Slider");
    Slider out;
    r.checkInt("Id");
    r.checkInt("Inx");
    r.checkText("Title");
    // The key is matched letter by letter, so "PichPath" must stay as it is.
    out.pichPath = r.textOr("PichPath", QString());
    out.link = r.textOr("Link", QString());
    return out;
}

TopStudent TopStudent::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "TopStudent");
    TopStudent out;
    out.studentUserFullName = r.requiredText("StudentUserFullName");
    out.personalPicPath = r.textOr("PersonalPicPath", QString());
    return out;
}

OnlineClass OnlineClass::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "OnlineClass");
    OnlineClass out;
    out.classId = r.requiredInt("ClassId");
    out.picPath = r.optionalText("PicPath");
    out.participantsCount = r.requiredInt("ParticipantsCount");
    out.className = r.requiredText("ClassName");
    return out;
}

OnlineClassLink OnlineClassLink::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "OnlineClassLink");
    return OnlineClassLink{r.requiredText("Link")};
}

namespace {
// Builds a section K that has items. The caller has already read id and title, since they are
// common to the kinds; the item type is taken from K's own list, so CourseSection decodes Course
// records without naming them here.
template <class K> K itemsSection(const JsonReader& r, int id, std::optional<QString> title) {
    K out;
    out.id = id;
    out.title = std::move(title);
    using Item = typename decltype(out.items)::value_type;
    out.items = r.requiredList<Item>("Items");
    return out;
}
} // namespace

DashboardSection DashboardSection::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "DashboardSection");
    // The head is read before the switch because the branches need it. "Items" is read inside
    // itemsSection, so grade and app content sections never look at that key.
    const int id = r.requiredInt("Id");
    // The text is checked but has no say in the choice below; "TypeId" alone decides.
    r.checkText("Type");
    const int typeId = r.requiredInt("TypeId");
    std::optional<QString> title = r.optionalText("Title");
    DashboardSection out;
    switch (typeId) {
    case SectionKind::CourseSection:
        out.section = itemsSection<CourseSection>(r, id, std::move(title));
        break;
    case SectionKind::ExamSection:
        out.section = itemsSection<ExamSection>(r, id, std::move(title));
        break;
    case SectionKind::VideoSection:
        out.section = itemsSection<VideoSection>(r, id, std::move(title));
        break;
    case SectionKind::QuestionSection:
        out.section = itemsSection<QuestionSection>(r, id, std::move(title));
        break;
    case SectionKind::BookletSection:
        out.section = itemsSection<BookletSection>(r, id, std::move(title));
        break;
    case SectionKind::TopStudentSection:
        out.section = itemsSection<TopStudentSection>(r, id, std::move(title));
        break;
    case SectionKind::BannerSection:
        out.section = itemsSection<BannerSection>(r, id, std::move(title));
        break;
    case SectionKind::SliderSection:
        out.section = itemsSection<SliderSection>(r, id, std::move(title));
        break;
    case SectionKind::GradeSection:
        out.section = GradeSection{id, std::move(title)};
        break;
    case SectionKind::AppContentSection:
        out.section = AppContentSection{id, std::move(title)};
        break;
    // Throwing matters here: a default-built variant holds its first alternative, so returning out
    // would pass an unknown kind off as an empty CourseSection with id 0. A "TypeId" of 9 ends up
    // here.
    default:
        throw DecodeError(QStringLiteral("DashboardSection"), QStringLiteral("TypeId"),
                          QStringLiteral("Unknown section type: %1").arg(typeId));
    }
    return out;
}

int DashboardSection::id() const {
    // The generic lambda is compiled for each alternative, so a new section struct without an id
    // field stops the build here.
    return std::visit([](const auto& s) { return s.id; }, section);
}

std::optional<QString> DashboardSection::title() const {
    return std::visit([](const auto& s) { return s.title; }, section);
}

SectionKind::Value DashboardSection::kind() const {
    // The alternatives are listed in the order of the enumeration.
    static constexpr SectionKind::Value kinds[] = {
        SectionKind::CourseSection,     SectionKind::ExamSection,    SectionKind::VideoSection,
        SectionKind::QuestionSection,   SectionKind::BookletSection, SectionKind::TopStudentSection,
        SectionKind::BannerSection,     SectionKind::SliderSection,  SectionKind::GradeSection,
        SectionKind::AppContentSection,
    };
    // The variant index counts from 0 without gaps, while the kind numbers skip 9, so a table is
    // used instead of index + 1: index 8 gives GradeSection, which is 10. A new alternative must
    // take the same position in the variant and in this table.
    return kinds[section.index()];
}

QVariantList DashboardSection::itemsValue() const {
    return std::visit(
        [](const auto& s) -> QVariantList {
            // The test is made at compile time for each alternative. Without "constexpr" the
            // branch reading s.items would have to compile for GradeSection too, which has no such
            // field; that kind gives an empty list. The explicit return type lets the bare {}
            // work.
            if constexpr (requires { s.items; })
                return variantList(s.items);
            else
                return {};
        },
        section);
}

Contents Contents::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Contents");
    Contents out;
    out.freeOnlineClass = r.optionalRecord<OnlineClass>("FreeOnlineClass");
    out.applicationModal = r.optionalRecord<Modal>("ApplicationModal");
    out.sections = r.requiredList<DashboardSection>("Sections");
    return out;
}

AcademyCount AcademyCount::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "AcademyCount");
    AcademyCount out;
    out.courseCount = r.requiredInt("CourseCount");
    out.bookletCount = r.requiredInt("BookletCount");
    out.homeWorkCount = r.requiredInt("HomeWorkCount");
    // Key and field share the spelling "Quez"; the key has to match the JSON exactly.
    out.quezCount = r.requiredInt("QuezCount");
    out.onlineExamCount = r.requiredInt("OnlineExamCount");
    out.onlineClass = r.optionalRecord<OnlineClass>("OnlineClass");
    return out;
}

SearchItem SearchItem::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "SearchItem");
    SearchItem out;
    out.id = r.requiredInt("Id");
    out.title = r.requiredText("Title");
    out.levelName = r.requiredText("LevelName");
    const int type = r.requiredInt("Type");
    // Checked before the cast, because static_cast would accept a number that has no enumerator. 2
    // becomes QuestionGroup; -1 and 5 are refused. The test relies on Exam being the first
    // enumerator and Video the last.
    if (type < SearchItemType::Exam || type > SearchItemType::Video)
        r.fail("Type", QStringLiteral("is not 0 to 4"));
    out.itemType = static_cast<SearchItemType::Value>(type);
    out.isVIP = r.requiredBool("IsVIP");
    out.price = r.requiredInt64("Price");
    out.applicationModal = r.optionalRecord<Modal>("ApplicationModal");
    return out;
}

Search Search::fromMap(const QJsonObject& map) {
    const JsonReader r(map, "Search");
    // Goes down two levels: for {"Courses": {"Data": [...]}} it takes the object under "Courses",
    // then decodes its "Data" array. The key is also passed to the inner reader. group is a named
    // local so that it outlives the reading.
    const auto hits = [&r](const char* key) {
        const QJsonObject group = r.requiredObject(key);
        return JsonReader(group, "Search", key).requiredList<SearchItem>("Data");
    };
    Search out;
    // The groups are requested as required objects. An item's own "Type" is not compared with the
    // list it came in.
    out.onlineExams = hits("OnlineExams");
    out.courses = hits("Courses");
    out.sampleQuestionGroups = hits("SampleQuestionGroups");
    out.bookletGroups = hits("BookletGroups");
    out.trainingVideos = hits("TrainingVideos");
    return out;
}

} // namespace nivaro
