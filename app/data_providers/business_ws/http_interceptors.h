#pragma once

#include "data_providers/business_ws/http_interceptor.h"

#include <functional>

namespace nivaro {

// Records every answer with a status from 500 to 599 at the error reporter.
class FailedRequestInterceptor : public HttpInterceptor {
public:
    QString name() const override { return QStringLiteral("failedRequest"); }
    void onError(const HttpRequestOptions& options, HttpFailure& failure) override;
};

// Writes requests, answers and failures to the console ("nivaro.http") for developers. The
// bearer token is masked; bodies of sign-in, payment and upload calls are never written.
class LoggerInterceptor : public HttpInterceptor {
public:
    QString name() const override { return QStringLiteral("logger"); }
    void onRequest(HttpRequestOptions& options) override;
    void onResponse(const HttpRequestOptions& options, HttpAnswer& answer) override;
    void onError(const HttpRequestOptions& options, HttpFailure& failure) override;

    // True for the calls whose bodies carry codes, tokens, payments or uploaded files.
    static bool isSensitive(const QUrl& url);
    // A header value as the log shows it.
    static QByteArray shownHeaderValue(const QByteArray& name, const QByteArray& value);
};

// Decodes the envelope of a failed answer (or leaves it absent) and starts the failure handler,
// unless the request asked to skip it. The failure itself goes on unchanged.
class ErrorInterceptor : public HttpInterceptor {
public:
    using Start = std::function<void(const HttpRequestOptions&, const HttpFailure&)>;
    explicit ErrorInterceptor(Start start) : m_start(std::move(start)) {}
    QString name() const override { return QStringLiteral("error"); }
    void onError(const HttpRequestOptions& options, HttpFailure& failure) override;

private:
    Start m_start;
};

// Turns a successful JSON answer into its envelope; an answer that is not one fails the call.
class ResponseInterceptor : public HttpInterceptor {
public:
    QString name() const override { return QStringLiteral("response"); }
    void onResponse(const HttpRequestOptions& options, HttpAnswer& answer) override;
};

} // namespace nivaro
