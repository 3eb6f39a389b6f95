// An online exam's answer body, as the service might send it to a choice, a finalize or the timing
// poll, under a normal and under error statuses. The client reads a normal answer through the
// envelope and a failed one through the exam's own verdict reading; the timing poll also reads the
// timing record. Besides crashes and sanitizer reports, the rules checked are those the exam page
// relies on:
//  - an error answer is never read as a success, keeps its status, and counts as announced;
//  - a failure without an answer is never the service's word, nor "time over";
//  - "time over" is recognised the same way whether it came as a refusal or in an error body.
#include "base/errors.h"
#include "data_providers/business_ws/business_response.h"
#include "domains/exam_repository/exam_repository.h"
#include "domains/exam_repository/models/exam_records.h"
#include "require.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace nivaro;

namespace {

// A normal answer (200): the envelope, then for the poll the timing it carries.
void normalAnswer(const QByteArray& body) {
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    BusinessResponse r;
    try {
        r = BusinessResponse::fromJson(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()));
    } catch (const DecodeError&) {
        return; // the client reports a garbled answer; nothing more is read from it
    }
    if (!r.isSuccess) {
        // The poll turns a refusal into ExamRefusal; time over ends the exam.
        const QString message = r.message.value_or(QString());
        const bool over = isExamTimeOver(std::make_exception_ptr(ExamRefusal(message, 200)));
        require(over == (message.trimmed() == examTimeOverMessage()), "time over read from a refusal");
        return;
    }
    if (r.value.isObject()) {
        try {
            (void)exam::ExamTiming::fromMap(r.value.toObject());
        } catch (const DecodeError&) {
        }
    }
}

void errorAnswer(int status, const QByteArray& body) {
    const TransportError failure(TransportError::Kind::BadResponse, QStringLiteral("fuzzed"), status, body);
    const std::optional<ExamPostResult> verdict = examVerdictOfError(failure);
    if (verdict) {
        require(!verdict->isSuccess, "an error answer is never a success");
        require(verdict->status == status, "a verdict keeps its status");
        require(verdict->announced, "an error answer has been announced");
        if (verdict->message.trimmed() == examTimeOverMessage())
            require(isExamTimeOver(std::make_exception_ptr(failure)), "time over read from an error body");
    }
    // The same bytes without an answer (a dropped connection keeps what arrived).
    const TransportError dropped(TransportError::Kind::ConnectionError, QStringLiteral("fuzzed"), 0, body);
    require(!examVerdictOfError(dropped), "no answer is no verdict");
    require(!isExamTimeOver(std::make_exception_ptr(dropped)), "no answer is not time over");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    normalAnswer(body);
    for (const int status : {400, 401, 404, 500, 503})
        errorAnswer(status, body);
    return 0;
}
