#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <qcorotask.h>
#include <stdexcept>

namespace nivaro {

// Where the boxes' key is kept, as a text under a name (the device identifier).
class BoxKeySource {
public:
    // The place cannot be asked at all (no keychain service, unreadable file).
    class Unavailable : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    virtual ~BoxKeySource() = default;
    // Absent when nothing is stored under `name`; throws Unavailable.
    virtual QCoro::Task<std::optional<QString>> read(QString name) = 0;
    // Throws Unavailable.
    virtual QCoro::Task<> write(QString name, QString value) = 0;
    virtual QString describe() const = 0; // for the log
};

// A file readable and writable by the user alone, holding a JSON object of name -> text.
// A damaged file is kept beside the new one, never overwritten.
class FileKeySource : public BoxKeySource {
public:
    explicit FileKeySource(QString path) : m_path(std::move(path)) {}
    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<> write(QString name, QString value) override;
    QString describe() const override { return QStringLiteral("key file ") + m_path; }
    QString path() const { return m_path; }

private:
    QString m_path;
};

// The OS keychain through QtKeychain (Windows Credential Store, Secret Service).
class KeychainKeySource : public BoxKeySource {
public:
    explicit KeychainKeySource(QString service) : m_service(std::move(service)) {}
    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<> write(QString name, QString value) override;
    QString describe() const override { return QStringLiteral("keychain"); }

private:
    QString m_service;
};

// The keychain while it answers; otherwise the key file, with a warning. A key the file already
// holds is still found after a keychain has appeared, so the boxes keep opening.
class DefaultKeySource : public BoxKeySource {
public:
    DefaultKeySource(std::unique_ptr<BoxKeySource> keychain, std::unique_ptr<BoxKeySource> file)
        : m_keychain(std::move(keychain)), m_file(std::move(file)) {}
    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<> write(QString name, QString value) override;
    QString describe() const override;

    // The keychain (when built with one) with the key file in the application's config folder.
    static std::unique_ptr<BoxKeySource> forThisMachine();

private:
    std::unique_ptr<BoxKeySource> m_keychain;
    std::unique_ptr<BoxKeySource> m_file;
    bool m_useFile = false;
};

} // namespace nivaro
