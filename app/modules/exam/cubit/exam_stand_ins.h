#pragma once

#include "base/errors.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

// Stand-ins for three shared pieces that the course page brings (the exam-link reference, the
// student's digits in file names, the checked downloads). Each has the shared piece's rule, so
// switching over changes no behaviour; they live only here until then.
namespace ExamStandIns {

// The reference in an online-exam link: the decoded value of its one "RefId" query item. Absent
// when the link is not a URL with exactly one non-empty "RefId".
std::optional<QString> refIdFromLink(const QString& link);

// The last four characters of the user name (all of it when shorter) as a number; absent without
// a user name or when they are not all digits (Persian and Arabic digits count).
std::optional<int> studentDigits(const std::optional<QString>& userName);

enum class FileKind { Pdf, Jpeg };
// The bytes are not of the kind they were asked as; nothing was saved.
class WrongContentError : public AppError {
public:
    using AppError::AppError;
};
// Whether the bytes begin as their kind must ("%PDF-"; the JPEG start-of-image marker).
bool contentMatches(FileKind kind, const QByteArray& bytes);

// Checks the bytes against their kind, writes them whole into the Downloads folder under
// prefix "_" digits "_" milliseconds "." extension, and opens the file. Nothing is written when
// the content is not of its kind (WrongContentError).
QCoro::Task<QString> saveAndOpen(QByteArray bytes, FileKind kind, QString prefix, int digits);

} // namespace ExamStandIns

} // namespace nivaro
