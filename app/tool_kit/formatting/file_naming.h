#pragma once

#include <QString>
#include <optional>

namespace nivaro {

// Names of the files saved for the student. Every screen that names a file after the student
// takes the number from here, so that all of them agree, including when nobody is signed in.
class FileNaming {
public:
    // The last four characters of the user name (the whole name when shorter; Persian and Arabic
    // digits count as digits) as a number. Absent without a user name or when those characters
    // are not all digits: the caller fails instead of inventing a number.
    static std::optional<int> studentDigits(const std::optional<QString>& userName);
    // "quiz_result_<exam>_<digits>_<milliseconds>.pdf".
    static QString quizResult(int onlineExamId, int studentDigits, qint64 msecsSinceEpoch);
    // "Entrance_card__<digits>_<milliseconds>.jpeg" (the prefix ends in "_" and a "_" follows it).
    static QString entranceCard(int studentDigits, qint64 msecsSinceEpoch);
};

} // namespace nivaro
