/*
 * Loads the contents of one grade's page and publishes them as a state that QML shows. Both init
 * and refresh go through load, which raises a busy flag, lets getGradeContents read and store the
 * result, and lowers the flags again. A ticket from m_request goes with the whole run, so a load
 * that has been overtaken changes neither the contents nor the flags. Changes go through
 * emitState, which also announces a new modal.
 */
#include "modules/grade_dashboard/cubit/grade_dashboard_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "domains/business_repository/business_repository.h"
#include "navigation/context_extentions.h"

namespace nivaro {

// Leaves out two kinds of section and keeps the order of the rest. Before the first successful
// read there are no contents and the list is empty.
QVariantList GradeDashboardState::sectionList() const {
    QVariantList out;
    if (!contents)
        return out;
    for (const DashboardSection& s : contents->sections) {
        if (s.kind() == SectionKind::GradeSection || s.kind() == SectionKind::AppContentSection)
            continue;
        out << QVariant::fromValue(s);
    }
    return out;
}

// The grade is 0 until setGradeId is called, so QML has to set it before onInit.
GradeDashboardCubit::GradeDashboardCubit(QObject* parent)
    : GradeDashboardCubit(ContextExtentions::instance()->businessRepo(), 0, parent) {}

GradeDashboardCubit::GradeDashboardCubit(const BusinessRepository* business, int gradeId, QObject* parent)
    : QObject(parent), m_business(business), m_gradeId(gradeId) {}

// Only stores the number; the contents change with the next load.
void GradeDashboardCubit::setGradeId(int gradeId) {
    if (gradeId == m_gradeId)
        return;
    m_gradeId = gradeId;
    emit gradeIdChanged();
}

QString GradeDashboardCubit::gradeTitle(int gradeId) {
    switch (gradeId) {
    case 4:
        return QStringLiteral("محتوای ویژه پایه چهارم");
    case 5:
        return QStringLiteral("محتوای ویژه پایه پنجم");
    case 6:
        return QStringLiteral("محتوای ویژه پایه ششم");
    case 7:
        return QStringLiteral("محتوای ویژه پایه هفتم");
    case 8:
        return QStringLiteral("محتوای ویژه پایه هشتم");
    default:
        // Grades outside 4 to 8 get a null string, which QML sees as empty text.
        return {};
    }
}

void GradeDashboardCubit::emitState(const GradeDashboardState& next) {
    if (next == m_state)
        return;
    // Taken before m_state is overwritten, for the comparison below. A modal is announced only
    // when it is new or different, so a change of the busy flags alone does not open the same one
    // again.
    const std::optional<Modal> before = m_state.modal();
    m_state = next;
    emit stateChanged();
    const std::optional<Modal> now = m_state.modal();
    if (now && now != before)
        emit showModal(QVariant::fromValue(*now));
}

// The argument picks which flag is raised, but the end lowers both. If refresh starts while init
// runs, loading and refreshing are both true; init ends without touching them, and refresh clears
// the two.
QCoro::Task<> GradeDashboardCubit::load(bool withLoading) {
    const LatestRequest::Ticket ticket = m_request.start();
    GradeDashboardState s = m_state;
    (withLoading ? s.loading : s.refreshing) = true;
    emitState(s);
    std::exception_ptr failure;
    try {
        // The same ticket is passed on, so both methods agree on whether this load is still the
        // newest.
        co_await getGradeContents(ticket);
    } catch (...) {
        failure = std::current_exception();
    }
    // A newer load owns the flags now; a failure is still passed on (its notice is shown).
    if (ticket.isLatest()) {
        s = m_state;
        s.loading = false;
        s.refreshing = false;
        emitState(s);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> GradeDashboardCubit::getGradeContents(LatestRequest::Ticket ticket) {
    if (!m_business)
        throw StateError(QStringLiteral("GradeDashboardCubit has no business repository"));
    try {
        Contents contents = co_await m_business->readContents(m_gradeId);
        if (!ticket.isLatest())
            co_return;
        // A fresh copy, since the state may have changed during the read. The status is worked out
        // before the contents are moved into it.
        GradeDashboardState s = m_state;
        s.dashboardPageStatus =
            contents.sections.isEmpty() ? GradeDashboardPageStatus::empty : GradeDashboardPageStatus::filled;
        s.contents = std::move(contents);
        s.contentsVersion = m_nextVersion++;
        emitState(s);
    } catch (...) {
        // The contents of an earlier load stay in the state; only the status turns to error. The
        // exception goes on to load, which still has to lower the flags.
        if (ticket.isLatest()) {
            GradeDashboardState s = m_state;
            s.dashboardPageStatus = GradeDashboardPageStatus::error;
            emitState(s);
        }
        throw;
    }
}

// A retry uses this too and so raises loading, while refresh raises refreshing.
QCoro::Task<> GradeDashboardCubit::init() {
    return load(true);
}

QCoro::Task<> GradeDashboardCubit::refresh() {
    return load(false);
}

void GradeDashboardCubit::onInit() {
    runDetached(init(), QStringLiteral("grade dashboard load"));
}
void GradeDashboardCubit::onRetry() {
    runDetached(init(), QStringLiteral("grade dashboard retry"));
}
void GradeDashboardCubit::onRefresh() {
    runDetached(refresh(), QStringLiteral("grade dashboard refresh"));
}

} // namespace nivaro
