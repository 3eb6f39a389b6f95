#pragma once

#include "base/errors.h"
#include "data_providers/business_ws/business_response.h"

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace nivaro {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// One request as the interceptors see it.
struct HttpRequestOptions {
    QByteArray method;   // GET, POST, DELETE
    QUrl url;            // base address, path and cleaned query
    HttpHeaders headers; // in the order they are sent
    QByteArray body;     // the JSON body; null for GET
    bool skipException = false;
    // Bytes of the body sent so far (large uploads show their progress); may be empty.
    std::function<void(qint64 sent, qint64 total)> onSendProgress;

    QByteArray header(const QByteArray& name) const; // case-insensitive; empty when absent
    bool acceptsJson() const { return header("Accept") == "application/json"; }
};

// An answer of the service.
struct HttpAnswer {
    int status = 0;
    HttpHeaders headers;
    QByteArray bytes;
    // The decoded envelope (the answer's "data"); absent when it could not be decoded, and for
    // file downloads that succeeded (their data are the bytes).
    std::optional<BusinessResponse> data;
};

// A failed request: the transport failure and, when the service answered, its answer.
struct HttpFailure {
    TransportError error;
    std::optional<HttpAnswer> answer;
};

// A link of the client's interceptor chain. Requests, answers and failures pass every link in
// list order.
class HttpInterceptor {
public:
    virtual ~HttpInterceptor() = default;
    virtual QString name() const = 0;
    virtual void onRequest(HttpRequestOptions&) {}
    // May throw a NivaroError: the answer then turns into a failure of kind Unknown.
    virtual void onResponse(const HttpRequestOptions&, HttpAnswer&) {}
    virtual void onError(const HttpRequestOptions&, HttpFailure&) {}
};

} // namespace nivaro
