/*
 * Implements five section lists that differ only in the repository call and the record type. Each
 * fetchItems() notes the section id and the places for title and rows, awaits its call, and
 * returns a step that will store the answer. Nothing is stored here: the returned Keep does that
 * when it is run, so an answer that has been overtaken can be dropped. No member is touched after
 * the await, which lets a fetch end harmlessly if its cubit is gone by then.
 */
#include "modules/catalog/cubit/section_list_cubit.h"

#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"

namespace nivaro {

namespace {
// Looked up when a cubit is built through its parent-only constructor. The other constructors take
// the repository from the caller and do not come here.
const BusinessRepository* appBusiness() {
    return ContextExtentions::instance()->businessRepo();
}
} // namespace

SectionListCubit::SectionListCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

void SectionListCubit::setSectionId(int id) {
    // Setting the same id again emits nothing, which also ends a binding that writes back the
    // value it has just read. A new id is only stored and announced: no load starts here.
    if (id == m_sectionId)
        return;
    m_sectionId = id;
    emit sectionIdChanged();
}

// A section's call takes the section id and the search text, never filter values.

CoursesSectionCubit::CoursesSectionCubit(QObject* parent) : CoursesSectionCubit(appBusiness(), parent) {}
// The parent-only constructor delegates to this one, so both leave the cubit set up the same way.
CoursesSectionCubit::CoursesSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

// The filter parameter has no name because it is not used: a section is narrowed by the search
// text alone.
QCoro::Task<CatalogListCubit::Keep> CoursesSectionCubit::fetchItems(CatalogFilterState, QString search) {
    // Copied before the await, so a later setSectionId() does not alter a request already on its
    // way.
    const int id = sectionId();
    QString* title = titleSlot();
    // Taking the address now keeps "this" out of the step returned below. The pointer may be used
    // only while the cubit lives.
    auto* items = &m_items;
    // The two empty optionals stand where this call takes filter values.
    CourseSectionDetail detail =
        co_await m_business->readCoursesSection(std::nullopt, std::nullopt, search, id);
    // Builds the storing step without running it, so the title and rows on show stay as they are
    // for now.
    co_return keepSection(title, items, std::move(detail));
}

ExamGroupsSectionCubit::ExamGroupsSectionCubit(QObject* parent)
    : ExamGroupsSectionCubit(appBusiness(), parent) {}
ExamGroupsSectionCubit::ExamGroupsSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

QCoro::Task<CatalogListCubit::Keep> ExamGroupsSectionCubit::fetchItems(CatalogFilterState, QString search) {
    const int id = sectionId();
    QString* title = titleSlot();
    auto* items = &m_items;
    // Same argument order as the courses call: two empty filter values, the search text, then the
    // id.
    ExamGroupSectionDetail detail =
        co_await m_business->readExamGroupsSection(std::nullopt, std::nullopt, search, id);
    co_return keepSection(title, items, std::move(detail));
}

QuestionGroupsSectionCubit::QuestionGroupsSectionCubit(QObject* parent)
    : QuestionGroupsSectionCubit(appBusiness(), parent) {}
QuestionGroupsSectionCubit::QuestionGroupsSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

QCoro::Task<CatalogListCubit::Keep> QuestionGroupsSectionCubit::fetchItems(CatalogFilterState,
                                                                           QString search) {
    const int id = sectionId();
    QString* title = titleSlot();
    auto* items = &m_items;
    // This call has one filter value, not two, so a single empty optional comes before the search
    // text.
    QuestionGroupSectionDetail detail =
        co_await m_business->readQuestionGroupsSection(std::nullopt, search, id);
    co_return keepSection(title, items, std::move(detail));
}

BookletGroupsSectionCubit::BookletGroupsSectionCubit(QObject* parent)
    : BookletGroupsSectionCubit(appBusiness(), parent) {}
BookletGroupsSectionCubit::BookletGroupsSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

QCoro::Task<CatalogListCubit::Keep> BookletGroupsSectionCubit::fetchItems(CatalogFilterState,
                                                                          QString search) {
    const int id = sectionId();
    QString* title = titleSlot();
    auto* items = &m_items;
    // Like the question groups call, with one empty filter value.
    BookletGroupSectionDetail detail =
        co_await m_business->readBookletGroupsSection(std::nullopt, search, id);
    co_return keepSection(title, items, std::move(detail));
}

VideosSectionCubit::VideosSectionCubit(QObject* parent) : VideosSectionCubit(appBusiness(), parent) {}
VideosSectionCubit::VideosSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

QCoro::Task<CatalogListCubit::Keep> VideosSectionCubit::fetchItems(CatalogFilterState, QString search) {
    const int id = sectionId();
    QString* title = titleSlot();
    auto* items = &m_items;
    // Here the id comes before the search text, the reverse of the other four calls. Keep this in
    // mind when copying a fetch from one class to another.
    VideoSectionDetail detail =
        co_await m_business->readVideosSection(std::nullopt, std::nullopt, id, search);
    co_return keepSection(title, items, std::move(detail));
}

} // namespace nivaro
