/*
 * Logs, reports and decodes what passes through the HTTP client. A successful JSON answer gets its
 * envelope in ResponseInterceptor; a failed one gets it in ErrorInterceptor, which then starts the
 * failure handler. The logger and the reporter of server errors only read what they are given. The
 * helpers at the top decide how much of an address, a header or a body the logger shows.
 */
#include "data_providers/business_ws/http_interceptors.h"

#include "base/error_reporter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcHttp, "nivaro.http")

namespace nivaro {

namespace {

// A user name or password inside the address is dropped in both cases. Queries of other calls are
// shown in full.
QString shownUrl(const QUrl& url) {
    // The online exam's reference opens the exam by itself, like a password: never in the log.
    if (url.path().endsWith(QLatin1String("/StudentOnlineExamQuestions/Read")) && url.hasQuery())
        return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery) +
               QStringLiteral("?(reference not logged)");
    return url.toString(QUrl::RemoveUserInfo);
}

// The first match wins when a header is repeated. A missing header gives an empty value, the same
// as a header without content.
QByteArray headerValue(const HttpHeaders& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Parses bytes as a JSON document and returns its top value (object or array).
std::optional<QJsonValue> parseJson(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (doc.isObject())
        return QJsonValue(doc.object());
    // An array is passed on as well; BusinessResponse::fromJson then rejects it, since it is not
    // an object.
    return QJsonValue(doc.array());
}

QString shownBody(const QUrl& url, const QByteArray& body, const HttpHeaders& headers) {
    if (body.isEmpty())
        return QStringLiteral("(none)");
    // Comes before the content type and the parsing, so that only the size of such a body reaches
    // the log.
    if (LoggerInterceptor::isSensitive(url))
        return QStringLiteral("(%1 bytes, not logged)").arg(body.size());
    const QByteArray type = headerValue(headers, "Content-Type");
    // A body without a content type is still tried as JSON and then shown as text. A picture of
    // 2048 bytes shows as "(2048 bytes of image/jpeg)".
    if (!type.isEmpty() && !type.contains("json") && !type.startsWith("text/"))
        return QStringLiteral("(%1 bytes of %2)").arg(body.size()).arg(QString::fromLatin1(type));
    const QJsonDocument doc = QJsonDocument::fromJson(body);
    if (!doc.isNull())
        return QString::fromUtf8(doc.toJson(QJsonDocument::Indented)).trimmed();
    return QString::fromUtf8(body);
}

QString shownHeaders(const HttpHeaders& headers) {
    QStringList lines;
    // Both texts go in with one arg() call, so a "%1" inside a header value is not taken for a
    // placeholder.
    for (const auto& [key, value] : headers)
        lines << QStringLiteral("  %1: %2")
                     .arg(QString::fromLatin1(key),
                          QString::fromUtf8(LoggerInterceptor::shownHeaderValue(key, value)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QByteArray HttpRequestOptions::header(const QByteArray& name) const {
    return headerValue(headers, name);
}

void FailedRequestInterceptor::onError(const HttpRequestOptions& options, HttpFailure& failure) {
    // Failures without an answer, such as a lost connection, and statuses like 404 are not
    // reported.
    if (!failure.answer || failure.answer->status < 500 || failure.answer->status > 599)
        return;
    ErrorReporter::instance().report(QStringLiteral("http"),
                                     QStringLiteral("%1 %2 answered %3")
                                         .arg(QString::fromLatin1(options.method),
                                              options.url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery))
                                         .arg(failure.answer->status));
}

// Compares the path only, so the result is the same for a custom base address. contains() covers
// every call below a prefix, while endsWith() picks a single call.
bool LoggerInterceptor::isSensitive(const QUrl& url) {
    const QString path = url.path();
    return path.contains(QLatin1String("/Identities/ConfirmationCodes/")) ||
           path.contains(QLatin1String("/Identities/Account/")) ||
           path.endsWith(QLatin1String("/Orders/Checkout")) ||
           path.endsWith(QLatin1String("/Homeworks/AddAnswer")) ||
           // The student's profile: national code and mobile number, sent and answered.
           path.contains(QLatin1String("/Identities/StudentUserProfile"));
}

// Keeps the scheme and hides the rest: "Bearer abc" has its space at 6 and becomes "Bearer
// ********". A value without a space is hidden whole. The mask has a fixed length, so it does not
// show how long the value is.
QByteArray LoggerInterceptor::shownHeaderValue(const QByteArray& name, const QByteArray& value) {
    if (name.compare("Authorization", Qt::CaseInsensitive) == 0) {
        const int space = value.indexOf(' ');
        return (space > 0 ? value.left(space + 1) : QByteArray()) + "********";
    }
    if (name.compare("Cookie", Qt::CaseInsensitive) == 0 ||
        name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
        return "********";
    return value;
}

void LoggerInterceptor::onRequest(HttpRequestOptions& options) {
    qCInfo(lcHttp).noquote()
        << QStringLiteral("*** Request ***\n%1 %2\nheaders:\n%3\nskipException: %4\nbody: %5")
               .arg(QString::fromLatin1(options.method), shownUrl(options.url), shownHeaders(options.headers),
                    options.skipException ? QStringLiteral("true") : QStringLiteral("false"),
                    shownBody(options.url, options.body, options.headers));
}

void LoggerInterceptor::onResponse(const HttpRequestOptions& options, HttpAnswer& answer) {
    qCInfo(lcHttp).noquote() << QStringLiteral("*** Response ***\n%1 %2 -> %3\nheaders:\n%4\nbody: %5")
                                    .arg(QString::fromLatin1(options.method), shownUrl(options.url))
                                    .arg(answer.status)
                                    .arg(shownHeaders(answer.headers),
                                         shownBody(options.url, answer.bytes, answer.headers));
}

void LoggerInterceptor::onError(const HttpRequestOptions& options, HttpFailure& failure) {
    QString text = QStringLiteral("*** Failure ***\n%1 %2\nerror: %3")
                       .arg(QString::fromLatin1(options.method), shownUrl(options.url), failure.error.text());
    if (failure.answer) {
        text += QStringLiteral("\nstatus: %1\nheaders:\n%2\nbody: %3")
                    .arg(failure.answer->status)
                    .arg(shownHeaders(failure.answer->headers),
                         shownBody(options.url, failure.answer->bytes, failure.answer->headers));
    }
    qCInfo(lcHttp).noquote() << text;
}

void ErrorInterceptor::onError(const HttpRequestOptions& options, HttpFailure& failure) {
    if (failure.answer) {
        // JSON requests and file downloads alike: an answer that is an envelope becomes the
        // failure's data; anything else leaves it absent.
        failure.answer->data.reset();
        if (const auto json = parseJson(failure.answer->bytes)) {
            // An answer that is JSON but no envelope must not replace the original failure with a
            // decoding error, so the exception ends here.
            try {
                failure.answer->data = BusinessResponse::fromJson(*json);
            } catch (const NivaroError&) {
                failure.answer->data.reset();
            }
        }
    }
    // Comes after the decoding, so the handler can read the envelope. skipException silences only
    // the handler; the data are decoded either way.
    if (!options.skipException && m_start)
        m_start(options, failure);
}

// The Accept header must equal "application/json" exactly. For other requests, such as file
// downloads, data stays absent and the caller uses the bytes.
void ResponseInterceptor::onResponse(const HttpRequestOptions& options, HttpAnswer& answer) {
    if (!options.acceptsJson())
        return;
    const auto json = parseJson(answer.bytes);
    // An empty body does not parse either and ends here.
    if (!json)
        throw DecodeError(QStringLiteral("BusinessResponse"), QStringLiteral("IsSuccess"),
                          QStringLiteral("missing: the answer is not JSON"));
    // Checks the form only: an envelope with "IsSuccess" false passes, and the caller has to look
    // at it.
    answer.data = BusinessResponse::fromJson(*json);
}

} // namespace nivaro
