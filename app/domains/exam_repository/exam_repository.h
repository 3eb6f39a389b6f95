#pragma once

#include "domains/exam_repository/models/exam_records.h"

#include <QString>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessHttpClient;
struct BusinessUrls;

// The four online-exam calls, on the site's address (a custom API address does not move them).
// Holds nothing but the client and the endpoint table.
class ExamRepository {
public:
    ExamRepository(BusinessHttpClient& client, const BusinessUrls& urls);
    // The one instance over BusinessWS (after its init).
    static const ExamRepository& init();

    // The questions; no token.
    QCoro::Task<exam::Exam> getExamData(QString refId) const;
    // Polled while the exam runs; a failure shows the student no notice.
    QCoro::Task<exam::ExamTiming> getExamRemainingTime(int onlineExamId, QString token) const;
    // selectedOption 1 to 4, or none to clear the choice (sent as -1). The envelope's success flag.
    QCoro::Task<bool> answerTestQuestion(int onlineExamId, int questionId, std::optional<int> selectedOption,
                                         QString token) const;
    QCoro::Task<bool> finalizeExam(int onlineExamId, QString token) const;

private:
    BusinessHttpClient& m_client;
    const BusinessUrls& m_urls;
};

} // namespace nivaro
