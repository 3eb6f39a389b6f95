/*
 * Free functions that extract a reference from a link, derive a short number from a user name, and
 * check, save and open downloaded bytes. The parsers return nothing for unusable input, while
 * saveAndOpen() throws when contentMatches() rejects the bytes.
 */
#include "modules/exam/cubit/exam_stand_ins.h"

#include "base/errors.h"
#include "platform/file.h"

#include <QDateTime>
#include <QUrl>
#include <QUrlQuery>

namespace nivaro::ExamStandIns {

std::optional<QString> refIdFromLink(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || link.isEmpty())
        return std::nullopt;
    // The parameter must occur exactly once: "RefId=1&RefId=2" is ambiguous and gives none.
    // Percent codes are decoded, so "RefId=a%2Fb" gives "a/b".
    const QStringList values = QUrlQuery(url).allQueryItemValues(QStringLiteral("RefId"), QUrl::FullyDecoded);
    if (values.size() != 1 || values.first().isEmpty())
        return std::nullopt;
    return values.first();
}

std::optional<int> studentDigits(const std::optional<QString>& userName) {
    if (!userName || userName->isEmpty())
        return std::nullopt;
    // At most four characters are read, so the value stays within 9999: "ab1234567" gives 4567,
    // "x0042" gives 42, and "12a4" gives none.
    const QString tail = userName->size() > 3 ? userName->right(4) : *userName;
    int value = 0;
    for (const QChar c : tail) {
        const int digit = c.digitValue(); // also Persian and Arabic-Indic digits
        if (digit < 0)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

bool contentMatches(FileKind kind, const QByteArray& bytes) {
    switch (kind) {
    case FileKind::Pdf:
        return bytes.startsWith("%PDF-");
    case FileKind::Jpeg:
        // The size is checked before indexing, and the casts are needed because a signed char
        // holding 0xFF would compare as -1.
        return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
               static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
    }
    return false;
}

QCoro::Task<QString> saveAndOpen(QByteArray bytes, FileKind kind, QString prefix, int digits) {
    // Checked first, so rejected bytes never reach the disk.
    if (!contentMatches(kind, bytes))
        throw WrongContentError(QStringLiteral("فایل دریافت شده معتبر نیست."));
    const QString extension = kind == FileKind::Pdf ? QStringLiteral("pdf") : QStringLiteral("jpeg");
    const QString name = File::fileNameFor(prefix, digits, extension, QDateTime::currentMSecsSinceEpoch());
    const QString path = File::createFile(File::createDownloadDirectory(), name, bytes);
    File::openFile(path);
    co_return path;
}

} // namespace nivaro::ExamStandIns
