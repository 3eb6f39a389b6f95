#pragma once

#include "base/errors.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <qcorotask.h>

class QNetworkAccessManager;

namespace nivaro {

// What a saved file must hold; its first bytes are checked before it is moved into place.
enum class DownloadKind { Pdf, Jpeg };

// The bytes that arrived are not of the kind asked for (an error page instead of a PDF, say);
// nothing was saved. Its text is the student's notice.
class DownloadContentError : public AppError {
public:
    using AppError::AppError;
};

struct DownloadRequest {
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    DownloadKind kind = DownloadKind::Pdf;
    // A bare name made by the client (never text of the service); " (2)", " (3)"... is added
    // before the extension when the folder holds that name already.
    QString fileName;
    // Empty: the user's Downloads folder.
    QString directory;
    // A file this service saved before for the same address and credentials, and still in its
    // folder, is given back instead of being fetched (and saved) a second time.
    bool reuseSaved = false;
    // Told of every failure of the transfer except a cancel, before the caller hears of it: the
    // web-service client puts its failure rules here (notices, sign-out on 401).
    std::function<void(const TransportError&)> onFailure;
};

// One download as the control that started it sees it: progress while it runs, and cancel.
class DownloadJob : public QObject {
    Q_OBJECT
public:
    explicit DownloadJob(QObject* parent = nullptr) : QObject(parent) {}

    qint64 received() const { return m_received; }
    qint64 total() const { return m_total; } // -1 while unknown
    bool isCanceled() const { return m_canceled; }
    void cancel() {
        if (m_canceled)
            return;
        m_canceled = true;
        emit cancelRequested();
    }
    void setProgress(qint64 received, qint64 total) {
        if (received == m_received && total == m_total)
            return;
        m_received = received;
        m_total = total;
        emit progress(received, total);
    }

signals:
    void progress(qint64 received, qint64 total);
    void cancelRequested();

private:
    qint64 m_received = 0;
    qint64 m_total = -1;
    bool m_canceled = false;
};

// Every file the client saves for the student comes through here. The bytes go to a partial
// file outside the Downloads folder; only a complete file whose content matches its kind is
// moved in, under a name that is free. A connection lost half-way is resumed with a range
// request when the server takes them (also by a later call for the same address); any other
// failure or a cancel removes the partial file. Nothing half-written is ever left in Downloads.
//
// Failures: TransportError (no answer, a refused answer, an interruption that could not be
// resumed; kind Cancel when the job was canceled); DownloadContentError when the content is not
// of its kind; AppError when the file cannot be written.
class FileDownloads : public QObject {
    Q_OBJECT
public:
    explicit FileDownloads(QObject* parent = nullptr);
    ~FileDownloads() override;
    static FileDownloads& instance();

    // The path of the saved file.
    QCoro::Task<QString> fetch(DownloadRequest request, QPointer<DownloadJob> job = {});
    // The file saved before for this request (see DownloadRequest::reuseSaved), when it is still
    // there; empty otherwise.
    QString savedBefore(const DownloadRequest& request) const;

    // Whether `head` (the first bytes of a file) starts the way its kind must.
    static bool contentMatches(DownloadKind kind, const QByteArray& head);
    // `name` when `directory` has no such entry, else "stem (2).ext", "stem (3).ext"...
    static QString freeName(const QString& directory, const QString& name);

    // Where partial files wait (a folder of the application's cache by default).
    QString partialDirectory() const { return m_partialDirectory; }
    void setPartialDirectory(const QString& directory) { m_partialDirectory = directory; }
    // How often one call resumes an interrupted transfer before it gives up.
    void setMaxResumes(int count) { m_maxResumes = count; }
    // No byte for this long ends the transfer as interrupted.
    void setStallTimeout(std::chrono::milliseconds timeout) { m_stallTimeout = timeout; }

private:
    QString partialPathFor(const QUrl& url) const;
    static QByteArray savedKey(const DownloadRequest& request);

    QNetworkAccessManager* m_net = nullptr;
    QString m_partialDirectory;
    int m_maxResumes = 3;
    std::chrono::milliseconds m_stallTimeout{60000};
    QHash<QByteArray, QString> m_saved;
};

} // namespace nivaro
