#pragma once

#include "data_providers/business_ws/business_urls.h"
#include "data_providers/business_ws/business_ws.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/box_key_source.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/business_repository/business_repository.h"
#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/models/user.h"
#include "domains/user_repository/user_repository.h"
#include "local_http_server.h"
#include "task_runner.h"
#include "ui_kit/controls/snack_bar.h"

#include <QHash>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace nivaro::test {

// The process-wide store, service client and repositories over a local server on 127.0.0.1, with
// a student signed in, as the state-holder tests of the student's own pages use them. One per
// test process (the service client is process-wide). Header only.
class SignedInStudent {
public:
    // A key source in memory.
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
        QString describe() const override { return QStringLiteral("test keys"); }

    private:
        QHash<QString, QString> m_entries;
    };

    // Opens the store in a temporary folder and points the service client at the local server.
    bool setUp() {
        if (!m_dir.isValid() || !server.start())
            return false;
        HiveDB::setDirectoryOverride(m_dir.path());
        HiveDB::setKeySource(std::make_shared<MemoryKeys>());
        if (runVoid(HiveDB::init()) || runVoid(AppBox::open()) || runVoid(UserRepository::open()))
            return false;
        BusinessWS::init(
            server.baseUrl().toString(), std::nullopt, [this](const DictionaryText& t) { notices << t.fa; },
            [] {});
        BusinessWS::client().setTimeouts(std::chrono::seconds(10), std::chrono::seconds(10),
                                         std::chrono::seconds(10));
        user = std::make_unique<UserRepository>();
        business = std::make_unique<BusinessRepository>(BusinessWS::client(), BusinessWS::urls());
        // Notices are announced only while an overlay would draw them.
        SnackBar::instance()->attachHost();
        return true;
    }

    static QJsonObject userJson() {
        return QJsonObject{{"UserName", "09120000002"},
                           {"FirstName", "سارا"},
                           {"LastName", "رضایی"},
                           {"HasAccessToVIP", false}};
    }

    void signIn() {
        UserBox::setUser(User::fromMap(userJson()).toMap());
        UserBox::setToken(AccessToken::create(QStringLiteral("tkn-student")).toMap());
        server.on(BusinessWS::urls().studentUserProfile, CannedAnswer::envelope(true, userJson()));
    }
    void signOut() {
        UserBox::setUser(std::nullopt);
        UserBox::setToken(std::nullopt);
    }

    // Requests to one path (without query).
    int requestsTo(const QString& path) const {
        int n = 0;
        for (const RecordedRequest& r : server.requests())
            n += r.path == path;
        return n;
    }

    LocalHttpServer server;
    QStringList notices; // the service client's notices, in Persian
    std::unique_ptr<UserRepository> user;
    std::unique_ptr<BusinessRepository> business;

private:
    QTemporaryDir m_dir;
};

} // namespace nivaro::test
