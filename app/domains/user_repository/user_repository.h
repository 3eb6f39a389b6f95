#pragma once

#include "domains/user_repository/models/user.h"

#include <QObject>
#include <QString>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

struct OtpRequestResult {
    int expireTime = 0;
    bool hasRegistered = false;
    QString hashId;
};

struct ReSendCodeResult {
    int expireTime = 0;
    QString hashId;
};

// The signed-in student's record and token: sign-in with a one-time code, registration, profile
// refresh and edit, the token for every other repository, and sign-out. The two streams are
// signals delivered queued, so listeners run after the data is stored.
class UserRepository : public QObject {
    Q_OBJECT
public:
    // Requests go through the process-wide service client (BusinessWS), read at call time: the
    // repository exists before start-up wires the client.
    explicit UserRepository(QObject* parent = nullptr);

    // Opens the user box; one repository per process.
    static QCoro::Task<> open();

    bool checkJwtAuth() const;
    // The token for a request. Without a usable one the student is signed out and this fails
    // with "Access Token Expired".
    QCoro::Task<QString> readAccessToken();
    QCoro::Task<User> syncUserInfo();
    QCoro::Task<OtpRequestResult> otpRequest(QString mobile);
    QCoro::Task<ReSendCodeResult> reSendConfirmCode(QString hashId, QString userName);
    QCoro::Task<bool> otpConfirm(QString confirmCode, QString hashId, QString userName);
    QCoro::Task<bool> registerUser(int cityId, QString confirmCode, QString firstName, int gender,
                                   QString hashId, QString lastName, int levelId, QString userName);
    QCoro::Task<std::optional<User>> editProfile(int cityId, QString firstName, int gender, QString lastName,
                                                 int levelId, QString nationalCode);
    QCoro::Task<> logOut();
    QCoro::Task<QList<QJsonObject>> readNotifications() { co_return {}; }

    std::optional<User> storedUser() const;

signals:
    void jwtAuthStream(bool signedIn);
    void userStream(const std::optional<nivaro::User>& user);

private:
    QCoro::Task<> refresh();
    QCoro::Task<> signInCompletion(const QJsonValue& value);
    void publishJwt(bool value);
    void publishUser(const std::optional<User>& user);
};

} // namespace nivaro

Q_DECLARE_METATYPE(std::optional<nivaro::User>)
