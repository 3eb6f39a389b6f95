/*
 * Signs the student in by one-time code, keeps the profile and the access token in the local
 * store, and signals changes to both. otpRequest yields a hash id, which otpConfirm or
 * registerUser sends back with the code; when either succeeds, signInCompletion stores both
 * records and then publishes them. Authorised calls first take their token from readAccessToken,
 * which starts a sign-out once the token is no longer usable. User and token are not cached here
 * but decoded from the store at each read, so the store is the state these methods share.
 */
#include "domains/user_repository/user_repository.h"

#include "domains/user_repository/profile_edit_refused.h"

#include "base/error_reporter.h"
#include "base/errors.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "data_providers/business_ws/business_ws.h"
#include "data_providers/firebase_srv/firebase_srv.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/business_repository/models/json_reader.h"
#include "domains/business_repository/pending_checkouts.h"
#include "domains/user_repository/models/access_token.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QTimer>

Q_LOGGING_CATEGORY(lcUser, "nivaro.user")

namespace nivaro {

namespace {
// Guards the step from an envelope's value to an object: toObject would quietly give an empty
// object for a null or a text, and the error would then blame some missing key instead of the
// payload.
QJsonObject objectValue(const QJsonValue& value, const char* record) {
    if (!value.isObject())
        throw DecodeError(QLatin1String(record), QStringLiteral("Value"), QStringLiteral("not an object"));
    return value.toObject();
}

// A throwaway password: the account is only ever used through one-time codes.
QString throwawayPassword() {
    // The alphabet leaves out the look-alikes I, O, l, 0 and 1. The array also holds the closing
    // zero byte, hence the minus one; bounded excludes its upper limit, so that byte is never
    // picked.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString out;
    for (int i = 0; i < 24; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]);
    return out;
}
// The store keeps maps; a stored record that no longer decodes reads as absent (signed out).
std::optional<User> storedUserRecord() {
    const std::optional<QJsonObject> map = UserBox::getUser();
    if (!map)
        return std::nullopt;
    std::optional<User> user = User::tryFromMap(*map);
    if (!user)
        qCWarning(lcUser).noquote() << "the stored user record does not decode; read as absent";
    return user;
}

std::optional<AccessToken> storedToken() {
    const std::optional<QJsonObject> map = UserBox::getToken();
    if (!map)
        return std::nullopt;
    std::optional<AccessToken> token = AccessToken::tryFromMap(*map);
    if (!token)
        qCWarning(lcUser).noquote() << "the stored token record does not decode; read as absent";
    return token;
}

// A sign-in request without token. A refusal (an envelope without success, with status 200 or
// 4xx) is the service's answer and is returned; a server error, no answer or a garbled answer
// fails. With `announceRefusal`, a refusal the client has not announced (a normal answer, or a
// rejection without a message) is announced here, so the student always hears of it once.
QCoro::Task<BusinessResponse> signInPost(QString path, QVariantMap body, bool announceRefusal) {
    BusinessHttpClient& client = BusinessWS::client();
    HttpPostOptions options;
    options.data = std::move(body);
    options.rejectionFails = true;
    std::optional<BusinessResponse> refusal;
    try {
        const BusinessResponse response = co_await client.post(std::move(path), options);
        // With announceRefusal off, a refusal leaves here unannounced and the caller decides what
        // it means.
        if (response.isSuccess || !announceRefusal)
            co_return response;
        refusal = response;
    } catch (const TransportError& failure) {
        std::optional<BusinessResponse> envelope = BusinessHttpClient::envelopeOf(failure);
        // Only a 4xx carrying an envelope without success counts as an answer. A 500, or a 404
        // whose body holds no envelope, is thrown on to the caller.
        if (failure.status() < 400 || failure.status() >= 500 || !envelope || envelope->isSuccess)
            throw;
        // If the client has already announced this failure, the envelope is returned as it is;
        // announcing it below would show the student the same refusal twice.
        if (!announceRefusal || BusinessHttpClient::announces(failure))
            co_return *envelope;
        refusal = std::move(envelope);
    }
    const QString message = refusal->message.value_or(QString());
    // An absent message and an empty one are treated alike: both fall back to the client's text
    // for an unknown failure.
    client.announce(message.isEmpty() ? BusinessHttpClient::unknownFailureText()
                                      : DictionaryText{message, message});
    co_return *refusal;
}

// An absent user is handed to the store as an absent map, which is how logOut clears the record.
void storeUser(const std::optional<User>& user) {
    UserBox::setUser(user ? std::optional(user->toMap()) : std::nullopt);
}

void storeToken(const std::optional<AccessToken>& token) {
    UserBox::setToken(token ? std::optional(token->toMap()) : std::nullopt);
}
} // namespace

UserRepository::UserRepository(QObject* parent) : QObject(parent) {
    // Registers the type with Qt's meta-type system, so that a userStream argument can be carried
    // by a queued connection.
    qRegisterMetaType<std::optional<User>>();
}

QCoro::Task<> UserRepository::open() {
    co_await UserBox::open();
}

std::optional<User> UserRepository::storedUser() const {
    return storedUserRecord();
}

// Judged from the stored record and the local clock alone; the service is not asked. A missing or
// undecodable token counts as signed out.
bool UserRepository::checkJwtAuth() const {
    const std::optional<AccessToken> token = storedToken();
    return token && token->canUse();
}

void UserRepository::publishJwt(bool value) {
    // The zero timer emits from a later turn of the event loop, so listeners do not run in the
    // middle of the calling coroutine. With this as context, the emission is dropped if the
    // repository is destroyed first.
    QTimer::singleShot(0, this, [this, value] { emit jwtAuthStream(value); });
}

void UserRepository::publishUser(const std::optional<User>& user) {
    QTimer::singleShot(0, this, [this, user] { emit userStream(user); });
}

// Gives the token text for a request, or throws when there is no usable one. Usability is tested
// before refresh, so an expired token is never renewed.
QCoro::Task<QString> UserRepository::readAccessToken() {
    const std::optional<AccessToken> token = storedToken();
    if (!token || !token->canUse()) {
        // The sign-out runs detached, so the caller gets the error without waiting for it to
        // finish.
        runDetached(logOut(), QStringLiteral("sign-out"));
        throw AppError(QStringLiteral("Access Token Expired"));
    }
    if (token->shouldRefresh()) {
        co_await refresh();
        // Reads the store again to pick up the record refresh has just written. Its refresh time
        // lies a whole lifetime ahead, so the second pass returns instead of refreshing again.
        co_return co_await readAccessToken();
    }
    co_return token->token;
}

// Does not contact the service: the same token text is stored again with lifetimes counted from
// now. Without a stored token it does nothing and publishes nothing.
QCoro::Task<> UserRepository::refresh() {
    if (const std::optional<AccessToken> token = storedToken()) {
        storeToken(AccessToken::create(token->token));
        publishJwt(true);
    }
    co_return;
}

QCoro::Task<User> UserRepository::syncUserInfo() {
    const QString token = co_await readAccessToken();
    const BusinessResponse response =
        co_await BusinessWS::client().get(BusinessWS::urls().studentUserProfile, QVariantMap{}, token);
    // Decoding comes before storing, so an answer that does not decode throws and leaves the
    // stored profile as it was. A token inside this profile is kept with the user only; the
    // separate access token record stays unchanged.
    const User user = User::fromMap(objectValue(response.value, "User"));
    storeUser(user);
    publishUser(user);
    co_return user;
}

// Tries the login code first and asks for a registration code, with the same body, only after a
// refusal. hasRegistered tells the caller which of the two the hash id belongs to, and so whether
// otpConfirm or registerUser comes next.
QCoro::Task<OtpRequestResult> UserRepository::otpRequest(QString mobile) {
    QVariantMap body;
    body.insert(QStringLiteral("userName"), mobile);
    // Any refusal of the login code (200 or 4xx) means "no account for this number"; a server
    // error, no answer or a garbled one fails here and never leads to registration.
    const BusinessResponse login = co_await signInPost(BusinessWS::urls().addForLogin, body, false);
    OtpRequestResult result;
    if (login.isSuccess) {
        const QJsonObject object = objectValue(login.value, "OtpRequest");
        const JsonReader value(object, "OtpRequest"); // the reader keeps a reference
        result.expireTime = value.requiredInt("RemainingTimeToExpire");
        result.hasRegistered = true;
        result.hashId = value.requiredText("HashId");
        co_return result;
    }
    const BusinessResponse reg = co_await signInPost(BusinessWS::urls().addForRegister, body, true);
    // signInPost has already told the student of this refusal, and the exception type lets callers
    // know that.
    if (!reg.isSuccess)
        throw AnnouncedRefusal(QStringLiteral("registration code refused"));
    const QJsonObject object = objectValue(reg.value, "OtpRequest");
    const JsonReader value(object, "OtpRequest");
    result.expireTime = value.requiredInt("RemainingTimeToExpire");
    result.hasRegistered = false;
    result.hashId = value.requiredText("HashId");
    co_return result;
}

QCoro::Task<ReSendCodeResult> UserRepository::reSendConfirmCode(QString hashId, QString userName) {
    QVariantMap body;
    body.insert(QStringLiteral("HashId"), hashId);
    body.insert(QStringLiteral("UserName"), userName);
    const BusinessResponse response = co_await signInPost(BusinessWS::urls().reSendCode, body, true);
    if (!response.isSuccess)
        throw AnnouncedRefusal(QStringLiteral("code not sent again"));
    const QJsonObject object = objectValue(response.value, "ReSendCode");
    const JsonReader value(object, "ReSendCode");
    co_return ReSendCodeResult{value.requiredInt("RemainingTimeToExpire"), value.requiredText("HashId")};
}

QCoro::Task<bool> UserRepository::otpConfirm(QString confirmCode, QString hashId, QString userName) {
    QVariantMap body;
    body.insert(QStringLiteral("HashId"), hashId);
    body.insert(QStringLiteral("ConfirmCode"), confirmCode);
    body.insert(QStringLiteral("UserName"), userName);
    // No push messaging here: the token is absent and the body cleaning leaves the key out.
    const std::optional<QString> fcm = co_await FirebaseSRV::getFcmToken();
    body.insert(QStringLiteral("Fcm_Token"), fcm ? QVariant(*fcm) : QVariant());
    const BusinessResponse response = co_await signInPost(BusinessWS::urls().loginWithMobNo, body, true);
    // The result turns true only after signInCompletion has finished; if the payload does not
    // decode, the caller gets its exception, not false. A refusal gives false and leaves the store
    // untouched.
    if (response.isSuccess)
        co_await signInCompletion(response.value);
    co_return response.isSuccess;
}

QCoro::Task<bool> UserRepository::registerUser(int cityId, QString confirmCode, QString firstName, int gender,
                                               QString hashId, QString lastName, int levelId,
                                               QString userName) {
    // Generated once and held, because Password and RePassword below must carry the same text.
    const QString password = throwawayPassword();
    QVariantMap body;
    body.insert(QStringLiteral("HashId"), hashId);
    body.insert(QStringLiteral("FirstName"), firstName);
    body.insert(QStringLiteral("LastName"), lastName);
    body.insert(QStringLiteral("UserName"), userName);
    body.insert(QStringLiteral("Password"), password);
    body.insert(QStringLiteral("RePassword"), password);
    body.insert(QStringLiteral("ConfirmCode"), confirmCode);
    body.insert(QStringLiteral("cityId"), cityId);
    body.insert(QStringLiteral("levelId"), levelId);
    body.insert(QStringLiteral("gender"), gender);
    const BusinessResponse response = co_await signInPost(BusinessWS::urls().confirmAndAddUser, body, true);
    if (response.isSuccess)
        co_await signInCompletion(response.value);
    co_return response.isSuccess;
}

QCoro::Task<> UserRepository::signInCompletion(const QJsonValue& value) {
    // Detached, so that sign-in does not wait for the answer to the permission request.
    runDetached([]() -> QCoro::Task<> { co_await FirebaseSRV::requestFcmPermission(); }(),
                QStringLiteral("push permission"));
    const QJsonObject outer = objectValue(value, "SignIn");
    // The user sits one level deeper than in syncUserInfo: the envelope's value is an object whose
    // own "Value" key holds the profile.
    const User user = User::fromMap(objectValue(outer.value(QStringLiteral("Value")), "SignIn"));
    storeUser(user);
    // User decoding accepts a profile without a token, but a sign-in cannot do without one, so it
    // is demanded here.
    if (!user.token || user.token->isEmpty())
        throw DecodeError(QStringLiteral("User"), QStringLiteral("Token"), QStringLiteral("missing"));
    storeToken(AccessToken::create(*user.token));
    UserBox::setLastLoggedMobileNumber(user.userName);
    // Published after both records are stored, so a listener that calls storedUser or checkJwtAuth
    // finds the new state.
    publishUser(user);
    publishJwt(true);
    co_return;
}

QCoro::Task<std::optional<User>> UserRepository::editProfile(int cityId, QString firstName, int gender,
                                                             QString lastName, int levelId,
                                                             QString nationalCode) {
    const QString token = co_await readAccessToken();
    QVariantMap body;
    body.insert(QStringLiteral("firstName"), firstName);
    body.insert(QStringLiteral("lastName"), lastName);
    // An empty code leaves the key out of the body altogether, so no empty text is sent for it.
    if (!nationalCode.isEmpty())
        body.insert(QStringLiteral("nationalCode"), nationalCode);
    body.insert(QStringLiteral("cityId"), cityId);
    body.insert(QStringLiteral("levelId"), levelId);
    body.insert(QStringLiteral("gender"), gender);
    // A rejected request fails here (the client has shown its notice). A normal answer that
    // refuses the change is not a success either: nothing was saved, so nothing is refreshed and
    // the caller gets the service's reason.
    HttpPostOptions options;
    options.accessToken = token;
    options.data = body;
    options.rejectionFails = true;
    const BusinessResponse response =
        co_await BusinessWS::client().post(BusinessWS::urls().editProfile, options);
    if (!response.isSuccess)
        throw ProfileEditRefused(response.message.value_or(QString()));
    // The returned user is fetched anew from the service rather than built from the arguments, and
    // syncUserInfo also stores and publishes it.
    co_return co_await syncUserInfo();
}

QCoro::Task<> UserRepository::logOut() {
    // Start-up also clears a half-stored sign-in; only a real sign-out is worth a line.
    const bool wasSignedIn = UserBox::getToken().has_value() || UserBox::getUser().has_value();
    co_await FirebaseSRV::deleteFcmToken();
    storeUser(std::nullopt);
    storeToken(std::nullopt);
    // Another student may sign in here: a checkout of this one must not count for them.
    PendingCheckouts::clear();
    if (wasSignedIn)
        qCInfo(lcUser) << "signed out";
    // Sent even when nobody was signed in, so listeners also hear the signed-out state after a
    // start-up clearing. By now both records are gone, and a listener reading the store sees no
    // user.
    publishJwt(false);
    publishUser(std::nullopt);
}

} // namespace nivaro
