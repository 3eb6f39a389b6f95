/*
 * Fetches a file into a partial file in the cache folder and moves it to its target folder once it
 * is complete and its first bytes fit the expected kind. fetch runs the whole path as a coroutine:
 * hand out a copy saved earlier if the request allows it, else send the request, write chunks as
 * they arrive and continue an interrupted transfer with a Range request. The signal handlers only
 * write data and set flags. What happens next is decided after the wait, in a fixed order: cancel,
 * failed write, refusal, interruption, success.
 */
#include "data_providers/downloads/file_downloads.h"

#include "base/errors.h"
#include "base/lifetime.h"
#include "data_providers/business_ws/business_http_client.h"
#include "platform/file.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTimer>
#include <qcoronetworkreply.h>

Q_LOGGING_CATEGORY(lcDownloads, "nivaro.downloads")

namespace nivaro {

namespace {

// "bytes 100-199/200" -> 100; -1 when it does not parse.
qint64 rangeStart(const QByteArray& contentRange) {
    const QByteArray value = contentRange.trimmed();
    if (!value.startsWith("bytes "))
        return -1;
    const qsizetype dash = value.indexOf('-');
    bool ok = false;
    const qint64 start = value.mid(6, dash - 6).toLongLong(&ok);
    return ok && dash > 6 ? start : -1;
}

// Lists the errors that may pass by themselves. Others, such as an unknown host, end the download.
bool retryable(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::UnknownNetworkError:
        return true;
    default:
        return false;
    }
}

// Moves a finished file into place without ever exposing a partly written one: a rename on the
// same file system, else a copy through QSaveFile (written aside, renamed when complete).
QString moveIntoPlace(const QString& partial, const QString& directory, const QString& name) {
    const bool sameDevice =
        QStorageInfo(QFileInfo(partial).absolutePath()).device() == QStorageInfo(directory).device();
    // The name is only free at the moment it is looked up, so a rename that loses the race tries
    // the next one, at most 50 times.
    for (int attempt = 0; attempt < 50; ++attempt) {
        const QString target = QDir(directory).filePath(FileDownloads::freeName(directory, name));
        if (sameDevice) {
            // rename() refuses an existing target, so a name taken meanwhile is skipped.
            if (QFile::rename(partial, target))
                return target;
            // When the target does not exist, the rename failed for another reason and the copy
            // below is tried instead.
            if (QFileInfo::exists(target))
                continue;
        }
        QFile in(partial);
        QSaveFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            throw AppError(QStringLiteral("خطا در ایجاد فایل به دلیل ") + out.errorString());
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 16);
            // A short write, for example on a full disk, cancels the file; commit() then returns
            // false and the error is thrown below.
            if (out.write(chunk) != chunk.size()) {
                out.cancelWriting();
                break;
            }
        }
        if (!out.commit())
            throw AppError(QStringLiteral("خطا در ایجاد فایل به دلیل ") + out.errorString());
        // Closed first, because some systems refuse to remove an open file. The partial file goes
        // only after the commit, so a failed copy does not lose the data here.
        in.close();
        QFile::remove(partial);
        return target;
    }
    throw AppError(QStringLiteral("خطا در ایجاد فایل به دلیل ") + QStringLiteral("no free name"));
}

} // namespace

FileDownloads::FileDownloads(QObject* parent) : QObject(parent), m_net(new QNetworkAccessManager(this)) {
    awaitedNetwork(m_net);
    // The cache folder depends on the application's name, which therefore has to be set before the
    // first use of this class.
    m_partialDirectory = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (m_partialDirectory.isEmpty())
        m_partialDirectory = QDir::tempPath();
    m_partialDirectory += QStringLiteral("/partial-downloads");
}

FileDownloads::~FileDownloads() = default;

// Built on the first call and never deleted. The network manager belongs to the thread of that
// call, so downloads have to run there.
FileDownloads& FileDownloads::instance() {
    static auto* the = new FileDownloads();
    return *the;
}

// Looks at the leading bytes only. Data shorter than the signature, or empty, do not match.
bool FileDownloads::contentMatches(DownloadKind kind, const QByteArray& head) {
    switch (kind) {
    case DownloadKind::Pdf:
        return head.startsWith("%PDF-");
    case DownloadKind::Jpeg:
        return head.startsWith("\xFF\xD8\xFF");
    }
    return false;
}

// With "a.pdf" taken it tries "a (2).pdf", then "a (3).pdf". The suffix starts at the first dot,
// so "v1.2.pdf" becomes "v1 (2).2.pdf". The name is not reserved; the caller must cope with it
// being taken meanwhile.
QString FileDownloads::freeName(const QString& directory, const QString& name) {
    const QDir dir(directory);
    if (!dir.exists(name))
        return name;
    const QFileInfo info(name);
    const QString suffix = info.completeSuffix();
    const QString stem = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)").arg(stem).arg(n) +
                                  (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
        if (!dir.exists(candidate))
            return candidate;
    }
}

QString FileDownloads::partialPathFor(const QUrl& url) const {
    // One partial file per address, so that a later call for the same file resumes it.
    const QByteArray key =
        QCryptographicHash::hash(url.toString(QUrl::FullyEncoded).toUtf8(), QCryptographicHash::Sha1).toHex();
    return QDir(m_partialDirectory).filePath(QString::fromLatin1(key) + QStringLiteral(".part"));
}

QByteArray FileDownloads::savedKey(const DownloadRequest& request) {
    // The address and the credentials: another student's copy is never handed out.
    QByteArray key = request.url.toString(QUrl::FullyEncoded).toUtf8();
    // A line break cannot occur in the encoded address, so address and credentials cannot run into
    // each other. Only the digest is kept as the key, not the token.
    for (const auto& [name, value] : request.headers)
        if (name.compare("Authorization", Qt::CaseInsensitive) == 0)
            key += '\n' + value;
    return QCryptographicHash::hash(key, QCryptographicHash::Sha256);
}

// The file may have been moved or deleted since, so the disk is asked again. An empty result tells
// fetch to download.
QString FileDownloads::savedBefore(const DownloadRequest& request) const {
    const QString path = m_saved.value(savedKey(request));
    const QFileInfo info(path);
    return !path.isEmpty() && info.isFile() && info.size() > 0 ? path : QString();
}

// Both parameters are taken by value, because the coroutine goes on after the caller's own
// variables may be gone. Errors reach the caller when it awaits the task.
QCoro::Task<QString> FileDownloads::fetch(DownloadRequest request, QPointer<DownloadJob> job) {
    // Rejects names with a folder in them, such as "../a.pdf", as well as empty and hidden ones,
    // so the file cannot land outside the chosen folder.
    if (QFileInfo(request.fileName).fileName() != request.fileName || request.fileName.isEmpty() ||
        request.fileName.startsWith(QLatin1Char('.')))
        throw StateError(QStringLiteral("a download is saved under a bare file name"));
    if (request.reuseSaved) {
        const QString before = savedBefore(request);
        if (!before.isEmpty()) {
            if (job)
                job->setProgress(QFileInfo(before).size(), QFileInfo(before).size());
            co_return before;
        }
    }
    const QByteArray key = savedKey(request);
    // This object may be deleted while the coroutine waits; self tells at the end whether m_saved
    // still exists.
    QPointer<FileDownloads> self(this);
    if (!QDir().mkpath(m_partialDirectory))
        throw AppError(QStringLiteral("خطا در ایجاد فایل به دلیل ") +
                       QStringLiteral("no folder for downloads"));
    const QString partialPath = partialPathFor(request.url);
    const std::chrono::milliseconds stallTimeout = m_stallTimeout;
    const int maxResumes = m_maxResumes;
    QNetworkAccessManager* net = m_net;

    const std::function<void(const TransportError&)> onFailure = request.onFailure;
    // Ends the download for good: drops the partial file, tells onFailure unless the student
    // canceled, and returns the error for the caller to throw. An interrupted transfer does not
    // use it, because its partial file may be kept.
    const auto fail = [&](TransportError error) -> TransportError {
        QFile::remove(partialPath);
        if (onFailure && error.kind() != TransportError::Kind::Cancel)
            onFailure(error);
        return error;
    };

    // A job that is gone (its control closed) counts as canceled.
    const bool tracked = !job.isNull();
    // Without tracked, a call that never had a job would count as canceled at once, since its
    // pointer is null from the start.
    const auto canceled = [&] { return tracked && (!job || job->isCanceled()); };
    int resumes = 0;
    // Each turn sends one request. It returns the saved path, throws, or goes round again to
    // resume or start over.
    for (;;) {
        if (canceled())
            throw fail(TransportError(TransportError::Kind::Cancel, QStringLiteral("download canceled")));
        QFile partial(partialPath);
        // Creates the file when it is missing and keeps what an earlier call left, so its size is
        // the place to continue from.
        if (!partial.open(QIODevice::ReadWrite | QIODevice::Append))
            throw AppError(QStringLiteral("خطا در ایجاد فایل به دلیل ") + partial.errorString());
        qint64 offset = partial.size();

        QNetworkRequest netRequest(request.url);
        for (const auto& [name, value] : request.headers)
            netRequest.setRawHeader(name, value);
        netRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                QNetworkRequest::NoLessSafeRedirectPolicy);
        // Cookies are neither sent from the manager's store nor kept in it; the request carries
        // just the headers it was given.
        netRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        netRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        // With 4096 bytes kept this asks for "bytes=4096-", which is everything from the first
        // missing byte.
        if (offset > 0)
            netRequest.setRawHeader("Range", "bytes=" + QByteArray::number(offset) + '-');
        QNetworkReply* reply = net->get(netRequest);

        bool started = false; // the status line was read and the body goes to the file
        bool refused = false; // an answer outside 2xx, or a range that does not fit
        bool rangesTaken = false;
        bool writeFailed = false;
        bool stalled = false;
        qint64 total = -1;
        QByteArray refusedBody;

        // Restarted with each piece of data, so it measures silence and does not limit the length
        // of the whole transfer.
        QTimer stall;
        stall.setSingleShot(true);
        stall.start(stallTimeout);

        // Judges the status line once. It is called from both signals and again after the wait;
        // the first call that finds a status decides and later ones return at once.
        const auto begin = [&] {
            if (started || refused)
                return;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status == 0)
                return; // no answer at all: a transport failure, not a refusal
            rangesTaken = reply->rawHeader("Accept-Ranges").trimmed().toLower() == "bytes";
            const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            // A part is accepted only when it starts exactly where the file ends; any other start
            // would leave a gap or repeat bytes.
            if (status == 206 && rangeStart(reply->rawHeader("Content-Range")) == offset) {
                rangesTaken = true;
            } else if (status >= 200 && status < 300 && status != 206) {
                // The whole file again: what was kept is dropped.
                partial.resize(0);
                offset = 0;
            } else {
                refused = true;
                return;
            }
            // The length of a partial answer counts only the rest: 4096 bytes kept and 1000
            // announced give 5096. After a full answer offset is 0. Without a length the total
            // stays unknown, as -1.
            total = length > 0 ? offset + length : -1;
            started = true;
        };
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, begin);
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
            // Has to come before the write, because a full answer to a range request empties the
            // file first.
            begin();
            stall.start(stallTimeout);
            if (refused) {
                refusedBody += reply->readAll();
                return;
            }
            const QByteArray chunk = reply->readAll();
            if (partial.write(chunk) != chunk.size()) {
                // The flag is set before aborting, so that the abort is not taken for a network
                // failure afterwards.
                writeFailed = true;
                reply->abort();
                return;
            }
            if (job)
                job->setProgress(partial.size(), total);
        });
        // Queued: aborting finishes the reply at once, which would resume this frame inside the
        // timer's own signal.
        QObject::connect(
            &stall, &QTimer::timeout, reply,
            [&stalled, reply] {
                // The call is queued and may run after the transfer has ended; a finished reply
                // must not be marked as stalled.
                if (reply->isFinished())
                    return;
                stalled = true;
                reply->abort();
            },
            Qt::QueuedConnection);
        QMetaObject::Connection cancelConnection;
        QMetaObject::Connection goneConnection;
        if (job) {
            cancelConnection = QObject::connect(job, &DownloadJob::cancelRequested, reply,
                                                &QNetworkReply::abort, Qt::QueuedConnection);
            goneConnection = QObject::connect(job, &QObject::destroyed, reply, &QNetworkReply::abort,
                                              Qt::QueuedConnection);
        }

        // The handlers refer to locals of this turn, which stay alive while the coroutine is
        // suspended here.
        if (!reply->isFinished())
            co_await reply;
        stall.stop();
        QObject::disconnect(cancelConnection);
        QObject::disconnect(goneConnection);
        // The reply may have finished before a handler ran, so the status is judged here at the
        // latest and the bytes still unread are written below.
        begin();
        if (!refused && started) {
            const QByteArray rest = reply->readAll();
            if (!rest.isEmpty() && partial.write(rest) != rest.size())
                writeFailed = true;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QNetworkReply::NetworkError error = reply->error();
        const QString errorText = reply->errorString();
        reply->deleteLater();
        partial.flush();
        const qint64 have = partial.size();
        partial.close();

        // Comes first, because a canceled reply also carries a network error and would pass for an
        // interruption.
        if (canceled())
            throw fail(TransportError(TransportError::Kind::Cancel, QStringLiteral("download canceled")));
        if (writeFailed) {
            QFile::remove(partialPath);
            throw AppError(QStringLiteral("خطا در ایجاد فایل به دلیل ") + partial.errorString());
        }
        if (refused) {
            // Only with bytes kept: the next turn then has none and sends no range, so this cannot
            // repeat endlessly. With nothing kept, 416 is an ordinary refusal.
            if (status == 416 && offset > 0) {
                // What was kept no longer fits the file on the server: start over.
                QFile::remove(partialPath);
                continue;
            }
            throw fail(
                TransportError(TransportError::Kind::BadResponse,
                               QStringLiteral("download: the server answered with status %1").arg(status),
                               status, refusedBody));
        }
        // A connection that closes early without an error counts as interrupted too: 4200 bytes of
        // 5000 are not a finished file.
        if (error != QNetworkReply::NoError || (total > 0 && have < total)) {
            // A stalled transfer was aborted here, which gives an error that retryable() does not
            // list; hence the separate flag.
            const bool canResume =
                rangesTaken && have > 0 && (stalled || retryable(error) || error == QNetworkReply::NoError);
            // The count covers the whole call and is not reset by progress. A limit of 3 allows
            // three more requests after the first.
            if (canResume && resumes < maxResumes) {
                ++resumes;
                qCInfo(lcDownloads) << "transfer interrupted at" << have << "bytes; resuming";
                continue;
            }
            const TransportError::Kind kind = transportKindOf(error);
            const TransportError failure(stalled ? TransportError::Kind::ReceiveTimeout
                                         : kind == TransportError::Kind::BadCertificate ||
                                                 kind == TransportError::Kind::ConnectionTimeout
                                             ? kind
                                             : TransportError::Kind::ConnectionError,
                                         QStringLiteral("download interrupted: ") + errorText);
            // Kept for a later call when the server can continue it; never in Downloads.
            if (!canResume)
                QFile::remove(partialPath);
            // Called directly rather than through fail, which would delete the partial file that
            // may have just been kept.
            if (onFailure)
                onFailure(failure);
            throw failure;
        }

        // Eight bytes cover the longest signature, the five of "%PDF-".
        QByteArray head;
        {
            QFile check(partialPath);
            if (check.open(QIODevice::ReadOnly))
                head = check.read(8);
        }
        // Catches a success answer with other content, such as a web page. The file is removed, or
        // the next call would try to continue it.
        if (!contentMatches(request.kind, head)) {
            QFile::remove(partialPath);
            throw DownloadContentError(QStringLiteral("فایل دریافت شده معتبر نیست."));
        }
        const QString directory =
            request.directory.isEmpty() ? File::createDownloadDirectory() : request.directory;
        if (!QDir().mkpath(directory)) {
            QFile::remove(partialPath);
            throw AppError(QStringLiteral("خطا در ایجاد پوشه دانلود به دلیل ") + directory);
        }
        QString saved;
        // The partial file is complete here. Left behind, it would make the next call ask for a
        // range that starts at the end of the file.
        try {
            saved = moveIntoPlace(partialPath, directory, request.fileName);
        } catch (...) {
            QFile::remove(partialPath);
            throw;
        }
        // Reports the full size as the total too, so the progress ends complete even when the
        // server announced no length.
        if (job)
            job->setProgress(have, have);
        if (self)
            self->m_saved.insert(key, saved);
        co_return saved;
    }
}

} // namespace nivaro
