/*
 * Sends HTTP requests as coroutines and turns each result into a decoded answer or a
 * TransportError. The public calls build their options with makeOptions and pass them to send(),
 * which runs the interceptor chain around one network reply. The error link can call back into
 * startExceptionHandler, which shows notices and signs out in a detached coroutine, apart from the
 * failure the caller receives. Requests share the chain, the time-outs and the record of sent and
 * refused Authorization values, which keeps one expired session from signing out repeatedly.
 */
#include "data_providers/business_ws/business_http_client.h"

#include "base/error_reporter.h"
#include "base/lifetime.h"
#include "data_providers/business_ws/http_interceptors.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <qcoronetworkreply.h>
#include <qcorotimer.h>

#include <algorithm>

namespace nivaro {

namespace {

// The type is tested first because toString() is also empty for lists and maps, which must not
// count as empty text.
bool isEmptyText(const QVariant& v) {
    const int type = v.metaType().id();
    return (type == QMetaType::QString && v.toString().isEmpty()) ||
           (type == QMetaType::QByteArray && v.toByteArray().isEmpty());
}

// Two forms mean "no value": an invalid QVariant and one holding nullptr, which is what nullKiller
// puts in place of empty text.
bool isAbsent(const QVariant& v) {
    return !v.isValid() || v.metaType().id() == QMetaType::Nullptr;
}

bool isMap(const QVariant& v) {
    return v.metaType().id() == QMetaType::QVariantMap;
}

bool isAbsoluteAddress(const QString& path) {
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// A query or path value as text: integers in decimal, booleans as true/false.
QString valueText(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(v.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Gives the shortest text that reads back as the same double: 0.1 stays "0.1" instead of
        // gaining digits of rounding noise.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// Flattens nested values by recursion: {filter: {a: 1}, ids: [3, 4]} becomes
// filter%5Ba%5D=1&ids=3&ids=4. Maps put their keys in brackets, lists repeat the key without an
// index, and an empty map or list adds nothing.
void appendQuery(QByteArray& out, const QString& key, const QVariant& value) {
    if (isMap(value)) {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            appendQuery(out, key + QLatin1Char('[') + it.key() + QLatin1Char(']'), it.value());
        return;
    }
    if (value.metaType().id() == QMetaType::QVariantList || value.metaType().id() == QMetaType::QStringList) {
        for (const QVariant& item : value.toList())
            appendQuery(out, key, item);
        return;
    }
    if (!out.isEmpty())
        out += '&';
    // Everything but unreserved characters is escaped, so a value can never add a parameter.
    out += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(valueText(value));
}

QByteArray queryString(const QVariantMap& params) {
    QByteArray out;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        appendQuery(out, it.key(), it.value());
    return out;
}

// An empty map still gives "{}", so POST and DELETE requests carry a body. A nullptr value becomes
// a JSON null.
QByteArray jsonBody(const QVariantMap& data) {
    return QJsonDocument(QJsonObject::fromVariantMap(data)).toJson(QJsonDocument::Compact);
}

// Error texts are built from this name; with the query and user info left out, they do not carry
// those values.
QString requestName(const HttpRequestOptions& options) {
    return QString::fromLatin1(options.method) + QLatin1Char(' ') +
           options.url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
}

// Where a request stood when its time ran out.
enum class Phase { Connecting, Sending, Waiting };

void notify(const BusinessHttpClient::OnMessage& onMessage, const DictionaryText& text) {
    if (onMessage)
        onMessage(text);
}

// Runs with copies only: it may outlive the request (and, in tests, the client).
QCoro::Task<> handleFailure(HttpFailure failure, BusinessHttpClient::OnMessage onMessage,
                            BusinessHttpClient::OnLogOut onLogOut, std::chrono::milliseconds connectTimeout) {
    using Kind = TransportError::Kind;
    const TransportError& error = failure.error;
    // What is thrown from here on does not reach the caller of the request. The coroutine runs
    // under runDetached, which passes the exception to the error reporter; a plain co_return
    // reports nothing.
    switch (error.kind()) {
    case Kind::ConnectionError:
        notify(onMessage, {QStringLiteral("can't connect to network"), QStringLiteral("عدم اتصال به شبکه")});
        throw AppError(QStringLiteral("network Error! can't connect to network."));
    case Kind::BadCertificate:
        notify(onMessage,
               {QStringLiteral("https certificate error!"), QStringLiteral("عدم امکان اتصال امن")});
        throw AppError(QStringLiteral("https certificate error!"));
    case Kind::ConnectionTimeout:
    case Kind::SendTimeout:
    case Kind::ReceiveTimeout:
        notify(onMessage, {QStringLiteral("connection timeout!"), QStringLiteral("سرویس پاسخگو نبود")});
        throw AppError(QStringLiteral("connection timeout! (%1)ms").arg(connectTimeout.count()));
    case Kind::Unknown:
        notify(onMessage, BusinessHttpClient::unknownFailureText());
        throw error;
    // Both kinds go on to the status handling below. A cancellation without an answer gets status
    // 0, matches no case and ends without a notice.
    case Kind::BadResponse:
    case Kind::Cancel:
        break;
    }

    const int status = failure.answer ? failure.answer->status : 0;
    // The cases below dereference this without a check, so a status added to the switch needs an
    // entry in statusNotice as well.
    const std::optional<DictionaryText> notice = BusinessHttpClient::statusNotice(status);
    switch (status) {
    case 401:
        // Signed out first; the notice follows once the sign-out has had its moment.
        if (onLogOut)
            onLogOut();
        co_await QCoro::sleepFor(std::chrono::milliseconds(50));
        notify(onMessage, *notice);
        throw AppError(QStringLiteral("access token expired! (401)"));
    case 403:
        notify(onMessage, *notice);
        throw AppError(QStringLiteral("access denied! (403)"));
    case 404:
        notify(onMessage, *notice);
        throw AppError(QStringLiteral("Not Found! (404)"));
    case 500:
        notify(onMessage, *notice);
        throw AppError(QStringLiteral("internal server error! (500)"));
    case 502:
    case 503:
        notify(onMessage, *notice);
        throw error;
    default:
        break;
    }

    // The conditional yields a temporary copy, and binding it to a reference keeps it alive to the
    // end of the function. Without an answer it is empty.
    const std::optional<BusinessResponse>& data =
        failure.answer ? failure.answer->data : std::optional<BusinessResponse>{};
    if (data && data->message && !data->message->isEmpty()) {
        // The service's own words, in whatever language it chose.
        notify(onMessage, {*data->message, *data->message});
        throw AppError(
            QStringLiteral("Web-Service Error! Status: %1 - Msg:%2").arg(status).arg(*data->message));
    }
    co_return;
}

} // namespace

// Used where no usable HTTP answer exists. abort() shows up as OperationCanceledError and so as
// Cancel; send() replaces that kind when its own timer caused the abort.
TransportError::Kind transportKindOf(int networkError) {
    switch (QNetworkReply::NetworkError(networkError)) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
        return TransportError::Kind::ConnectionError;
    case QNetworkReply::SslHandshakeFailedError:
        return TransportError::Kind::BadCertificate;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return TransportError::Kind::ConnectionTimeout;
    case QNetworkReply::OperationCanceledError:
        return TransportError::Kind::Cancel;
    default:
        return TransportError::Kind::Unknown;
    }
}

BusinessHttpClient::BusinessHttpClient(bool logStatus, OnMessage onMessage, OnLogOut onLogOut,
                                       const QString& baseUrl, QObject* parent)
    : QObject(parent), m_onMessage(std::move(onMessage)), m_onLogOut(std::move(onLogOut)), m_baseUrl(baseUrl),
      m_net(new QNetworkAccessManager(this)) {
    // Lets endAbandonedCoroutines find this manager's running replies at exit and abort them, so
    // that the coroutines waiting on them end.
    awaitedNetwork(m_net);
    if (logStatus)
        m_interceptors.push_back(std::make_shared<LoggerInterceptor>());
    // Running requests hold copies of the chain, so this link can outlive the client; the guarded
    // pointer turns a late call into nothing.
    QPointer<BusinessHttpClient> self(this);
    m_interceptors.push_back(std::make_shared<ErrorInterceptor>(
        [self](const HttpRequestOptions& options, const HttpFailure& failure) {
            if (self)
                self->startExceptionHandler(options, failure);
        }));
    m_interceptors.push_back(std::make_shared<ResponseInterceptor>());
    // The error reporter's link goes first, before everything else.
    m_interceptors.insert(m_interceptors.begin(), std::make_shared<FailedRequestInterceptor>());
}

BusinessHttpClient::~BusinessHttpClient() = default;

// Cleans query parameters: null and empty text are dropped, also inside nested maps, while lists
// pass unchanged. {a: "", b: 0, c: {d: null}} becomes {b: 0, c: {}}, which appendQuery writes as
// just b=0.
QVariantMap BusinessHttpClient::qpNullKiller(const QVariantMap& map) {
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QVariant& v = it.value();
        if (isAbsent(v) || isEmptyText(v))
            continue;
        out.insert(it.key(), isMap(v) ? QVariant(qpNullKiller(v.toMap())) : v);
    }
    return out;
}

// Cleans request bodies. Unlike qpNullKiller it keeps the key of an empty text and sends null for
// it: {a: "", b: null, c: 0} becomes {a: null, c: 0}. Lists are not looked into.
QVariantMap BusinessHttpClient::nullKiller(const QVariantMap& map) {
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QVariant& v = it.value();
        if (isAbsent(v))
            continue;
        if (isEmptyText(v))
            out.insert(it.key(), QVariant::fromValue(nullptr));
        else
            out.insert(it.key(), isMap(v) ? QVariant(nullKiller(v.toMap())) : v);
    }
    return out;
}

void BusinessHttpClient::addLogger() {
    if (hasLogger())
        return;
    // Goes to the very front, ahead of the failed-request link, whereas a logger made by the
    // constructor stands behind that link.
    m_interceptors.insert(m_interceptors.begin(), std::make_shared<LoggerInterceptor>());
}

void BusinessHttpClient::removeLogger() {
    // Requests already running keep their own copy of the chain and go on logging; the change
    // applies from the next request.
    std::erase_if(m_interceptors,
                  [](const auto& i) { return dynamic_cast<LoggerInterceptor*>(i.get()) != nullptr; });
}

void BusinessHttpClient::changeLogger(bool on) {
    if (on)
        addLogger();
    else
        removeLogger();
}

bool BusinessHttpClient::hasLogger() const {
    return std::any_of(m_interceptors.cbegin(), m_interceptors.cend(),
                       [](const auto& i) { return dynamic_cast<LoggerInterceptor*>(i.get()) != nullptr; });
}

QStringList BusinessHttpClient::interceptorNames() const {
    QStringList names;
    for (const auto& i : m_interceptors)
        names << i->name();
    return names;
}

// An empty address leaves the current one in place. Requests already started have their URL built
// and are not affected.
void BusinessHttpClient::changeBaseUrl(const QString& address) {
    if (!address.isEmpty())
        m_baseUrl = address;
}

void BusinessHttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds send,
                                     std::chrono::milliseconds receive) {
    // A request reads its limits when it starts, so new values apply to later requests only.
    m_connectTimeout = connect;
    m_sendTimeout = send;
    m_receiveTimeout = receive;
}

// Adds to the default authorities instead of replacing them, and peer verification stays on, so a
// certificate that neither set vouches for still fails the handshake. An empty list goes back to
// Qt's default configuration.
void BusinessHttpClient::setTestCaCertificates(const QList<QSslCertificate>& certificates) {
    if (certificates.isEmpty()) {
        m_sslConfiguration.reset();
        return;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> authorities = configuration.caCertificates();
    authorities += certificates;
    configuration.setCaCertificates(authorities);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_sslConfiguration = configuration;
}

HttpHeaders BusinessHttpClient::commonHeaders(const QString& accessToken) const {
    HttpHeaders headers{{"Accept-language", "fa"},
                        {"Accept", "application/json"},
                        {"content", "application/json"},
                        {"source", "app"},
                        {"platform", "windows"}};
    // Without a token the header is left out altogether; startExceptionHandler relies on that to
    // recognise a request sent without a session.
    if (!accessToken.isEmpty())
        headers.emplaceBack("Authorization", "Bearer " + accessToken.toUtf8());
    return headers;
}

HttpRequestOptions BusinessHttpClient::makeOptions(const QByteArray& method, const QString& path,
                                                   const QVariant& param, const QVariantMap& queryParams,
                                                   const HttpHeaders& headers) const {
    QString address = path;
    if (!isAbsoluteAddress(path)) {
        QString base = m_baseUrl;
        // Only a doubled slash is avoided here: "/api/" and "/user" join to "/api/user". No slash
        // is inserted, so with "/api" and "user" the result is "/apiuser"; one side has to bring
        // it.
        if (path.startsWith(QLatin1Char('/')))
            while (base.endsWith(QLatin1Char('/')))
                base.chop(1);
        address = base + path;
    }
    // The segment is appended to the raw address, so a path that already contains a query cannot
    // be combined with a param. The number 42 adds "/42"; the text "a/b" adds "/a%2Fb".
    if (!isAbsent(param)) {
        // An identifier is one path segment; escaping keeps a text one from reaching elsewhere.
        address += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(valueText(param)));
    }
    QUrl url(address);
    const QByteArray query = queryString(qpNullKiller(queryParams));
    if (!query.isEmpty()) {
        // Keeps a query already present in the path: "x=1" there and {y: 2} here give "x=1&y=2".
        // Both parts are escaped by now, so the text is set in strict mode instead of being
        // repaired.
        const QByteArray existing = url.query(QUrl::FullyEncoded).toLatin1();
        url.setQuery(QString::fromLatin1(existing.isEmpty() ? query : existing + '&' + query),
                     QUrl::StrictMode);
    }
    HttpRequestOptions options;
    options.method = method;
    options.url = url;
    options.headers = headers;
    return options;
}

// Parameters are taken by value because the coroutine frame needs its own copies once the caller's
// arguments are gone.
QCoro::Task<BusinessResponse> BusinessHttpClient::get(QString path, GetOptions options) {
    HttpRequestOptions request =
        makeOptions("GET", path, options.param, options.queryParams, commonHeaders(options.accessToken));
    request.skipException = options.skipException;
    Outcome outcome = co_await send(std::move(request));
    if (outcome.failure)
        throw outcome.failure->error;
    // send() does not fill in data itself; a link of the chain must have set it in onResponse
    // before this dereference.
    co_return *outcome.answer->data;
}

QCoro::Task<BusinessResponse> BusinessHttpClient::get(QString path, QVariantMap queryParams,
                                                      QString accessToken) {
    GetOptions options;
    options.accessToken = std::move(accessToken);
    options.queryParams = std::move(queryParams);
    co_return co_await get(std::move(path), std::move(options));
}

QCoro::Task<BusinessResponse> BusinessHttpClient::post(QString path, PostOptions options) {
    HttpHeaders headers = commonHeaders(options.accessToken);
    headers.emplaceBack("Content-Type", "application/json");
    HttpRequestOptions request = makeOptions("POST", path, QVariant(), options.queryParams, headers);
    request.body = jsonBody(nullKiller(options.data));
    request.onSendProgress = std::move(options.onSendProgress);
    request.skipException = options.skipException;
    Outcome outcome = co_await send(std::move(request));
    // A time-out or lost connection has no answer and is thrown whatever the options say. The
    // error links have already run inside send(), so a rejection returned here as a value has
    // passed through them too.
    if (outcome.failure) {
        // A rejected POST hands the service's envelope to the caller instead of failing.
        if (outcome.failure->answer && outcome.failure->answer->data && !options.rejectionFails)
            co_return *outcome.failure->answer->data;
        throw outcome.failure->error;
    }
    co_return *outcome.answer->data;
}

QCoro::Task<BusinessResponse> BusinessHttpClient::post(QString path, QVariantMap data, QString accessToken,
                                                       QVariantMap queryParams) {
    PostOptions options;
    options.accessToken = std::move(accessToken);
    options.data = std::move(data);
    options.queryParams = std::move(queryParams);
    co_return co_await post(std::move(path), std::move(options));
}

// Unlike post(), throws on a rejection as well and does not return the service's envelope for it.
QCoro::Task<BusinessResponse> BusinessHttpClient::deleteRequest(QString path, QString accessToken,
                                                                QVariantMap data) {
    HttpHeaders headers = commonHeaders(accessToken);
    headers.emplaceBack("Content-Type", "application/json");
    HttpRequestOptions request = makeOptions("DELETE", path, QVariant(), {}, headers);
    request.body = jsonBody(nullKiller(data));
    Outcome outcome = co_await send(std::move(request));
    if (outcome.failure)
        throw outcome.failure->error;
    co_return *outcome.answer->data;
}

// Returns the raw bytes and leaves the decoded data alone. The file type goes straight into the
// media type, so "pdf" asks for application/pdf.
QCoro::Task<QByteArray> BusinessHttpClient::getFile(QString path, QString accessToken, QString fileType,
                                                    QVariant param) {
    const QByteArray type = "application/" + fileType.toUtf8();
    const HttpHeaders headers{{"Accept-language", "fa"},
                              {"accept-ranges", "bytes"},
                              {"Accept", type},
                              {"content-type", type},
                              {"source", "app"},
                              {"platform", "windows"},
                              {"Authorization", "Bearer " + accessToken.toUtf8()}};
    HttpRequestOptions request = makeOptions("GET", path, param, {}, headers);
    Outcome outcome = co_await send(std::move(request));
    if (outcome.failure)
        throw outcome.failure->error;
    co_return outcome.answer->bytes;
}

// Only describes a download that is carried out elsewhere: the timers and answer handling of
// send() do not apply, and failures come back through onFailure.
DownloadRequest BusinessHttpClient::fileDownload(const QString& path, const QString& accessToken,
                                                 const QString& fileType, const QVariant& param) const {
    const QByteArray type = "application/" + fileType.toUtf8();
    // The same header set as getFile, in the same order.
    const HttpHeaders headers{{"Accept-language", "fa"},
                              {"accept-ranges", "bytes"},
                              {"Accept", type},
                              {"content-type", type},
                              {"source", "app"},
                              {"platform", "windows"},
                              {"Authorization", "Bearer " + accessToken.toUtf8()}};
    const HttpRequestOptions options = makeOptions("GET", path, param, {}, headers);
    DownloadRequest request;
    request.url = options.url;
    for (const auto& [name, value] : options.headers)
        request.headers.append({name, value});
    // The comparison is exact; a type other than "pdf" is treated as Jpeg.
    request.kind = fileType == QLatin1String("pdf") ? DownloadKind::Pdf : DownloadKind::Jpeg;
    // A failed download passes the failure links of the chain like any other request: logged,
    // reported, its envelope decoded, announced, and a 401 signs the student out.
    QPointer<const BusinessHttpClient> self(this);
    request.onFailure = [self, options](const TransportError& error) {
        if (!self)
            return;
        HttpFailure failure{error, std::nullopt};
        // Without a response, failure.answer stays empty, so the links can tell a lost connection
        // from a refusal.
        if (error.hasResponse())
            failure.answer = HttpAnswer{error.status(), {}, error.body(), std::nullopt};
        // Takes the chain as it is when the download fails, not when it was requested. The copy
        // keeps the links alive and the loop valid if one of them changes the chain.
        const std::vector<std::shared_ptr<HttpInterceptor>> chain = self->m_interceptors;
        for (const auto& link : chain)
            link->onError(options, failure);
    };
    return request;
}

// Reports transport failures through Outcome instead of throwing: either the answer or the failure
// is set, not both. The public methods decide whether to throw.
QCoro::Task<BusinessHttpClient::Outcome> BusinessHttpClient::send(HttpRequestOptions options) {
    // A request runs with the chain as it was when it started.
    const std::vector<std::shared_ptr<HttpInterceptor>> chain = m_interceptors;
    for (const auto& link : chain)
        link->onRequest(options);
    // A header the service has not refused marks a new session, so the next 401 is announced
    // again. Each value sent is remembered for startExceptionHandler.
    if (const QByteArray authorization = options.header("Authorization"); !authorization.isEmpty()) {
        if (!m_expiredAuthorizations.contains(authorization))
            m_sessionExpired = false; // signed in again
        m_sentAuthorizations.insert(authorization);
    }

    QNetworkRequest request(options.url);
    for (const auto& [name, value] : options.headers)
        request.setRawHeader(name, value);
    // The service keeps no cookies of ours.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    if (m_sslConfiguration)
        request.setSslConfiguration(*m_sslConfiguration);

    QNetworkReply* reply = nullptr;
    // DELETE takes the last branch, because QNetworkAccessManager::deleteResource has no parameter
    // for a body.
    if (options.method == "GET")
        reply = m_net->get(request);
    else if (options.method == "POST")
        reply = m_net->post(request, options.body);
    else
        reply = m_net->sendCustomRequest(request, options.method, options.body);

    // Time-outs: connecting, sending and waiting for the answer each have their own limit; any
    // progress starts the clock again.
    Phase phase = Phase::Connecting;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(m_connectTimeout);
    const auto sendLimit = m_sendTimeout;
    const auto receiveLimit = m_receiveTimeout;
    if (options.onSendProgress)
        QObject::connect(reply, &QNetworkReply::uploadProgress, &timer, options.onSendProgress);
    if (!options.body.isEmpty()) {
        QObject::connect(reply, &QNetworkReply::uploadProgress, &timer, [&](qint64 sent, qint64 total) {
            // The final progress signal, with sent equal to total, is ignored, and so is one that
            // arrives after Waiting began. With 100 bytes, 40 of 100 restarts the send limit,
            // while 100 of 100 leaves the next step to requestSent.
            if (phase != Phase::Waiting && total > 0 && sent < total) {
                phase = Phase::Sending;
                timer.start(sendLimit);
            }
        });
    }
    // A request without a body goes from Connecting straight to Waiting here.
    QObject::connect(reply, &QNetworkReply::requestSent, &timer, [&] {
        phase = Phase::Waiting;
        timer.start(receiveLimit);
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer, [&] {
        phase = Phase::Waiting;
        timer.start(receiveLimit);
    });
    // Each chunk restarts the limit, so it bounds the silence between chunks and not the whole
    // transfer; a large file may take far longer than the receive limit.
    QObject::connect(reply, &QNetworkReply::downloadProgress, &timer, [&] {
        phase = Phase::Waiting;
        timer.start(receiveLimit);
    });
    // Queued: aborting finishes the reply at once, which resumes this coroutine and would end the
    // timer's life inside its own signal. The guard tells whether the frame still exists.
    QObject::connect(
        &timer, &QTimer::timeout, reply,
        [alive = QPointer<QTimer>(&timer), &timedOut, reply] {
            // The slot runs later than the timeout itself, so the reply may have finished in
            // between; its answer is then kept.
            if (!alive || reply->isFinished())
                return;
            // Set before abort(), since the abort can resume the coroutine at once and the code
            // after the wait reads this flag.
            timedOut = true;
            reply->abort();
        },
        Qt::QueuedConnection);

    // A reply that has already finished emits no further signal to wait for.
    if (!reply->isFinished())
        co_await reply;
    timer.stop();
    // The deletion happens in the event loop and nothing below suspends, so the reply can still be
    // read for the rest of this function.
    reply->deleteLater();

    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    std::optional<HttpAnswer> answer;
    // After a time-out the status may be known while the body is incomplete, so that case counts
    // as having no answer and becomes a time-out failure.
    if (statusAttribute.isValid() && !timedOut) {
        answer = HttpAnswer{};
        answer->status = statusAttribute.toInt();
        answer->headers = reply->rawHeaderPairs();
        answer->bytes = reply->readAll();
    }

    std::optional<HttpFailure> failure;
    if (answer && answer->status >= 200 && answer->status < 300) {
        // A link that rejects a 2xx answer, for example over its shape, turns it into an Unknown
        // failure that keeps status and body. The answer is moved only after the loop, so the
        // catch block can still read it.
        try {
            for (const auto& link : chain)
                link->onResponse(options, *answer);
            co_return Outcome{std::move(answer), std::nullopt};
        } catch (const NivaroError& e) {
            failure = HttpFailure{TransportError(TransportError::Kind::Unknown,
                                                 QStringLiteral("%1: %2").arg(requestName(options), e.text()),
                                                 answer->status, answer->bytes),
                                  answer};
        }
    } else if (answer) {
        failure = HttpFailure{TransportError(TransportError::Kind::BadResponse,
                                             QStringLiteral("%1: the service answered with status %2")
                                                 .arg(requestName(options))
                                                 .arg(answer->status),
                                             answer->status, answer->bytes),
                              answer};
    } else {
        TransportError::Kind kind = transportKindOf(reply->error());
        // Aborting makes Qt report a cancellation, which handleFailure would pass over in silence;
        // the phase tells which limit really ran out.
        if (timedOut) {
            kind = phase == Phase::Connecting ? TransportError::Kind::ConnectionTimeout
                   : phase == Phase::Sending  ? TransportError::Kind::SendTimeout
                                              : TransportError::Kind::ReceiveTimeout;
        }
        const QString why =
            timedOut ? QStringLiteral("no progress within the time-out") : reply->errorString();
        failure = HttpFailure{TransportError(kind, QStringLiteral("%1: %2").arg(requestName(options), why)),
                              std::nullopt};
    }

    // For an answer outside 2xx, data is still empty at this point. post() can return a
    // rejection's envelope only if one of the links fills it in during this loop.
    for (const auto& link : chain)
        link->onError(options, *failure);
    co_return Outcome{std::nullopt, std::move(failure)};
}

// For callers that hold only the exception. A missing response, invalid JSON, a top-level array
// and an envelope that fails to decode all give nullopt instead of a further exception.
std::optional<BusinessResponse> BusinessHttpClient::envelopeOf(const TransportError& failure) {
    if (!failure.hasResponse())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(failure.body(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    try {
        return BusinessResponse::fromMap(doc.object());
    } catch (const NivaroError&) {
        return std::nullopt;
    }
}

// Mirrors the branches of handleFailure, so the two must change together. A 404 gives true through
// the status table, a 422 gives true only if its envelope has a non-empty message, and a
// cancellation without a response gives false.
bool BusinessHttpClient::announces(const TransportError& failure) {
    using Kind = TransportError::Kind;
    if (failure.kind() != Kind::BadResponse && failure.kind() != Kind::Cancel)
        return true;
    if (statusNotice(failure.status()))
        return true;
    const std::optional<BusinessResponse> envelope = envelopeOf(failure);
    return envelope && envelope->message && !envelope->message->isEmpty();
}

// Needs a non-null pointer. A plain AppError falls to the last branch and counts as not announced;
// only its subclass AnnouncedRefusal says the student already knows.
bool BusinessHttpClient::announces(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const AnnouncedRefusal&) {
        return true;
    } catch (const TransportError& e) {
        return announces(e);
    } catch (...) {
        return false;
    }
}

void BusinessHttpClient::announce(const DictionaryText& text) const {
    notify(m_onMessage, text);
}

DictionaryText BusinessHttpClient::unknownFailureText() {
    return {QStringLiteral("Connection Unknown Error!"),
            QStringLiteral("مشکل ناشناس در برقراری ارتباط با سرویس رخ داد")};
}

// Serves both handleFailure and announces(). A status added only here would count as announced
// although the switch in handleFailure has no case that shows it.
std::optional<DictionaryText> BusinessHttpClient::statusNotice(int status) {
    switch (status) {
    case 401:
        return DictionaryText{QStringLiteral("Access Token Expired!"),
                              QStringLiteral("کلید دسترسی شما منقضی شده است")};
    case 403:
        return DictionaryText{QStringLiteral("Access Denied!"), QStringLiteral("دسترسی مجاز نمی باشد")};
    case 404:
        return DictionaryText{QStringLiteral("Not Found!"), QStringLiteral("یافت نشد!")};
    case 500:
        return DictionaryText{QStringLiteral("Internal Server Error!"),
                              QStringLiteral("مشکل داخلی در سرویس رخ داده")};
    case 502:
        return DictionaryText{QStringLiteral("Bad Gateway"), QStringLiteral("502: سرویس در دسترس نمی باشد")};
    case 503:
        return DictionaryText{QStringLiteral("503: Server not Available"),
                              QStringLiteral("503: سرور در دسترس نمی باشد")};
    default:
        return std::nullopt;
    }
}

void BusinessHttpClient::startExceptionHandler(const HttpRequestOptions& options,
                                               const HttpFailure& failure) {
    const QByteArray authorization = options.header("Authorization");
    // Example: two requests go out with token A. The first 401 sets the flag and marks A as
    // refused; the second finds both and returns. Sending token B clears the flag in send(), so a
    // 401 for B signs out and notifies again.
    if (failure.answer && failure.answer->status == 401 &&
        failure.error.kind() == TransportError::Kind::BadResponse) {
        // One sign-out, one notice: the other requests of the same session that are refused as
        // well (in flight with the old token, or sent again without one after the sign-out) say
        // nothing more. A token the service has not refused yet starts a new session.
        if (m_sessionExpired && (authorization.isEmpty() || m_expiredAuthorizations.contains(authorization)))
            return;
        m_sessionExpired = true;
        // Marks every value sent so far, not just the refused one, so a late 401 for an earlier
        // token stays quiet too.
        m_expiredAuthorizations.unite(m_sentAuthorizations);
        // A download from fileDownload does not pass through send(), so its header may be missing
        // from the sent set.
        if (!authorization.isEmpty())
            m_expiredAuthorizations.insert(authorization);
    }
    // Link callbacks are plain functions and cannot await, so the handler runs detached while the
    // request goes on to return its failure.
    runDetached(exceptionHandler(failure), QStringLiteral("BusinessHttpClient.exceptionHandler"));
}

// Not a coroutine itself: it forwards copies of the callbacks to a free one, whose frame therefore
// holds no pointer to this client.
QCoro::Task<> BusinessHttpClient::exceptionHandler(HttpFailure failure) {
    return handleFailure(std::move(failure), m_onMessage, m_onLogOut, m_connectTimeout);
}

} // namespace nivaro
