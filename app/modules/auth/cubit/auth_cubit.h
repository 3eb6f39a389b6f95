#pragma once

#include "domains/business_repository/models/reference_records.h"
#include "domains/user_repository/models/gender_type.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class AppRepository;
class BusinessRepository;
class UserRepository;

// What the sign-in screens show. Navigation triggers are tokens: a screen navigates whenever one
// changes.
struct AuthState {
    Q_GADGET
    QML_VALUE_TYPE(authState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool confirmLoading MEMBER confirmLoading CONSTANT)
    Q_PROPERTY(bool registerLoading MEMBER registerLoading CONSTANT)
    Q_PROPERTY(int expireTime MEMBER expireTime CONSTANT)
    Q_PROPERTY(int goConfirmPage MEMBER goConfirmPage CONSTANT)
    Q_PROPERTY(int goRegisterPage MEMBER goRegisterPage CONSTANT)
    Q_PROPERTY(int goRedirectLocation MEMBER goRedirectLocation CONSTANT)
    Q_PROPERTY(QVariantList cities READ cityList CONSTANT)
    Q_PROPERTY(QVariantList provinces READ provinceList CONSTANT)
    Q_PROPERTY(QVariantList educationalLevels READ levelList CONSTANT)
    // -1 when nothing is chosen (the city and the gender are absent then).
    Q_PROPERTY(int selectedCityId READ selectedCityValue CONSTANT)
    Q_PROPERTY(int selectedProvinceId MEMBER selectedProvinceId CONSTANT)
    Q_PROPERTY(int selectedLevelId MEMBER selectedLevelId CONSTANT)
    Q_PROPERTY(int selectedGender READ selectedGenderValue CONSTANT)
public:
    bool loading = false;
    bool confirmLoading = false;
    bool registerLoading = false;
    int expireTime = 0;
    int goConfirmPage = freshToken();
    int goRegisterPage = freshToken();
    int goRedirectLocation = freshToken();
    QList<City> cities;
    QList<Province> provinces;
    QList<EducationalLevel> educationalLevels;
    std::optional<int> selectedCityId;
    int selectedProvinceId = -1;
    int selectedLevelId = -1;
    std::optional<GenderType> selectedGender;

    // A value never handed out before in this process.
    static int freshToken();

    QVariantList cityList() const;
    QVariantList provinceList() const;
    QVariantList levelList() const;
    int selectedCityValue() const { return selectedCityId.value_or(-1); }
    int selectedGenderValue() const { return selectedGender ? int(*selectedGender) : -1; }

    bool operator==(const AuthState& o) const;
};

// The state holder of the sign-in shell: the entered values (mobile number, code, names), the
// code request, confirmation, registration and resend, and the choice lists of the registration
// form. Shared by the three sign-in screens.
class AuthCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::AuthState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString mobile READ mobile WRITE setMobile NOTIFY mobileChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY firstNameChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY lastNameChanged)
    // Empty when the sign-in was not asked for by another screen.
    Q_PROPERTY(QString redirectLocation READ redirectLocation WRITE setRedirectLocation NOTIFY
                   redirectLocationChanged)
    Q_PROPERTY(bool hasRedirectLocation READ hasRedirectLocation NOTIFY redirectLocationChanged)
    // The code request's identifier; empty before the first request.
    Q_PROPERTY(QString hashId READ hashIdText NOTIFY hashIdChanged)
public:
    // From QML: the repositories come from the application's context.
    explicit AuthCubit(QObject* parent = nullptr);
    AuthCubit(AppRepository& appRepo, const BusinessRepository& businessRepo, UserRepository& userRepo,
              std::optional<QString> redirectLocation, QObject* parent = nullptr);

    AuthState state() const { return m_state; }
    QString mobile() const { return m_mobile; }
    void setMobile(const QString& v);
    QString code() const { return m_code; }
    void setCode(const QString& v);
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString& v);
    QString lastName() const { return m_lastName; }
    void setLastName(const QString& v);
    QString redirectLocation() const { return m_redirectLocation.value_or(QString()); }
    void setRedirectLocation(const QString& v);
    bool hasRedirectLocation() const { return m_redirectLocation.has_value(); }
    std::optional<QString> hashId() const { return m_hashId; }
    QString hashIdText() const { return m_hashId.value_or(QString()); }
    // The "redirectLocation" query parameter of the sign-in location (absent when missing).
    Q_INVOKABLE void takeRedirectLocation(const QVariantMap& query);
    // Where a successful sign-in leads.
    Q_INVOKABLE QString targetLocation() const;

    QCoro::Task<> onRefresh();
    // Failures are passed on after the progress state has ended.
    QCoro::Task<> otpRequest();
    QCoro::Task<> otpConfirm();
    QCoro::Task<bool> registerUser();
    QCoro::Task<> reSendConfirmCode();
    QCoro::Task<> selectProvince(int id);

    // The screens' entry points: started, not awaited (failures go to the error reporter).
    Q_INVOKABLE void onRefreshTapped();
    Q_INVOKABLE void onOtpRequestTapped();
    Q_INVOKABLE void onOtpConfirmTapped();
    Q_INVOKABLE void onRegisterTapped();
    Q_INVOKABLE void onReSendConfirmCodeTapped();
    Q_INVOKABLE void onTimerDone();
    Q_INVOKABLE void onSelectedGender(int gender); // a GenderType position, -1 for none
    Q_INVOKABLE void onSelectedEducationalLevel(int id);
    Q_INVOKABLE void onSelectedCity(const QVariant& id); // null or undefined: none
    Q_INVOKABLE void onSelectedProvince(int id);
    Q_INVOKABLE void resetRegisterForm();
    Q_INVOKABLE bool validate();

signals:
    void stateChanged();
    void mobileChanged();
    void codeChanged();
    void firstNameChanged();
    void lastNameChanged();
    void redirectLocationChanged();
    void hashIdChanged();

private:
    void onInit();
    void setHashId(const QString& hashId);
    void emitState(const AuthState& next);
    template <typename F> void update(F&& change) {
        AuthState next = m_state;
        change(next);
        emitState(next);
    }
    void requireRepos() const;
    void startFetches();
    QCoro::Task<> fetchCities(int provinceId);
    QCoro::Task<> fetchProvinces();
    QCoro::Task<> fetchLevels();
    QCoro::Task<> signedIn(const QString& lastMobileBefore);

    AppRepository* m_appRepo = nullptr;
    const BusinessRepository* m_businessRepo = nullptr;
    UserRepository* m_userRepo = nullptr;
    AuthState m_state;
    QString m_mobile;
    QString m_code;
    QString m_firstName;
    QString m_lastName;
    std::optional<QString> m_redirectLocation;
    std::optional<QString> m_hashId;
    bool m_resending = false;
    bool m_refreshing = false;
    int m_cityRequest = 0; // only the newest city list is kept
};

} // namespace nivaro
