/*
 * Drives sign-in from mobile number to navigation: a code request stores the hash id and sends the
 * student to confirmation or registration, either of which ends in a local check and the redirect
 * token. State changes pass through a copy that is compared with the current state, and only a
 * difference is signalled. The asynchronous steps are coroutines; the QML entry points start them
 * detached, and each step turns its progress flag off before passing a failure on. Since the
 * object may be destroyed while a request is pending, results are applied only after checking a
 * guarded pointer.
 */
#include "modules/auth/cubit/auth_cubit.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/app_repository/app_repository.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/user_repository.h"
#include "navigation/context_extentions.h"
#include "ui_kit/controls/snack_bar.h"
#include "ui_kit/controls/ui_kit_enums.h"

#include <QPointer>

namespace nivaro {

namespace {
// QML takes a list of mixed values, so each record is wrapped on its own; the order is kept.
template <typename T> QVariantList toVariants(const QList<T>& list) {
    QVariantList out;
    out.reserve(list.size());
    for (const T& item : list)
        out << QVariant::fromValue(item);
    return out;
}

// Compares position by position on value and text, so the same records in another order count as a
// change. Two empty lists are equal.
template <typename T> bool sameRecords(const QList<T>& a, const QList<T>& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].value != b[i].value || a[i].text != b[i].text)
            return false;
    return true;
}

// A failed step the student started always ends with a notice: the client has announced most
// failures (its table, the service's message); the rest (a garbled value, an answer without a
// message) get the table's text for an unknown failure here.
void noticeUnannounced(const std::exception_ptr& failure) {
    if (!BusinessHttpClient::announces(failure))
        SnackBar::instance()->show(BusinessHttpClient::unknownFailureText().current(), SnackType::Error);
}

// Clears a flag when the scope ends, also when a failure passes through.
struct FlagGuard {
    bool& flag;
    // Sets the flag without looking at it, so the caller has to test it first to keep a second run
    // out.
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};
} // namespace

// One counter serves all states and triggers: the first call gives 1, the next 2. A default-made
// state draws three tokens, while a copy keeps those of its source, so copying a state triggers no
// navigation. The counter is a plain int, so calls belong on one thread.
int AuthState::freshToken() {
    static int next = 0;
    return ++next;
}

QVariantList AuthState::cityList() const {
    return toVariants(cities);
}
QVariantList AuthState::provinceList() const {
    return toVariants(provinces);
}
QVariantList AuthState::levelList() const {
    return toVariants(educationalLevels);
}

// Decides whether emitState signals at all: a field added to the state but not compared here could
// change without the screens hearing of it.
bool AuthState::operator==(const AuthState& o) const {
    return loading == o.loading && confirmLoading == o.confirmLoading &&
           registerLoading == o.registerLoading && expireTime == o.expireTime &&
           goConfirmPage == o.goConfirmPage && goRegisterPage == o.goRegisterPage &&
           goRedirectLocation == o.goRedirectLocation && sameRecords(cities, o.cities) &&
           sameRecords(provinces, o.provinces) && sameRecords(educationalLevels, o.educationalLevels) &&
           selectedCityId == o.selectedCityId && selectedProvinceId == o.selectedProvinceId &&
           selectedLevelId == o.selectedLevelId && selectedGender == o.selectedGender;
}

AuthCubit::AuthCubit(QObject* parent) : QObject(parent) {
    // The three repositories are held as plain pointers and are not deleted here. They may be
    // null, which the constructor accepts and requireRepos reports later.
    auto* context = ContextExtentions::instance();
    m_appRepo = context->appRepo();
    m_businessRepo = context->businessRepo();
    m_userRepo = context->userRepo();
    onInit();
}

AuthCubit::AuthCubit(AppRepository& appRepo, const BusinessRepository& businessRepo, UserRepository& userRepo,
                     std::optional<QString> redirectLocation, QObject* parent)
    : QObject(parent), m_appRepo(&appRepo), m_businessRepo(&businessRepo), m_userRepo(&userRepo),
      m_redirectLocation(std::move(redirectLocation)) {
    onInit();
}

// The new state is stored before the signal goes out, because listeners read it back through
// state(). An equal state is dropped, so setting a flag to the value it already has costs no
// notification.
void AuthCubit::emitState(const AuthState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

// The early return keeps a text field bound in both directions from signalling again when it
// writes back the value it was just given.
void AuthCubit::setMobile(const QString& v) {
    if (v == m_mobile)
        return;
    m_mobile = v;
    emit mobileChanged();
}

void AuthCubit::setCode(const QString& v) {
    if (v == m_code)
        return;
    m_code = v;
    emit codeChanged();
}

void AuthCubit::setFirstName(const QString& v) {
    if (v == m_firstName)
        return;
    m_firstName = v;
    emit firstNameChanged();
}

void AuthCubit::setLastName(const QString& v) {
    if (v == m_lastName)
        return;
    m_lastName = v;
    emit lastNameChanged();
}

void AuthCubit::setRedirectLocation(const QString& v) {
    // An empty text means "no redirect" and is stored as absent, so hasRedirectLocation turns
    // false and targetLocation falls back to the dashboard.
    std::optional<QString> next = v.isEmpty() ? std::nullopt : std::optional<QString>(v);
    if (next == m_redirectLocation)
        return;
    m_redirectLocation = next;
    emit redirectLocationChanged();
}

void AuthCubit::setHashId(const QString& hashId) {
    if (m_hashId == hashId)
        return;
    m_hashId = hashId;
    emit hashIdChanged();
}

// A missing parameter reads as an empty text and therefore clears a location set earlier.
void AuthCubit::takeRedirectLocation(const QVariantMap& query) {
    setRedirectLocation(query.value(QStringLiteral("redirectLocation")).toString());
}

QString AuthCubit::targetLocation() const {
    return m_redirectLocation.value_or(QStringLiteral("/dashboard"));
}

// Runs inside the constructor, before anyone can be connected, so its signals reach no listener;
// screens pick up the prefilled number and the state when they first read the properties.
void AuthCubit::onInit() {
    update([](AuthState& s) { s.registerLoading = true; });
    startFetches();
    setMobile(UserBox::getLastLoggedMobileNumber());
    update([](AuthState& s) { s.registerLoading = false; });
}

void AuthCubit::requireRepos() const {
    // Only a screen built without start-up (a test of the screen alone) lacks them.
    if (!m_appRepo || !m_businessRepo || !m_userRepo)
        throw StateError("The sign-in screens need the repositories made by start-up");
}

// Missing repositories do not make this throw: the check sits inside each coroutine, so its
// exception is kept in the task and handed to runDetached. Each list also fails on its own,
// leaving the other two unaffected.
void AuthCubit::startFetches() {
    runDetached(fetchCities(m_state.selectedProvinceId), QStringLiteral("auth: cities"));
    runDetached(fetchProvinces(), QStringLiteral("auth: provinces"));
    runDetached(fetchLevels(), QStringLiteral("auth: levels"));
}

QCoro::Task<> AuthCubit::fetchCities(int provinceId) {
    requireRepos();
    // Numbered before the wait, and also for "no province". Choosing province 3 (request 1) and
    // then 5 (request 2) makes the answer for 3 find 1 != 2 and be dropped; going back to -1
    // discards a pending answer in the same way.
    const int request = ++m_cityRequest;
    QPointer<AuthCubit> self(this);
    // Without a province there are no cities to offer; the service has no list for "none".
    QList<City> cities;
    if (provinceId != -1)
        cities = co_await m_businessRepo->readcities(provinceId);
    // A later province choice wins over an answer that arrives late.
    if (!self || request != m_cityRequest)
        co_return;
    update([&](AuthState& s) { s.cities = std::move(cities); });
}

QCoro::Task<> AuthCubit::fetchProvinces() {
    requireRepos();
    // The guarded pointer is taken before the wait and becomes null if the cubit is destroyed
    // meanwhile; members may be touched after the wait only once it has been checked.
    QPointer<AuthCubit> self(this);
    QList<Province> provinces = co_await m_businessRepo->readProvinces();
    if (self)
        update([&](AuthState& s) { s.provinces = std::move(provinces); });
}

QCoro::Task<> AuthCubit::fetchLevels() {
    requireRepos();
    QPointer<AuthCubit> self(this);
    QList<EducationalLevel> levels = co_await m_businessRepo->readEducationalLevels();
    if (self)
        update([&](AuthState& s) { s.educationalLevels = std::move(levels); });
}

// A call during a running refresh returns at once, without waiting for that refresh to finish.
QCoro::Task<> AuthCubit::onRefresh() {
    if (m_refreshing)
        co_return;
    FlagGuard busy(m_refreshing);
    QPointer<AuthCubit> self(this);
    update([](AuthState& s) { s.registerLoading = true; });
    // QCoro tasks start when they are called, so the three requests run side by side and the
    // awaits below only collect their results. Awaiting each call directly would run them one
    // after another.
    try {
        // All three are awaited so that the loading state covers them.
        auto cities = fetchCities(m_state.selectedProvinceId);
        auto provinces = fetchProvinces();
        auto levels = fetchLevels();
        co_await std::move(cities);
        co_await std::move(provinces);
        co_await std::move(levels);
    } catch (...) {
        // The flag lives in the state, so it has to be cleared through update for the screens to
        // notice, on this path as well as on the normal one.
        if (self)
            update([](AuthState& s) { s.registerLoading = false; });
        throw;
    }
    if (self)
        update([](AuthState& s) { s.registerLoading = false; });
}

QCoro::Task<> AuthCubit::otpRequest() {
    if (m_mobile.isEmpty()) {
        SnackBar::instance()->show(QStringLiteral("شماره موبایل خود را وارد کرده و مجددا امتحان نمایید."),
                                   SnackType::Warning);
        co_return;
    }
    if (m_state.loading)
        co_return; // a request is already running
    // Checked before the loading flag is set: a throw from here is outside the try block and would
    // otherwise leave the flag on, blocking later requests.
    requireRepos();
    QPointer<AuthCubit> self(this);
    update([](AuthState& s) { s.loading = true; });
    // A code typed for an earlier request does not belong to the new one.
    setCode({});
    try {
        const OtpRequestResult answer = co_await m_userRepo->otpRequest(m_mobile);
        if (!self)
            co_return;
        setHashId(answer.hashId);
        // The form is emptied before the navigation token changes, so the registration screen
        // opens without a previous student's entries.
        resetRegisterForm();
        // The countdown and the token change in one update, so a screen that navigates on the
        // signal already finds the new expire time. Only one of the two tokens is renewed, and
        // with it only one page is opened.
        update([&](AuthState& s) {
            s.expireTime = answer.expireTime;
            if (answer.hasRegistered)
                s.goConfirmPage = AuthState::freshToken();
            else
                s.goRegisterPage = AuthState::freshToken();
        });
        // The registration form needs its choice lists: fetch again when an earlier fetch left
        // one empty (the service was down when the sign-in screen opened).
        if (!answer.hasRegistered && (m_state.provinces.isEmpty() || m_state.educationalLevels.isEmpty()))
            onRefreshTapped();
    } catch (...) {
        // The notice needs no member of the cubit, so it is shown even if the cubit is gone; the
        // state is touched only while it still exists.
        if (self)
            update([](AuthState& s) { s.loading = false; });
        noticeUnannounced(std::current_exception());
        throw;
    }
    update([](AuthState& s) { s.loading = false; });
}

QCoro::Task<> AuthCubit::signedIn(const QString& lastMobileBefore) {
    // Another student on this installation must pass the local check afresh.
    if (m_mobile != lastMobileBefore)
        AppBox::setLocalAuth();
    // The redirect token is renewed only after the local check has finished. If the check throws,
    // no navigation happens and the caller's catch block ends the progress state and shows the
    // notice.
    co_await m_appRepo->localAuthenticate();
    update([](AuthState& s) { s.goRedirectLocation = AuthState::freshToken(); });
}

QCoro::Task<> AuthCubit::otpConfirm() {
    requireRepos();
    if (m_state.confirmLoading)
        co_return;
    QPointer<AuthCubit> self(this);
    update([](AuthState& s) { s.confirmLoading = true; });
    // Read before the request, so that signedIn compares with the number stored before this
    // sign-in, whatever is stored during it.
    const QString lastMobile = UserBox::getLastLoggedMobileNumber();
    try {
        // An answer of false is not a failure: it skips signedIn, leaves the countdown running and
        // only ends the progress state.
        const bool ok = co_await m_userRepo->otpConfirm(m_code, m_hashId.value_or(QString()), m_mobile);
        if (!self)
            co_return;
        if (ok)
            co_await signedIn(lastMobile);
    } catch (...) {
        // The service may have taken the code before the answer was lost: a new one can be asked
        // for at once instead of after the countdown.
        if (self)
            update([](AuthState& s) {
                s.confirmLoading = false;
                s.expireTime = 0;
            });
        noticeUnannounced(std::current_exception());
        throw;
    }
    if (self)
        update([](AuthState& s) { s.confirmLoading = false; });
}

// Gives false when a request is already running, when the form is incomplete or when the service
// declines. It shares the loading flag with otpRequest, so neither can start while the other is
// under way.
QCoro::Task<bool> AuthCubit::registerUser() {
    requireRepos();
    if (m_state.loading)
        co_return false;
    QPointer<AuthCubit> self(this);
    update([](AuthState& s) { s.loading = true; });
    // Must pass before the request below, which dereferences the chosen city and gender; validate
    // is what establishes that both are present. Nothing suspends in between, so the choices
    // cannot change before they are read.
    if (!validate()) {
        update([](AuthState& s) { s.loading = false; });
        co_return false;
    }
    const QString lastMobile = UserBox::getLastLoggedMobileNumber();
    bool ok = false;
    try {
        ok = co_await m_userRepo->registerUser(*m_state.selectedCityId, m_code, m_firstName,
                                               int(*m_state.selectedGender), m_hashId.value_or(QString()),
                                               m_lastName, m_state.selectedLevelId, m_mobile);
        if (!self)
            co_return ok;
        if (ok)
            co_await signedIn(lastMobile);
    } catch (...) {
        if (self)
            update([](AuthState& s) {
                // As after a failed confirmation, the countdown is ended so that a new code can be
                // requested right away.
                s.loading = false;
                s.expireTime = 0;
            });
        noticeUnannounced(std::current_exception());
        throw;
    }
    if (self)
        update([](AuthState& s) { s.loading = false; });
    co_return ok;
}

QCoro::Task<> AuthCubit::reSendConfirmCode() {
    requireRepos();
    if (m_resending)
        co_return;
    QPointer<AuthCubit> self(this);
    FlagGuard busy(m_resending);
    setCode({});
    // Declared outside the try block so that the answer outlives it. It holds a value whenever the
    // code after the catch is reached, since the catch block rethrows.
    std::optional<ReSendCodeResult> sent;
    try {
        sent = co_await m_userRepo->reSendConfirmCode(m_hashId.value_or(QString()), m_mobile);
    } catch (...) {
        noticeUnannounced(std::current_exception());
        throw;
    }
    const ReSendCodeResult answer = *sent;
    if (!self)
        co_return;
    // Replaces the earlier identifier, because confirmation and registration send the stored one
    // along with the code.
    setHashId(answer.hashId);
    update([&](AuthState& s) { s.expireTime = answer.expireTime; });
}

// The chosen city belongs to the previous province, so it is cleared together with the change and
// before the new list is requested. Otherwise a registration could combine the new province with a
// city from the old one.
QCoro::Task<> AuthCubit::selectProvince(int id) {
    update([&](AuthState& s) {
        s.selectedProvinceId = id;
        s.selectedCityId.reset();
    });
    co_await fetchCities(id);
}

void AuthCubit::onRefreshTapped() {
    runDetached(onRefresh(), QStringLiteral("auth: refresh"));
}
void AuthCubit::onOtpRequestTapped() {
    runDetached(otpRequest(), QStringLiteral("auth: code request"));
}
void AuthCubit::onOtpConfirmTapped() {
    runDetached(otpConfirm(), QStringLiteral("auth: confirmation"));
}
void AuthCubit::onReSendConfirmCodeTapped() {
    runDetached(reSendConfirmCode(), QStringLiteral("auth: resend"));
}
void AuthCubit::onRegisterTapped() {
    // The wrapper drops the bool result to give a plain task. The cubit is passed as an argument,
    // not captured: arguments are copied into the coroutine, whereas captures would die with the
    // temporary lambda at the first suspension.
    runDetached([](AuthCubit* self) -> QCoro::Task<> { co_await self->registerUser(); }(this),
                QStringLiteral("auth: registration"));
}

// Going to 0 also lets the next countdown be noticed: after 120, 0, a new answer of 120 differs
// from the state, while 120 following 120 with nothing else changed would be dropped by emitState.
void AuthCubit::onTimerDone() {
    update([](AuthState& s) { s.expireTime = 0; });
}

// The number is matched against the known positions before the cast, so -1 or any other value
// clears the choice and cannot become an invalid enumerator.
void AuthCubit::onSelectedGender(int gender) {
    update([&](AuthState& s) {
        if (gender == int(GenderType::girl) || gender == int(GenderType::boy))
            s.selectedGender = GenderType(gender);
        else
            s.selectedGender.reset();
    });
}

void AuthCubit::onSelectedEducationalLevel(int id) {
    update([&](AuthState& s) { s.selectedLevelId = id; });
}

// A failed conversion returns 0, so the ok flag is needed to tell it from a real id of 0: "12"
// selects city 12, while "abc" clears the choice.
void AuthCubit::onSelectedCity(const QVariant& id) {
    bool ok = false;
    const int value = id.toInt(&ok);
    update([&](AuthState& s) {
        if (ok && id.isValid() && !id.isNull())
            s.selectedCityId = value;
        else
            s.selectedCityId.reset();
    });
}

void AuthCubit::onSelectedProvince(int id) {
    runDetached(selectProvince(id), QStringLiteral("auth: province"));
}

// Leaves the mobile number, the code and the hash id alone, since those belong to the code request
// and not to the form. The names signal separately; the four choices change in one update.
void AuthCubit::resetRegisterForm() {
    setFirstName({});
    setLastName({});
    update([](AuthState& s) {
        s.selectedGender.reset();
        s.selectedLevelId = -1;
        s.selectedProvinceId = -1;
        s.selectedCityId.reset();
    });
}

// Stops at the first missing entry, so at most one notice appears per attempt. The -1 checks match
// the "nothing chosen" value of the level and province, while gender and city are tested as
// optionals.
bool AuthCubit::validate() {
    const auto fail = [](const char* message) {
        SnackBar::instance()->show(QString::fromUtf8(message), SnackType::Error);
        return false;
    };
    if (m_firstName.isEmpty())
        return fail("فیلد نام نبایستی خالی باشد!");
    if (m_lastName.isEmpty())
        return fail("فیلد نام خوانوادگی نبایستی خالی باشد!");
    if (!m_state.selectedGender)
        return fail("انتخاب جنسیت الزامی است");
    if (m_state.selectedLevelId == -1)
        return fail("فیلد مقطع تحصیلی نبایستی خالی باشد!");
    if (m_state.selectedProvinceId == -1)
        return fail("استان نباید خالی باشد");
    if (!m_state.selectedCityId)
        return fail("شهر نباید خالی باشد");
    // The code is checked here too, because registration sends it together with the form and has
    // no separate confirmation step.
    if (m_code.isEmpty())
        return fail("کد یکبار مصرف را وارد کنید!");
    return true;
}

} // namespace nivaro
