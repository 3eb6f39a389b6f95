#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

// Saving into the Downloads folder, opening with the default application, picking a file and
// turning it into a data URI. Failures are AppError with the user-facing messages.
class File {
public:
    // The extensions the chooser offers and accepts.
    static QStringList pickableExtensions(); // pdf, xls, doc, png, jpg, zip, rar

    static QString createDownloadDirectory();
    // Writes atomically (a crash leaves the old file or none) and flushed to disk.
    // `name` must be a bare file name.
    static QString createFile(const QString& directory, const QString& name, const QByteArray& bytes);
    static void openFile(const QString& path);
    // The name is prefix "_" id "_" milliseconds-since-1970 "." extension; prefix and extension
    // are fixed texts of the caller (letters, digits, "_" and "-"), never text of the service.
    static QCoro::Task<QString> downloadAndSaveFile(QByteArray bytes, QString extension, QString prefix,
                                                    qint64 id);
    static QString fileNameFor(const QString& prefix, qint64 id, const QString& extension,
                               qint64 msecsSinceEpoch);
    // Absent when the user cancels or picks a file of another kind.
    static QCoro::Task<std::optional<QString>> filePicker();
    static QString localFileToBase64(const QString& path);
    static QString base64DataUri(const QByteArray& bytes);
};

} // namespace nivaro
