// A damaged or hostile box file in the store's folder. The bytes are the "app" and the "user" box
// file as found on disk, once as they are (not sealed with the key: the box must be moved aside
// and start empty) and once sealed with the key (the content itself is damaged: every read must
// give a value of its type or nothing). Then the stored student and token are decoded as at
// start-up. Anything but that (a crash, a sanitizer report, another failure) is a finding.
#include "application.h"
#include "data_providers/hive_db/app_box.h"
#include "data_providers/hive_db/box_cipher.h"
#include "data_providers/hive_db/box_key_source.h"
#include "data_providers/hive_db/hive_db.h"
#include "data_providers/hive_db/user_box.h"
#include "domains/user_repository/models/access_token.h"
#include "domains/user_repository/models/user.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <qcorotask.h>

#include <cstdint>
#include <cstdlib>

using namespace nivaro;

namespace {

const QByteArray& key() {
    static const QByteArray k(BoxCipher::keySize, '\x5a');
    return k;
}

class FixedKey : public BoxKeySource {
public:
    QCoro::Task<std::optional<QString>> read(QString) override { co_return HiveDB::encodeKey(key()); }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QString describe() const override { return QStringLiteral("fuzzing key"); }
};

void readEverything(const QString& folder, const QByteArray& appFile, const QByteArray& userFile) {
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    HiveDB::resetForTests();
    HiveDB::setDirectoryOverride(folder);
    HiveDB::setKeySource(std::make_shared<FixedKey>());
    QCoro::waitFor(HiveDB::init());
    for (const auto& [name, bytes] : {std::pair{AppBox::name, appFile}, std::pair{UserBox::name, userFile}}) {
        QFile file(HiveDB::boxPath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort(); // the fuzzer's own folder must be writable
    }
    QCoro::waitFor(AppBox::open());
    QCoro::waitFor(UserBox::open());
    (void)AppBox::getTheme();
    (void)AppBox::getLanguage();
    (void)AppBox::getLocalAuth();
    (void)AppBox::getCustomBaseUrl();
    (void)AppBox::getCustomLogStatus();
    (void)UserBox::getLastLoggedMobileNumber();
    if (const auto user = UserBox::getUser())
        (void)User::tryFromMap(*user);
    if (const auto token = UserBox::getToken())
        (void)AccessToken::tryFromMap(*token);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzApplication("fuzz_store");
    static QTemporaryDir scratch;

    // The same bytes serve both boxes: the user box reads them as its own.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = scratch.path() + QStringLiteral("/store");
    readEverything(folder, bytes, bytes);
    readEverything(folder, BoxCipher::seal(key(), AppBox::name, bytes),
                   BoxCipher::seal(key(), UserBox::name, bytes));
    HiveDB::resetForTests();
    return 0;
}
