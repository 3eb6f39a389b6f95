/*
 * Saves downloaded bytes under a generated name, opens the result, and turns a picked file into a
 * data URI. downloadAndSaveFile runs the saving steps in order: name, folder, write, open; an
 * exception from one skips the rest. Picking is separate: filePicker returns a path, which
 * localFileToBase64 can read and encode. Folder lookup, opening and the chooser go through
 * Platform.
 */
#include "platform/file.h"

#include "base/errors.h"
#include "base/failure_notices.h"
#include "platform/platform_services.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace nivaro {

QStringList File::pickableExtensions() {
    return {QStringLiteral("pdf"), QStringLiteral("xls"), QStringLiteral("doc"), QStringLiteral("png"),
            QStringLiteral("jpg"), QStringLiteral("zip"), QStringLiteral("rar")};
}

QString File::createDownloadDirectory() {
    const QString path = Platform::folders().downloads();
    if (path.isEmpty())
        throw AppError(QStringLiteral("خطا در ایجاد پوشه دانلود به دلیل ") +
                       QStringLiteral("no Downloads folder"));
    // mkpath also succeeds when the folder already exists, so repeated downloads pass through here
    // unharmed.
    if (!QDir().mkpath(path))
        throw AppError(QStringLiteral("خطا در ایجاد پوشه دانلود به دلیل ") +
                       QStringLiteral("cannot create ") + path);
    return path;
}

QString File::createFile(const QString& directory, const QString& name, const QByteArray& bytes) {
    const auto fail = [](const QString& cause) {
        return AppError(QStringLiteral("خطا در ایجاد فایل به دلیل ") + cause);
    };
    // Both kinds of slash are refused on every system, along with "." and "..", so the joined path
    // names an entry directly inside `directory`.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        throw fail(QStringLiteral("invalid file name"));
    const QString path = QDir(directory).filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fail(file.errorString());
    // A short write counts as a failure. Nothing has reached the final path yet, so cancelling
    // leaves an earlier file of that name as it was.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        throw fail(why);
    }
    if (!file.commit()) // syncs to disk, then replaces the old file
        throw fail(file.errorString());
    return path;
}

// Reports a failure twice on purpose of the two audiences: a notice for the user and an exception
// that stops the caller.
void File::openFile(const QString& path) {
    if (!QFileInfo::exists(path) || !Platform::opener().open(QUrl::fromLocalFile(path))) {
        FailureNotices::failure(QStringLiteral("فایل موردنظر قابل باز شدن نیست."));
        throw AppError(QStringLiteral("خطا در باز کردن فایل به دلیل ") +
                       (QFileInfo::exists(path) ? QStringLiteral("no application opens it")
                                                : QStringLiteral("the file does not exist")));
    }
}

QString File::fileNameFor(const QString& prefix, qint64 id, const QString& extension,
                          qint64 msecsSinceEpoch) {
    // An empty prefix passes, an empty extension does not. Neither may contain "%", so the chained
    // arg calls below cannot mistake their text for a place marker. Prefix "booklet", id 7, time
    // 1700000000000 and "pdf" give "booklet_7_1700000000000.pdf".
    static const QRegularExpression safePrefix(QStringLiteral("^[A-Za-z0-9_-]*$"));
    static const QRegularExpression safeExtension(QStringLiteral("^[A-Za-z0-9]{1,10}$"));
    if (!safePrefix.match(prefix).hasMatch() || !safeExtension.match(extension).hasMatch())
        throw StateError(QStringLiteral("file names are built from fixed prefixes and extensions only"));
    return QStringLiteral("%1_%2_%3.%4").arg(prefix).arg(id).arg(msecsSinceEpoch).arg(extension);
}

QCoro::Task<QString> File::downloadAndSaveFile(QByteArray bytes, QString extension, QString prefix,
                                               qint64 id) {
    const QString name = fileNameFor(prefix, id, extension, QDateTime::currentMSecsSinceEpoch());
    const QString directory = createDownloadDirectory();
    const QString path = createFile(directory, name, bytes);
    // The file is already committed here, so if opening fails it stays in the folder although the
    // caller gets an exception instead of the path.
    openFile(path);
    co_return path;
}

QCoro::Task<std::optional<QString>> File::filePicker() {
    const QStringList allowed = pickableExtensions();
    const std::optional<QString> picked = co_await Platform::fileChooser().pickFile(allowed);
    if (!picked)
        co_return std::nullopt;
    // A dialog lets the user type any name; only the offered kinds are taken.
    const QFileInfo info(*picked);
    // Only the part after the last dot counts, in either case, so "Report.PDF" is accepted. A
    // folder or a path that does not exist gets the same notice as a wrong kind.
    if (!allowed.contains(info.suffix().toLower()) || !info.isFile()) {
        qCWarning(lcPlatform) << "picked file is not of an accepted kind:" << info.suffix();
        const QString kinds = allowed.join(QStringLiteral("، "));
        FailureNotices::failure(
            QStringLiteral("فقط این نوع فایل‌ها پذیرفته می‌شوند: ") + kinds);
        co_return std::nullopt;
    }
    co_return info.absoluteFilePath();
}

QString File::base64DataUri(const QByteArray& bytes) {
    const QString encoded = QString::fromLatin1(bytes.toBase64());
    QString prefix = QStringLiteral("data:image/jpeg;base64,");
    // The first base64 character stands for the top six bits of the first byte. A PNG starts with
    // 0x89, giving 34 and "i"; a PDF starts with "%" (0x25), giving 9 and "J". Everything else,
    // empty input included, is labelled JPEG.
    if (encoded.startsWith(QLatin1Char('i')))
        prefix = QStringLiteral("data:image/png;base64,");
    else if (encoded.startsWith(QLatin1Char('J')))
        prefix = QStringLiteral("data:application/pdf;base64,");
    return prefix + encoded;
}

QString File::localFileToBase64(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("cannot read the picked file: ") + file.errorString());
    return base64DataUri(file.readAll());
}

} // namespace nivaro
