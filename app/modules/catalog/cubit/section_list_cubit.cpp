#include "modules/catalog/cubit/section_list_cubit.h"

#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"

#include <QPointer>

namespace nivaro {

namespace {
const BusinessRepository* appBusiness() { return ContextExtentions::instance()->businessRepo(); }
} // namespace

SectionListCubit::SectionListCubit(const BusinessRepository* business, QObject* parent)
    : CatalogListCubit(business, parent) {}

void SectionListCubit::setSectionId(int id) {
    if (id == m_sectionId)
        return;
    m_sectionId = id;
    emit sectionIdChanged();
}

// A section's call takes the section id and the search text, never filter values.

CoursesSectionCubit::CoursesSectionCubit(QObject* parent) : CoursesSectionCubit(appBusiness(), parent) {}
CoursesSectionCubit::CoursesSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

QCoro::Task<qsizetype> CoursesSectionCubit::fetchItems(CatalogFilterState, QString search) {
    QPointer<CoursesSectionCubit> self(this);
    CourseSectionDetail detail = co_await m_business->readCoursesSection(std::nullopt, std::nullopt, search, sectionId());
    co_return self ? keep(std::move(detail), m_items) : 0;
}

ExamGroupsSectionCubit::ExamGroupsSectionCubit(QObject* parent) : ExamGroupsSectionCubit(appBusiness(), parent) {}
ExamGroupsSectionCubit::ExamGroupsSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

QCoro::Task<qsizetype> ExamGroupsSectionCubit::fetchItems(CatalogFilterState, QString search) {
    QPointer<ExamGroupsSectionCubit> self(this);
    ExamGroupSectionDetail detail =
        co_await m_business->readExamGroupsSection(std::nullopt, std::nullopt, search, sectionId());
    co_return self ? keep(std::move(detail), m_items) : 0;
}

QuestionGroupsSectionCubit::QuestionGroupsSectionCubit(QObject* parent)
    : QuestionGroupsSectionCubit(appBusiness(), parent) {}
QuestionGroupsSectionCubit::QuestionGroupsSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

QCoro::Task<qsizetype> QuestionGroupsSectionCubit::fetchItems(CatalogFilterState, QString search) {
    QPointer<QuestionGroupsSectionCubit> self(this);
    QuestionGroupSectionDetail detail = co_await m_business->readQuestionGroupsSection(std::nullopt, search, sectionId());
    co_return self ? keep(std::move(detail), m_items) : 0;
}

BookletGroupsSectionCubit::BookletGroupsSectionCubit(QObject* parent)
    : BookletGroupsSectionCubit(appBusiness(), parent) {}
BookletGroupsSectionCubit::BookletGroupsSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

QCoro::Task<qsizetype> BookletGroupsSectionCubit::fetchItems(CatalogFilterState, QString search) {
    QPointer<BookletGroupsSectionCubit> self(this);
    BookletGroupSectionDetail detail = co_await m_business->readBookletGroupsSection(std::nullopt, search, sectionId());
    co_return self ? keep(std::move(detail), m_items) : 0;
}

VideosSectionCubit::VideosSectionCubit(QObject* parent) : VideosSectionCubit(appBusiness(), parent) {}
VideosSectionCubit::VideosSectionCubit(const BusinessRepository* business, QObject* parent)
    : SectionListCubit(business, parent) {}

QCoro::Task<qsizetype> VideosSectionCubit::fetchItems(CatalogFilterState, QString search) {
    QPointer<VideosSectionCubit> self(this);
    VideoSectionDetail detail = co_await m_business->readVideosSection(std::nullopt, std::nullopt, sectionId(), search);
    co_return self ? keep(std::move(detail), m_items) : 0;
}

} // namespace nivaro
