#pragma once

#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/box_key_source.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/models/user.h"
#include "domains/user_repository/user_repository.h"
#include "task_runner.h"

#include <QHash>
#include <QTemporaryDir>
#include <memory>

namespace nivaro::test {

// The store in a throw-away folder with a key kept in memory, and a student signed in (or not):
// what the state-holder tests need to read an access token. One per test process; header only,
// like the business stack, so the support library stays free of the application's code.
class StoredStudent {
public:
    class MemoryKeys : public BoxKeySource {
    public:
        QCoro::Task<std::optional<QString>> read(QString name) override {
            if (!m_entries.contains(name))
                co_return std::nullopt;
            co_return m_entries.value(name);
        }
        QCoro::Task<> write(QString name, QString value) override {
            m_entries.insert(name, value);
            co_return;
        }
        QString describe() const override { return QStringLiteral("test keys in memory"); }

    private:
        QHash<QString, QString> m_entries;
    };

    // Opens the store; false when that failed.
    bool open() {
        HiveDB::setDirectoryOverride(m_dir.path());
        HiveDB::setKeySource(std::make_shared<MemoryKeys>());
        return !runVoid(HiveDB::init()) && !runVoid(AppBox::open()) && !runVoid(UserRepository::open());
    }
    // Signs the student with this mobile number in, with a fresh token.
    static void signIn(const QString& mobile = QStringLiteral("09120000001"),
                       const QString& token = "tkn-1") {
        User u;
        u.userName = mobile;
        u.firstName = QStringLiteral("سارا");
        u.lastName = QStringLiteral("رضایی");
        UserBox::setUser(u.toMap());
        UserBox::setToken(AccessToken::create(token).toMap());
    }
    static void signOut() {
        UserBox::setUser(std::nullopt);
        UserBox::setToken(std::nullopt);
    }

    UserRepository repo;

private:
    QTemporaryDir m_dir;
};

} // namespace nivaro::test
