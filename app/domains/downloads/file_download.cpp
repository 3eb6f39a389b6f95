#include "domains/downloads/file_download.h"

#include "base/errors.h"

#include <QFileInfo>

namespace nivaro {

FileDownload::FileDownload(QObject* parent) : QObject(parent) {}

FileDownload::~FileDownload() {
    cancel();
}

QCoro::Task<QString> FileDownload::start(DownloadRequest request, FileDownloads* service) {
    if (m_job)
        throw StateError(QStringLiteral("a download is already running on this control"));
    FileDownloads& downloads = service ? *service : FileDownloads::instance();
    QPointer<FileDownload> self(this);
    auto* job = new DownloadJob(this);
    m_job = job;
    m_received = 0;
    m_total = -1;
    connect(job, &DownloadJob::progress, this, [this](qint64 received, qint64 total) {
        m_received = received;
        m_total = total;
        emit changed();
    });
    emit changed();
    std::exception_ptr failure;
    QString path;
    try {
        path = co_await downloads.fetch(std::move(request), job);
    } catch (...) {
        failure = std::current_exception();
    }
    // The control may be gone (its page closed); the job went with it.
    if (self) {
        m_job = nullptr;
        job->deleteLater();
        if (!failure)
            m_savedPath = path;
        emit changed();
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return path;
}

DictionaryText FileDownload::savedNotice(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // The Persian sentence opens with a right-to-left mark: its first letters are the file's
    // Latin name, which would otherwise turn the whole line left to right.
    return {QStringLiteral("\"%1\" is saved in the Downloads folder.").arg(name),
            QStringLiteral("\u200F«%1» در پوشه دانلودها ذخیره شد.").arg(name)};
}

void FileDownload::cancel() {
    if (m_job)
        m_job->cancel();
}

} // namespace nivaro
