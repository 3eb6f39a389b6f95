#pragma once

#include "base/errors.h"
#include "domains/exam_repository/models/exam_records.h"

#include <QString>
#include <exception>
#include <optional>
#include <qcorotask.h>

namespace nivaro {

class BusinessHttpClient;
struct BusinessUrls;

// The service said no to an exam call in its own words: a normal answer with IsSuccess false, or
// an error answer that carries the envelope. `status` is the HTTP status (200 for the former).
class ExamRefusal : public NivaroError {
public:
    ExamRefusal(const QString& message, int status)
        : NivaroError(QStringLiteral("exam call refused (%1): %2").arg(status).arg(message)),
          m_message(message), m_status(status) {}
    QString message() const { return m_message; }
    int status() const { return m_status; }

private:
    QString m_message;
    int m_status;
};

// The service's word on an answer or a finalize: success, or a refusal with its message. A
// refusal by an error status has been announced by the client already; one by a normal answer
// with IsSuccess false has not (`announced`).
struct ExamPostResult {
    bool isSuccess = false;
    int status = 200;
    QString message;
    bool announced = false;
};

// The service's words when an exam's time is over (in a refusal, by a normal or an error answer).
const QString& examTimeOverMessage();
// A failed exam call's answer read as the service's word: its verdict when the body carries the
// envelope (an object with a boolean IsSuccess), nothing for no answer or a cut-off, garbled or
// foreign body.
std::optional<ExamPostResult> examVerdictOfError(const TransportError& failure);
// Whether a failed exam call is the service saying the exam's time is over.
bool isExamTimeOver(const std::exception_ptr& failure);

// The four online-exam calls, on the site's address (a custom API address does not move them).
// Holds nothing but the client and the endpoint table.
class ExamRepository {
public:
    ExamRepository(BusinessHttpClient& client, const BusinessUrls& urls);
    // The one instance over BusinessWS (after its init).
    static const ExamRepository& init();

    // The questions; no token.
    QCoro::Task<exam::Exam> getExamData(QString refId) const;
    // Polled while the exam runs; a failure shows the student no notice. A normal answer with
    // IsSuccess false (such as the time being over) fails with ExamRefusal.
    QCoro::Task<exam::ExamTiming> getExamRemainingTime(int onlineExamId, QString token) const;
    // selectedOption 1 to 4, or none to clear the choice (sent as -1). The envelope's success flag.
    QCoro::Task<bool> answerTestQuestion(int onlineExamId, int questionId, std::optional<int> selectedOption,
                                         QString token) const;
    QCoro::Task<bool> finalizeExam(int onlineExamId, QString token) const;

    // The same two posts with the whole verdict. A failure without an answer (no connection, a
    // time-out, a cut-off answer) is thrown. A quiet answer's failure is not announced by the
    // client (its verdict then has `announced` false).
    QCoro::Task<ExamPostResult> sendAnswer(int onlineExamId, int questionId,
                                           std::optional<int> selectedOption, QString token,
                                           bool quiet = false) const;
    QCoro::Task<ExamPostResult> sendFinalize(int onlineExamId, QString token) const;

private:
    BusinessHttpClient& m_client;
    const BusinessUrls& m_urls;
};

} // namespace nivaro
