#pragma once

#include "base/latest_request.h"
#include "domains/business_repository/models/reference_records.h"
#include "domains/user_repository/models/gender_type.h"
#include "domains/user_repository/models/user.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessRepository;
class UserRepository;

// What the profile tab and its edit dialog show.
struct ProfileState {
    Q_GADGET
    QML_VALUE_TYPE(profileState)
    Q_PROPERTY(bool loading MEMBER loading CONSTANT)
    Q_PROPERTY(bool profileloading MEMBER profileloading CONSTANT)
    Q_PROPERTY(QVariantList educationalLevels READ levelList CONSTANT)
    Q_PROPERTY(int selectedLevelId MEMBER selectedLevelId CONSTANT)
    Q_PROPERTY(QVariantList cities READ cityList CONSTANT)
    Q_PROPERTY(QVariantList provinces READ provinceList CONSTANT)
    // -1 when nothing is chosen (the city and the gender are absent then).
    Q_PROPERTY(int selectedCityId READ selectedCityValue CONSTANT)
    Q_PROPERTY(int selectedProvinceId MEMBER selectedProvinceId CONSTANT)
    Q_PROPERTY(int selectedGender READ selectedGenderValue CONSTANT)
    Q_PROPERTY(int closeEditDialog MEMBER closeEditDialog CONSTANT)
public:
    bool loading = false;
    bool profileloading = false;
    QList<EducationalLevel> educationalLevels;
    int selectedLevelId = -1;
    QList<City> cities;
    QList<Province> provinces;
    std::optional<int> selectedCityId;
    int selectedProvinceId = -1;
    std::optional<GenderType> selectedGender;
    // One-shot: the edit dialog closes whenever this changes (a save went through).
    int closeEditDialog = 0;

    QVariantList cityList() const;
    QVariantList provinceList() const;
    QVariantList levelList() const;
    int selectedCityValue() const { return selectedCityId.value_or(-1); }
    int selectedGenderValue() const { return selectedGender ? int(*selectedGender) : -1; }

    bool operator==(const ProfileState& o) const;
};

// The state holder of the profile tab and its edit dialog. The four text fields live here, so a
// national code typed once is still in its field the next time the dialog opens.
class ProfileCubit : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(nivaro::ProfileState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString mobile READ mobile NOTIFY mobileChanged)
    Q_PROPERTY(QString firstName READ firstName WRITE setFirstName NOTIFY firstNameChanged)
    Q_PROPERTY(QString lastName READ lastName WRITE setLastName NOTIFY lastNameChanged)
    Q_PROPERTY(QString nationalCode READ nationalCode WRITE setNationalCode NOTIFY nationalCodeChanged)
    // The stored student for the tab's card (empty texts without one); they follow every refresh
    // of the record.
    Q_PROPERTY(QString studentName READ studentName NOTIFY studentChanged)
    Q_PROPERTY(QString studentMobile READ studentMobile NOTIFY studentChanged)
    Q_PROPERTY(QString studentLevel READ studentLevel NOTIFY studentChanged)
    Q_PROPERTY(QString studentPicture READ studentPicture NOTIFY studentChanged)
public:
    // From QML: the repositories come from the application's context.
    explicit ProfileCubit(QObject* parent = nullptr);
    ProfileCubit(const BusinessRepository& businessRepo, UserRepository& userRepo, QObject* parent = nullptr);

    ProfileState state() const { return m_state; }
    QString mobile() const { return m_mobile; }
    QString firstName() const { return m_firstName; }
    void setFirstName(const QString& v);
    QString lastName() const { return m_lastName; }
    void setLastName(const QString& v);
    QString nationalCode() const { return m_nationalCode; }
    QString studentName() const;
    QString studentMobile() const;
    QString studentLevel() const;
    QString studentPicture() const;
    void setNationalCode(const QString& v);

    QCoro::Task<> onInit();
    QCoro::Task<> onRefresh();
    // Takes the stored student into the fields; false (and the dialog stays shut) without one.
    Q_INVOKABLE bool onProfileEditShown();
    Q_INVOKABLE void onSelectedGender(int gender); // a GenderType position, -1 for none
    Q_INVOKABLE void onSelectedEducationalLevel(int levelId);
    Q_INVOKABLE void onSelectedProvince(int provinceId);
    Q_INVOKABLE void onSelectedCity(const QVariant& cityId); // null or undefined: none
    // Shows the first failing check's notice.
    Q_INVOKABLE bool validate();
    QCoro::Task<std::optional<User>> editProfile();
    // True once the service has taken the change and the stored student is refreshed.
    QCoro::Task<bool> onProfileEditApplied();

    // The screen's entry points: started, not awaited (failures go to the error reporter).
    Q_INVOKABLE void onRefreshTapped();
    Q_INVOKABLE void onSaveTapped();

signals:
    void stateChanged();
    void mobileChanged();
    void firstNameChanged();
    void lastNameChanged();
    void nationalCodeChanged();
    void studentChanged();

private:
    template <typename F> void update(F&& change) {
        ProfileState next = m_state;
        change(next);
        if (next == m_state)
            return;
        m_state = next;
        emit stateChanged();
    }
    void setMobile(const QString& v);
    void followStudent();
    void requireRepos() const;
    QCoro::Task<> readLists(bool withCities);
    QCoro::Task<> fetchCities(int provinceId);

    const BusinessRepository* m_businessRepo = nullptr;
    UserRepository* m_userRepo = nullptr;
    ProfileState m_state;
    QString m_mobile;
    QString m_firstName;
    QString m_lastName;
    QString m_nationalCode;
    LatestRequest m_lists;
    LatestRequest m_cities;
    LatestRequest m_save;
};

} // namespace nivaro
