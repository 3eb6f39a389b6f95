/*
 * Reads and writes a key text by name, either in a JSON file or in the OS keychain.
 * DefaultKeySource asks the keychain first; once that throws Unavailable, m_useFile is set and its
 * later calls go straight to the file. The sources keep two outcomes apart: nullopt means nothing
 * usable is stored, Unavailable means the place could not be asked, and only the second causes the
 * switch.
 */
#include "data_providers/hive_db/box_key_source.h"

#include "platform/platform_services.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QSaveFile>

#ifdef NIVARO_HAVE_KEYCHAIN
#include <qcorosignal.h>
#include <qt6keychain/keychain.h>
#endif

Q_DECLARE_LOGGING_CATEGORY(lcStore)

namespace nivaro {

namespace {
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The parsed file; absent when it does not exist. A file that is not a JSON object is moved aside.
std::optional<QJsonObject> readKeyFile(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    // Throws instead of answering nullopt, since write() would take that for an empty file and
    // replace the keys already in it.
    if (!file.open(QIODevice::ReadOnly))
        throw BoxKeySource::Unavailable("cannot read the key file: " + file.errorString().toStdString());
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // Closed before the rename below, as Windows does not rename a file that is still open.
    file.close();
    if (doc.isObject())
        return doc.object();
    // The time down to the millisecond keeps earlier damaged copies apart. QFile::rename does not
    // overwrite, so a name already taken ends in the throw.
    const QString aside = path + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    if (!QFile::rename(path, aside))
        throw BoxKeySource::Unavailable("the key file is damaged and cannot be moved aside");
    qCWarning(lcStore).noquote() << "the key file was damaged; kept as" << aside;
    return std::nullopt;
}
} // namespace

QCoro::Task<std::optional<QString>> FileKeySource::read(QString name) {
    const std::optional<QJsonObject> keys = readKeyFile(m_path);
    if (!keys)
        co_return std::nullopt;
    const QJsonValue value = keys->value(name);
    // Covers a missing name as well, for which value() gives an undefined value.
    if (!value.isString())
        co_return std::nullopt;
    co_return value.toString();
}

QCoro::Task<> FileKeySource::write(QString name, QString value) {
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        throw Unavailable("cannot create the folder of the key file");
    // The whole object is loaded so that entries under other names survive; a missing or damaged
    // file starts from an empty one.
    QJsonObject keys = readKeyFile(m_path).value_or(QJsonObject{});
    keys.insert(name, value);
    // QSaveFile writes to a temporary file and replaces the real one only in commit(), so a
    // failure leaves the old keys in place. commit() also reports an earlier failed write.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        throw Unavailable("cannot write the key file: " + file.errorString().toStdString());
    // Restrict the temporary file before the key is in it; the rename keeps the permissions.
    file.setPermissions(ownerOnly);
    file.write(QJsonDocument(keys).toJson(QJsonDocument::Compact));
    if (!file.commit())
        throw Unavailable("cannot write the key file: " + file.errorString().toStdString());
    QFile::setPermissions(m_path, ownerOnly);
    co_return;
}

#ifdef NIVARO_HAVE_KEYCHAIN
namespace {
// A keychain that does not answer within this time counts as absent.
constexpr std::chrono::seconds keychainTimeout{10};

// The wait is set up before start() so that the signal cannot be missed. On a timeout the awaited
// optional is empty and the result is false.
QCoro::Task<bool> finished(QKeychain::Job* job) {
    auto done = qCoro(job, &QKeychain::Job::finished, keychainTimeout);
    job->start();
    co_return (co_await std::move(done)).has_value();
}
} // namespace

QCoro::Task<std::optional<QString>> KeychainKeySource::read(QString name) {
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    // With auto-delete the job could be gone before error() and the text are read after the wait.
    // The unique_ptr frees it instead, also when an exception leaves the coroutine.
    job->setAutoDelete(false);
    job->setKey(name);
    std::unique_ptr<QKeychain::ReadPasswordJob> owner(job);
    if (!co_await finished(job))
        throw Unavailable("the keychain did not answer");
    // Tested before the general error: a missing entry is a valid answer and must not make
    // DefaultKeySource give up the keychain.
    if (job->error() == QKeychain::EntryNotFound)
        co_return std::nullopt;
    if (job->error() != QKeychain::NoError)
        throw Unavailable("keychain: " + job->errorString().toStdString());
    co_return job->textData();
}

QCoro::Task<> KeychainKeySource::write(QString name, QString value) {
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(false);
    job->setKey(name);
    job->setTextData(value);
    std::unique_ptr<QKeychain::WritePasswordJob> owner(job);
    if (!co_await finished(job))
        throw Unavailable("the keychain did not answer");
    // Any error counts here, so a refused write also sends DefaultKeySource to the file.
    if (job->error() != QKeychain::NoError)
        throw Unavailable("keychain: " + job->errorString().toStdString());
}
#else
QCoro::Task<std::optional<QString>> KeychainKeySource::read(QString) {
    throw Unavailable("built without a keychain");
    // Never reached, but it makes the function a coroutine, so the exception surfaces at the
    // caller's co_await.
    co_return std::nullopt;
}
QCoro::Task<> KeychainKeySource::write(QString, QString) {
    throw Unavailable("built without a keychain");
    co_return;
}
#endif

QCoro::Task<std::optional<QString>> DefaultKeySource::read(QString name) {
    if (!m_useFile) {
        std::optional<QString> stored;
        bool answered = false;
        try {
            stored = co_await m_keychain->read(name);
            answered = true;
        } catch (const Unavailable& e) {
            // One plain line: a desktop without a keychain service is common and this is safe.
            qCInfo(lcStore).noquote()
                << "no keychain service on this desktop: the key of the stored sign-in is kept in"
                << m_file->describe() << "instead, readable by this user only";
            qCDebug(lcStore).noquote() << "keychain answer:" << e.what();
            // Only the flag is set here because co_await is not allowed in a catch block; the file
            // is read after it.
            m_useFile = true;
        }
        if (answered && stored)
            co_return stored;
        // Without an entry in the keychain, a key written while no keychain answered still
        // opens the boxes.
    }
    // Reached with the flag set, or when the keychain answered without an entry. In the second
    // case the flag stays false, so the next write still tries the keychain.
    co_return co_await m_file->read(name);
}

QCoro::Task<> DefaultKeySource::write(QString name, QString value) {
    if (!m_useFile) {
        try {
            co_await m_keychain->write(name, value);
            // After a successful keychain write the file is left untouched.
            co_return;
        } catch (const Unavailable& e) {
            qCWarning(lcStore).noquote()
                << "the keychain refused the box key (" << e.what() << "); using" << m_file->describe();
            m_useFile = true;
        }
    }
    co_await m_file->write(name, value);
}

QString DefaultKeySource::describe() const {
    // Follows the flag, so the text can change after a failed call.
    return m_useFile ? m_file->describe() : m_keychain->describe();
}

std::unique_ptr<BoxKeySource> DefaultKeySource::forThisMachine() {
    const QString file = Platform::folders().appConfig() + QStringLiteral("/box.key");
    // Needs no check for keychain support: in a build without it the first call throws Unavailable
    // and the file takes over.
    return std::make_unique<DefaultKeySource>(std::make_unique<KeychainKeySource>(QStringLiteral("Nivaro")),
                                              std::make_unique<FileKeySource>(file));
}

} // namespace nivaro
