#pragma once

#include "base/errors.h"
#include "data_providers/business_ws/business_response.h"
#include "data_providers/business_ws/http_interceptor.h"
#include "data_providers/downloads/file_downloads.h"
#include "tool_kit/languages/localization.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <qcorotask.h>
#include <vector>

class QNetworkAccessManager;

namespace nivaro {

// The failure kind of a request that ended without an answer (shared by every client of ours).
TransportError::Kind transportKindOf(int networkError);

// Optional values of BusinessHttpClient::get.
struct HttpGetOptions {
    QString accessToken;     // empty: no Authorization header
    QVariant param;          // appended as "/" + param (integers in decimal); invalid: none
    QVariantMap queryParams; // cleaned by qpNullKiller
    bool skipException = false;
};

// Optional values of BusinessHttpClient::post.
struct HttpPostOptions {
    QString accessToken;
    QVariantMap data;        // cleaned by nullKiller, sent as the JSON body
    QVariantMap queryParams; // cleaned by qpNullKiller
    // A rejected request (a status outside 2xx) fails like a GET instead of returning the
    // service's envelope, for callers that read a normal answer with IsSuccess false as a reply.
    bool rejectionFails = false;
    // As for get(): the failure is not announced (no notice, no sign-out).
    bool skipException = false;
    // Bytes of the body sent so far; may be empty.
    std::function<void(qint64 sent, qint64 total)> onSendProgress;
};

// The one client of the education service (reach it through BusinessWS::client()).
//
//   auto& client = BusinessWS::client();
//   const BusinessUrls& urls = BusinessWS::urls();
//   QVariantMap query{{"PageNumber", 1}, {"PageSize", 100000}};
//   BusinessResponse r = co_await client.get(urls.courses, query, token);
//   HttpGetOptions detail;
//   detail.accessToken = token;
//   detail.param = 12;                                  // GET .../Courses/12
//   BusinessResponse d = co_await client.get(urls.course, detail);
//   BusinessResponse p = co_await client.post(urls.checkout, body, token);   // body: QVariantMap
//   BusinessResponse x = co_await client.deleteRequest(urls.deleteVideoFavorite, token, body);
//   QByteArray pdf = co_await client.getFile(urls.examResultReport, token, "pdf", examId);
//
// Build maps in a variable before co_await: GCC 12 rejects a braced list inside an awaited call
// in a coroutine ("array used as initializer").
//
// Every request carries the common headers and, when a token is given, "Authorization: Bearer".
// Query values that are null or empty texts are not sent; in bodies an empty text becomes JSON
// null. A JSON answer is decoded into the envelope; an answer without a boolean "IsSuccess" fails.
//
// Failures are thrown as TransportError (kind, status, body). Before the caller sees one, the
// client announces it itself through onMessage (a DictionaryText) and, for 401, signs the student
// out through onLogOut first and shows the notice 50 ms later; callers therefore never show
// notices of their own for service failures. post() is the exception: a rejected POST whose
// answer holds an envelope returns that envelope (IsSuccess false, the service's Message).
// A get() or post() with skipException fails silently: no notice, no sign-out.
class BusinessHttpClient : public QObject {
    Q_OBJECT
public:
    using OnMessage = std::function<void(const DictionaryText&)>;
    using OnLogOut = std::function<void()>;

    using GetOptions = HttpGetOptions;
    using PostOptions = HttpPostOptions;

    static constexpr std::chrono::milliseconds defaultTimeout{60000};

    BusinessHttpClient(bool logStatus, OnMessage onMessage, OnLogOut onLogOut, const QString& baseUrl,
                       QObject* parent = nullptr);
    ~BusinessHttpClient() override;

    QCoro::Task<BusinessResponse> get(QString path, GetOptions options = {});
    QCoro::Task<BusinessResponse> get(QString path, QVariantMap queryParams, QString accessToken);
    QCoro::Task<BusinessResponse> post(QString path, PostOptions options = {});
    QCoro::Task<BusinessResponse> post(QString path, QVariantMap data, QString accessToken,
                                       QVariantMap queryParams = {});
    // The service's DELETE with a JSON body ("delete" is taken by the language).
    QCoro::Task<BusinessResponse> deleteRequest(QString path, QString accessToken, QVariantMap data);
    // GET path + "/" + param with the file-download headers; fileType is the subtype after
    // "application/" ("pdf", "jpeg"). Returns the raw bytes.
    QCoro::Task<QByteArray> getFile(QString path, QString accessToken, QString fileType, QVariant param);
    // The same request as getFile, for the download service (progress, resume, saved to disk).
    DownloadRequest fileDownload(const QString& path, const QString& accessToken, const QString& fileType,
                                 const QVariant& param) const;

    // Parameter cleaning; both return a new map and walk nested maps.
    static QVariantMap qpNullKiller(const QVariantMap& map); // drops null and empty texts
    static QVariantMap nullKiller(const QVariantMap& map);   // drops null, empty text -> JSON null

    // The request/response logger (console, "nivaro.http"); only one at a time.
    void addLogger();
    void removeLogger();
    void changeLogger(bool on);
    bool hasLogger() const;
    // Names of the interceptors in chain order (for diagnostics and tests).
    QStringList interceptorNames() const;

    // Replaces the base address for later requests; an empty text changes nothing.
    void changeBaseUrl(const QString& address);
    QString baseUrl() const { return m_baseUrl; }

    // The envelope a rejected answer carries, when it carries one.
    static std::optional<BusinessResponse> envelopeOf(const TransportError& failure);
    // Whether the failure table below gave the student a notice for this failure (a request made
    // without skipException); a caller tells the student itself only when it did not.
    static bool announces(const TransportError& failure);
    // The same for any failure of a call to the service: a transport failure the table announces,
    // or a refusal already announced; false for a garbled value and everything else.
    static bool announces(const std::exception_ptr& failure);
    // A notice through the same channel as the failure table's (onMessage).
    void announce(const DictionaryText& text) const;
    // The failure table's text for a failure it has no row of its own for.
    static DictionaryText unknownFailureText();
    // The failure table's notice for an answer with this status (401, 403, 404, 500, 502, 503).
    static std::optional<DictionaryText> statusNotice(int status);

    // The failure table: notices through onMessage, sign-out on 401, then a failure with the
    // technical text (which ends at the error reporter, since nobody awaits this).
    QCoro::Task<> exceptionHandler(HttpFailure failure);

    std::chrono::milliseconds connectTimeout() const { return m_connectTimeout; }
    std::chrono::milliseconds sendTimeout() const { return m_sendTimeout; }
    std::chrono::milliseconds receiveTimeout() const { return m_receiveTimeout; }
    // For tests: shorter time-outs than the 60 seconds of the product.
    void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds send,
                     std::chrono::milliseconds receive);

    // For tests only: trust these certificates as well (a local server's throw-away
    // certificate). Verification itself, host name included, stays on; nothing is ignored.
    void setTestCaCertificates(const QList<QSslCertificate>& certificates);

private:
    struct Outcome {
        std::optional<HttpAnswer> answer;
        std::optional<HttpFailure> failure;
    };

    HttpRequestOptions makeOptions(const QByteArray& method, const QString& path, const QVariant& param,
                                   const QVariantMap& queryParams, const HttpHeaders& headers) const;
    HttpHeaders commonHeaders(const QString& accessToken) const;
    QCoro::Task<Outcome> send(HttpRequestOptions options);
    void startExceptionHandler(const HttpRequestOptions& options, const HttpFailure& failure);

    OnMessage m_onMessage;
    OnLogOut m_onLogOut;
    QString m_baseUrl;
    QNetworkAccessManager* m_net = nullptr;
    std::vector<std::shared_ptr<HttpInterceptor>> m_interceptors;
    std::chrono::milliseconds m_connectTimeout = defaultTimeout;
    std::chrono::milliseconds m_sendTimeout = defaultTimeout;
    std::chrono::milliseconds m_receiveTimeout = defaultTimeout;
    std::optional<QSslConfiguration> m_sslConfiguration;
    // A 401 ends the session once: later refusals of the same session stay silent.
    bool m_sessionExpired = false;
    QSet<QByteArray> m_sentAuthorizations;
    QSet<QByteArray> m_expiredAuthorizations;

    friend class ErrorInterceptor;
};

} // namespace nivaro
