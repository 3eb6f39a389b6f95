/*
 * Builds names for saved files from a student number and a millisecond timestamp. The number is
 * read from the end of the user name, and the name builders take it as a plain int, so a caller
 * has to deal with an absent number first.
 */
#include "tool_kit/formatting/file_naming.h"

namespace nivaro {

std::optional<int> FileNaming::studentDigits(const std::optional<QString>& userName) {
    if (!userName)
        return std::nullopt;
    const QString name = userName->trimmed();
    if (name.isEmpty())
        return std::nullopt;
    // "user0042" is cut to "0042" and becomes 42, so leading zeros do not survive.
    const QString tail = name.size() > 4 ? name.right(4) : name;
    int value = 0;
    for (const QChar c : tail) {
        // digitValue() reads Persian (U+06F0..) and Arabic-Indic (U+0660..) digits as well.
        const int digit = c.digitValue();
        if (digit < 0 || digit > 9)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

QString FileNaming::quizResult(int onlineExamId, int studentDigits, qint64 msecsSinceEpoch) {
    return QStringLiteral("quiz_result_%1_%2_%3.pdf")
        .arg(onlineExamId)
        .arg(studentDigits)
        .arg(msecsSinceEpoch);
}

QString FileNaming::entranceCard(int studentDigits, qint64 msecsSinceEpoch) {
    return QStringLiteral("Entrance_card__%1_%2.jpeg").arg(studentDigits).arg(msecsSinceEpoch);
}

} // namespace nivaro
