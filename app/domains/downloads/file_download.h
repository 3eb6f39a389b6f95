#pragma once

#include "data_providers/downloads/file_downloads.h"
#include "tool_kit/languages/localization.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

namespace nivaro {

// A download as a control shows it. A screen declares one beside the control that saves a file
// and hands it to its state holder's operation; the control binds to running and the byte
// counts, and offers cancel(). One download at a time: a second start while one runs fails.
class FileDownload : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool running READ running NOTIFY changed)
    // Byte counts as numbers QML reads directly (exact far beyond any file we save).
    Q_PROPERTY(double received READ receivedValue NOTIFY changed)
    Q_PROPERTY(double total READ totalValue NOTIFY changed)
    // 0..1, or -1 while the total is unknown.
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString savedPath READ savedPath NOTIFY changed)
public:
    explicit FileDownload(QObject* parent = nullptr);
    // A control that goes away cancels its download.
    ~FileDownload() override;

    bool running() const { return m_job != nullptr; }
    qint64 received() const { return m_received; }
    qint64 total() const { return m_total; }
    double receivedValue() const { return double(m_received); }
    double totalValue() const { return double(m_total); }
    double fraction() const { return m_total > 0 ? double(m_received) / double(m_total) : -1; }
    QString savedPath() const { return m_savedPath; }

    // Saves through `service` (the process's one by default) and returns the saved path.
    QCoro::Task<QString> start(DownloadRequest request, FileDownloads* service = nullptr);
    Q_INVOKABLE void cancel();

    // What the student is told once a file is in place (saved now, or saved before and opened
    // again): the file's name and where it is.
    static DictionaryText savedNotice(const QString& path);

signals:
    void changed();

private:
    QPointer<DownloadJob> m_job;
    qint64 m_received = 0;
    qint64 m_total = -1;
    QString m_savedPath;
};

} // namespace nivaro
