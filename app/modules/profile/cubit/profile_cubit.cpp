/*
 * Loads the lists behind the profile form, fills the form from the stored student, checks it and
 * sends the change. State changes go through update(), which edits a copy and signals only when
 * the copy differs. List reads, city reads and saves each have their own request counter, so a
 * newer request outdates only those of its own kind. Construction starts the first list read; the
 * dialog then calls onProfileEditShown before the student edits, and a save runs validate before
 * editProfile.
 */
#include "modules/profile/cubit/profile_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "data_providers/business_ws/business_http_client.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/profile_edit_refused.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QPointer>
#include <exception>

namespace nivaro {

namespace {
template <typename T> QVariantList toVariants(const QList<T>& list) {
    QVariantList out;
    out.reserve(list.size());
    for (const T& item : list)
        out << QVariant::fromValue(item);
    return out;
}

// Order counts: the same records in another sequence are a change. Only value and text are
// compared, so a difference in anything else would go unnoticed by the state.
template <typename T> bool sameRecords(const QList<T>& a, const QList<T>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].value != b[i].value || a[i].text != b[i].text)
            return false;
    return true;
}

// Awaits a list read; a failure leaves the list empty and is kept to be passed on later.
template <typename T> QCoro::Task<QList<T>> orEmpty(QCoro::Task<QList<T>> task, std::exception_ptr& failure) {
    // `failure` belongs to the caller's frame, so the caller has to await this task before it
    // leaves.
    try {
        co_return co_await std::move(task);
    } catch (...) {
        // The first failure is kept and later ones are dropped, as only one can be rethrown.
        if (!failure)
            failure = std::current_exception();
    }
    co_return QList<T>{};
}

// Accepts ASCII digits only, so Persian digits such as ۱۲۳ fail. Empty text passes, which is why
// the caller checks the length itself.
bool allDigits(const QString& text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}
} // namespace

QVariantList ProfileState::cityList() const {
    return toVariants(cities);
}
QVariantList ProfileState::provinceList() const {
    return toVariants(provinces);
}
QVariantList ProfileState::levelList() const {
    return toVariants(educationalLevels);
}

// Every field of the state has to be compared here. update() returns before storing when the
// states are equal, so a change to a field left out would be lost, not just unsignalled.
bool ProfileState::operator==(const ProfileState& o) const {
    return loading == o.loading && profileloading == o.profileloading &&
           sameRecords(educationalLevels, o.educationalLevels) && selectedLevelId == o.selectedLevelId &&
           sameRecords(cities, o.cities) && sameRecords(provinces, o.provinces) &&
           selectedCityId == o.selectedCityId && selectedProvinceId == o.selectedProvinceId &&
           selectedGender == o.selectedGender && closeEditDialog == o.closeEditDialog;
}

ProfileCubit::ProfileCubit(QObject* parent) : QObject(parent) {
    auto* context = ContextExtentions::instance();
    m_businessRepo = context->businessRepo();
    m_userRepo = context->userRepo();
    // Needs m_userRepo to be set already. Missing repositories do not stop construction: the
    // connection is skipped and the list read fails with requireRepos' error.
    followStudent();
    runDetached(onInit(), QStringLiteral("profile: lists"));
}

ProfileCubit::ProfileCubit(const BusinessRepository& businessRepo, UserRepository& userRepo, QObject* parent)
    : QObject(parent), m_businessRepo(&businessRepo), m_userRepo(&userRepo) {
    followStudent();
    runDetached(onInit(), QStringLiteral("profile: lists"));
}

// Forwards the repository's signal as studentChanged. Nothing is cached here: the student getters
// ask for the stored user on each read, so the signal alone brings the card up to date.
void ProfileCubit::followStudent() {
    if (m_userRepo)
        connect(m_userRepo, &UserRepository::userStream, this, &ProfileCubit::studentChanged);
}

namespace {
std::optional<User> storedOf(UserRepository* repo) {
    return repo ? repo->storedUser() : std::nullopt;
}
} // namespace

QString ProfileCubit::studentName() const {
    const std::optional<User> user = storedOf(m_userRepo);
    return user ? user->fullName() : QString();
}
// The account's user name serves as the mobile number, here and in the edit dialog.
QString ProfileCubit::studentMobile() const {
    const std::optional<User> user = storedOf(m_userRepo);
    return user ? user->userName : QString();
}
QString ProfileCubit::studentLevel() const {
    const std::optional<User> user = storedOf(m_userRepo);
    return user ? user->levelName.value_or(QString()) : QString();
}
QString ProfileCubit::studentPicture() const {
    const std::optional<User> user = storedOf(m_userRepo);
    return user ? user->personalPicPath.value_or(QString()) : QString();
}

// The callers are coroutines, so the exception is held in their task and surfaces where that task
// is awaited.
void ProfileCubit::requireRepos() const {
    // Only a screen built without start-up (a test of the screen alone) lacks them.
    if (!m_businessRepo || !m_userRepo)
        throw StateError("The profile tab needs the repositories made by start-up");
}

void ProfileCubit::setMobile(const QString& v) {
    if (v == m_mobile)
        return;
    m_mobile = v;
    emit mobileChanged();
}

void ProfileCubit::setFirstName(const QString& v) {
    if (v == m_firstName)
        return;
    m_firstName = v;
    emit firstNameChanged();
}

void ProfileCubit::setLastName(const QString& v) {
    if (v == m_lastName)
        return;
    m_lastName = v;
    emit lastNameChanged();
}

void ProfileCubit::setNationalCode(const QString& v) {
    if (v == m_nationalCode)
        return;
    m_nationalCode = v;
    emit nationalCodeChanged();
}

// Cities are read only on a refresh, since at construction no province has been chosen. One failed
// list does not keep the others from being shown: the first failure is rethrown at the end.
QCoro::Task<> ProfileCubit::readLists(bool withCities) {
    requireRepos();
    const LatestRequest::Ticket ticket = m_lists.start();
    update([](ProfileState& s) { s.profileloading = true; });
    std::exception_ptr failure;
    // Started together, awaited together: the loading state covers all of them.
    auto provinces = orEmpty(m_businessRepo->readProvinces(), failure);
    auto levels = orEmpty(m_businessRepo->readEducationalLevels(), failure);
    if (withCities) {
        // Unlike orEmpty, fetchCities throws. Leaving here would end the frame whose `failure` the
        // two running reads still refer to, so the exception is kept until they have been awaited.
        try {
            co_await fetchCities(m_state.selectedProvinceId);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    QList<Province> provinceList = co_await std::move(provinces);
    QList<EducationalLevel> levelList = co_await std::move(levels);
    // An outdated read leaves profileloading raised, because the newer read lowers it, and its own
    // failure is dropped.
    if (!ticket.isLatest())
        co_return; // closed, or a newer read runs
    // One update, so the page gets both lists and the end of loading in a single signal. A list
    // that failed replaces the earlier one with an empty one.
    update([&](ProfileState& s) {
        s.provinces = std::move(provinceList);
        s.educationalLevels = std::move(levelList);
        s.profileloading = false;
    });
    // Comes after the update, so a failure cannot leave the page loading.
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> ProfileCubit::onInit() {
    co_await readLists(false);
}

QCoro::Task<> ProfileCubit::onRefresh() {
    co_await readLists(true);
}

QCoro::Task<> ProfileCubit::fetchCities(int provinceId) {
    requireRepos();
    // Taken before the province is looked at, so choosing "none" (-1) also outdates a read that is
    // still running.
    const LatestRequest::Ticket ticket = m_cities.start();
    // Without a province there are no cities to offer; the service has no list for "none".
    QList<City> cities;
    if (provinceId != -1) {
        try {
            cities = co_await m_businessRepo->readcities(provinceId);
        } catch (...) {
            // Only the newest read may clear the list; an older failure would otherwise wipe the
            // cities of a later province. The exception is passed on in both cases.
            if (ticket.isLatest())
                update([](ProfileState& s) { s.cities.clear(); });
            throw;
        }
    }
    // A later province choice wins over an answer that arrives late.
    if (!ticket.isLatest())
        co_return;
    update([&](ProfileState& s) { s.cities = std::move(cities); });
}

bool ProfileCubit::onProfileEditShown() {
    if (!m_userRepo)
        return false;
    const std::optional<User> user = m_userRepo->storedUser();
    if (!user)
        return false;
    setMobile(user->userName);
    setFirstName(user->firstName);
    setLastName(user->lastName);
    // Absent values become "none": -1 for level and province, an empty optional for city and
    // gender. The national code is not taken from the record.
    update([&](ProfileState& s) {
        s.selectedLevelId = user->levelId.value_or(-1);
        s.selectedCityId = user->cityId;
        s.selectedGender = user->gender;
        s.selectedProvinceId = user->provinceId.value_or(-1);
    });
    // Uses the province set just above. The chosen city is in the state before its list arrives.
    runDetached(fetchCities(m_state.selectedProvinceId), QStringLiteral("profile: cities"));
    return true;
}

// A number that is neither gender clears the choice instead of being cast to an invalid
// enumerator.
void ProfileCubit::onSelectedGender(int gender) {
    update([&](ProfileState& s) {
        if (gender == int(GenderType::girl) || gender == int(GenderType::boy))
            s.selectedGender = GenderType(gender);
        else
            s.selectedGender.reset();
    });
}

void ProfileCubit::onSelectedEducationalLevel(int levelId) {
    update([&](ProfileState& s) { s.selectedLevelId = levelId; });
}

void ProfileCubit::onSelectedProvince(int provinceId) {
    // Choosing the same province again must not throw away the city already chosen.
    if (provinceId == m_state.selectedProvinceId)
        return;
    // The old city does not belong to the new province. Clearing it at once means a save made
    // before the new list arrives fails the city check instead of sending a mismatched pair.
    update([&](ProfileState& s) {
        s.selectedProvinceId = provinceId;
        s.selectedCityId.reset();
        s.cities.clear();
    });
    runDetached(fetchCities(provinceId), QStringLiteral("profile: cities"));
}

void ProfileCubit::onSelectedCity(const QVariant& cityId) {
    bool ok = false;
    const int value = cityId.toInt(&ok);
    update([&](ProfileState& s) {
        // A number in text form such as "7" is taken as 7, while "abc" gives none. Null is tested
        // separately so that it cannot pass as city 0.
        if (ok && cityId.isValid() && !cityId.isNull())
            s.selectedCityId = value;
        else
            s.selectedCityId.reset();
    });
}

bool ProfileCubit::validate() {
    const auto fail = [](const char* message) {
        SnackBar::instance()->show(QString::fromUtf8(message), int(SnackType::Error));
        return false;
    };
    // Checked as they are sent: a name of spaces is an empty name.
    if (m_firstName.trimmed().isEmpty())
        return fail("فیلد نام نبایستی خالی باشد!");
    if (m_lastName.trimmed().isEmpty())
        return fail("فیلد نام خوانوادگی نبایستی خالی باشد!");
    const QString code = m_nationalCode.trimmed();
    // The code is optional: empty passes, "0012345678" passes and "12345" fails. Only length and
    // digits are checked, not the check digit.
    if (!code.isEmpty() && (code.size() != 10 || !allDigits(code)))
        return fail("فیلد کدملی را به درستی وارد کنید!");
    if (!m_state.selectedGender)
        return fail("انتخاب جنسیت الزامی است");
    if (m_state.selectedLevelId == -1)
        return fail("فیلد مقطع تحصیلی نبایستی خالی باشد!");
    if (m_state.selectedProvinceId == -1)
        return fail("استان نباید خالی باشد");
    if (!m_state.selectedCityId)
        return fail("شهر نباید خالی باشد");
    return true;
}

QCoro::Task<std::optional<User>> ProfileCubit::editProfile() {
    requireRepos();
    // Both optionals are dereferenced below, so an empty one has to stop here. The level is sent
    // as it stands, and the province is not sent at all; the city stands for it.
    if (!m_state.selectedCityId || !m_state.selectedGender)
        throw StateError("editProfile needs a city and a gender; validate() first");
    co_return co_await m_userRepo->editProfile(*m_state.selectedCityId, m_firstName.trimmed(),
                                               int(*m_state.selectedGender), m_lastName.trimmed(),
                                               m_state.selectedLevelId, m_nationalCode.trimmed());
}

// `loading` doubles as the lock against a second save. There is no wait between testing and
// raising it, so two quick taps cannot both get through. Each way out of the newest save lowers it
// again.
QCoro::Task<bool> ProfileCubit::onProfileEditApplied() {
    if (m_state.loading)
        co_return false; // a save is already running
    const LatestRequest::Ticket ticket = m_save.start();
    update([](ProfileState& s) { s.loading = true; });
    if (!validate()) {
        update([](ProfileState& s) { s.loading = false; });
        co_return false;
    }
    std::optional<User> user;
    try {
        user = co_await editProfile();
    } catch (const ProfileEditRefused& refused) {
        // The service said no: nothing was saved, so the dialog stays with what was typed.
        if (ticket.isLatest())
            update([](ProfileState& s) { s.loading = false; });
        SnackBar::instance()->show(refused.message.isEmpty() ? QStringLiteral("ویرایش پروفایل انجام نشد!")
                                                             : refused.message,
                                   int(SnackType::Error));
        co_return false;
    } catch (...) {
        if (ticket.isLatest())
            update([](ProfileState& s) { s.loading = false; });
        // A failure the service client has not told the student about (a refusal without a
        // message, a profile that does not decode) still ends with a notice.
        if (!BusinessHttpClient::announces(std::current_exception()))
            SnackBar::instance()->show(QStringLiteral("ویرایش پروفایل انجام نشد!"), int(SnackType::Error));
        // Passed on for the caller to report, whereas a refusal ends as a plain false.
        throw;
    }
    // An outdated save still returns its true outcome, but touches no state and shows no notice.
    if (!ticket.isLatest())
        co_return bool(user);
    update([](ProfileState& s) { s.loading = false; });
    // No user came back, so the dialog stays open and no success is announced.
    if (!user)
        co_return false;
    SnackBar::instance()->show(QStringLiteral("پروفایل شما با موفقیت ویرایش شد!"), int(SnackType::Success));
    // A counter rather than a flag: a second save goes from 1 to 2 and is again a change, with
    // nothing to reset in between.
    update([](ProfileState& s) { ++s.closeEditDialog; });
    co_return true;
}

void ProfileCubit::onRefreshTapped() {
    runDetached(onRefresh(), QStringLiteral("profile: refresh"));
}

void ProfileCubit::onSaveTapped() {
    // The cubit is passed as a parameter, not captured: a coroutine copies its parameters into its
    // frame, while captures live in the lambda object, which is gone after this statement. The
    // wrapper also drops the bool result.
    runDetached([](ProfileCubit* self) -> QCoro::Task<> { co_await self->onProfileEditApplied(); }(this),
                QStringLiteral("profile: save"));
}

} // namespace nivaro
