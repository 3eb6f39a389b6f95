/*
 * Sends the online-exam requests and sorts their outcomes into records, success flags, verdicts or
 * exceptions. The two reads pass the answer's value through valueObject before a fromMap decodes
 * it. The two verdict posts go through verdictOf, which uses examVerdictOfError to turn a failure
 * that still carries the envelope into a result and lets other failures propagate. isExamTimeOver
 * recognises one refusal in either of the exception types that can carry it.
 */
#include "exam_repository.h"

#include "base/errors.h"
#include "data_providers/business_ws/business_http_client.h"
#include "data_providers/business_ws/business_urls.h"
#include "data_providers/business_ws/business_ws.h"

#include <QJsonDocument>

namespace nivaro {

namespace {
// Checks the type first because toObject() on a null, list or number would quietly give an empty
// object, and the decoder would then blame a missing field. `record` only labels the error.
QJsonObject valueObject(const BusinessResponse& response, const char* record) {
    if (!response.value.isObject())
        throw DecodeError(QLatin1String(record), QStringLiteral("Value"), QStringLiteral("is not an object"));
    return response.value.toObject();
}

// A post whose rejection fails instead of returning the envelope, so that the status is known.
QCoro::Task<ExamPostResult> verdictOf(BusinessHttpClient& client, QString path, HttpPostOptions options) {
    options.rejectionFails = true;
    try {
        const BusinessResponse r = co_await client.post(std::move(path), std::move(options));
        co_return ExamPostResult{r.isSuccess, 200, r.message.value_or(QString()), false};
    } catch (const TransportError& e) {
        // A bare throw passes on the original TransportError when the body holds no verdict, so
        // the caller can still inspect it.
        std::optional<ExamPostResult> verdict = examVerdictOfError(e);
        if (!verdict)
            throw;
        co_return *verdict;
    }
}
} // namespace

// isExamTimeOver compares the whole trimmed message with this text, so a change of even one
// character here stops the match.
const QString& examTimeOverMessage() {
    static const QString message = QStringLiteral("زمان آزمون به پایان رسیده است");
    return message;
}

std::optional<ExamPostResult> examVerdictOfError(const TransportError& failure) {
    // Only an answer that carries the service's envelope is its word; a cut-off or garbled
    // answer is no answer at all.
    if (!failure.hasResponse())
        return std::nullopt;
    // A cut-off body parses to a null document and fails isObject(). The flag must be a JSON
    // boolean: {"IsSuccess": "false"} is not taken as an envelope.
    const QJsonDocument doc = QJsonDocument::fromJson(failure.body());
    if (!doc.isObject() || !doc.object().value(QLatin1String("IsSuccess")).isBool())
        return std::nullopt;
    // The verdict is a refusal whatever the flag in the body says, because the request itself
    // failed. A missing message becomes empty text.
    return ExamPostResult{false, failure.status(), doc.object().value(QLatin1String("Message")).toString(),
                          true};
}

bool isExamTimeOver(const std::exception_ptr& failure) {
    try {
        // Rethrowing is the way to learn the type held by an exception_ptr. The pointer must not
        // be null, since rethrowing a null one is undefined.
        std::rethrow_exception(failure);
    } catch (const ExamRefusal& e) {
        return e.message().trimmed() == examTimeOverMessage();
    } catch (const TransportError& e) {
        if (!e.hasResponse())
            return false;
        // The message alone decides here; unlike examVerdictOfError, this does not ask for
        // IsSuccess in the body.
        const QJsonDocument doc = QJsonDocument::fromJson(e.body());
        return doc.isObject() &&
               doc.object().value(QLatin1String("Message")).toString().trimmed() == examTimeOverMessage();
    } catch (...) {
        return false;
    }
}

ExamRepository::ExamRepository(BusinessHttpClient& client, const BusinessUrls& urls)
    : m_client(client), m_urls(urls) {}

const ExamRepository& ExamRepository::init() {
    static const ExamRepository instance(BusinessWS::client(), BusinessWS::urls());
    return instance;
}

// Text parameters of these coroutines are taken by value so that they live in the coroutine's
// frame; a reference could dangle once the caller's temporaries are gone.
QCoro::Task<exam::Exam> ExamRepository::getExamData(QString refId) const {
    HttpGetOptions options;
    options.queryParams = {{QStringLiteral("Id"), refId}};
    const BusinessResponse r = co_await m_client.get(m_urls.onlineExamQuestions, std::move(options));
    co_return exam::Exam::fromMap(valueObject(r, "Exam"));
}

QCoro::Task<exam::ExamTiming> ExamRepository::getExamRemainingTime(int onlineExamId, QString token) const {
    HttpGetOptions options;
    options.accessToken = std::move(token);
    options.queryParams = {{QStringLiteral("OnlineExamId"), onlineExamId}};
    options.skipException = true;
    const BusinessResponse r = co_await m_client.get(m_urls.onlineExamRemainingTime, std::move(options));
    // This must come before valueObject: a refusal may carry no timing object, and the caller
    // would then get a decode error instead of the service's message.
    if (!r.isSuccess)
        throw ExamRefusal(r.message.value_or(QString()), 200);
    co_return exam::ExamTiming::fromMap(valueObject(r, "ExamTiming"));
}

QCoro::Task<bool> ExamRepository::answerTestQuestion(int onlineExamId, int questionId,
                                                     std::optional<int> selectedOption, QString token) const {
    QVariantMap body{{QStringLiteral("OnlineExamId"), onlineExamId},
                     {QStringLiteral("OnlineExamQuestionId"), questionId},
                     {QStringLiteral("SelectedOption"), selectedOption.value_or(-1)}};
    const BusinessResponse r =
        co_await m_client.post(m_urls.addOrUpdateMultipleChoiceAnswer, body, std::move(token));
    co_return r.isSuccess;
}

QCoro::Task<bool> ExamRepository::finalizeExam(int onlineExamId, QString token) const {
    QVariantMap query{{QStringLiteral("OnlineExamId"), onlineExamId}};
    // The exam's id travels in the query; the body stays empty.
    const BusinessResponse r = co_await m_client.post(m_urls.finalizeOnlineExam, {}, std::move(token), query);
    co_return r.isSuccess;
}

QCoro::Task<ExamPostResult> ExamRepository::sendAnswer(int onlineExamId, int questionId,
                                                       std::optional<int> selectedOption, QString token,
                                                       bool quiet) const {
    HttpPostOptions options;
    options.accessToken = std::move(token);
    options.skipException = quiet;
    options.data = QVariantMap{{QStringLiteral("OnlineExamId"), onlineExamId},
                               {QStringLiteral("OnlineExamQuestionId"), questionId},
                               {QStringLiteral("SelectedOption"), selectedOption.value_or(-1)}};
    ExamPostResult verdict =
        co_await verdictOf(m_client, m_urls.addOrUpdateMultipleChoiceAnswer, std::move(options));
    // verdictOf marks every error answer as announced, but a quiet post shows no notice. A refusal
    // by status 400 thus ends with announced true normally and false when quiet.
    verdict.announced = verdict.announced && !quiet;
    co_return verdict;
}

QCoro::Task<ExamPostResult> ExamRepository::sendFinalize(int onlineExamId, QString token) const {
    HttpPostOptions options;
    options.accessToken = std::move(token);
    options.queryParams = QVariantMap{{QStringLiteral("OnlineExamId"), onlineExamId}};
    co_return co_await verdictOf(m_client, m_urls.finalizeOnlineExam, std::move(options));
}

} // namespace nivaro
