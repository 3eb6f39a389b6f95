/*
 * Brings explicit reports, Qt's critical and fatal messages and failures of detached coroutines
 * onto one path: log, remember, emit a signal, and post as JSON if an endpoint is set. Because
 * report() itself logs a critical message, its output comes back through the installed message
 * handler, which has to recognise and ignore it.
 */
#include "base/error_reporter.h"

#include "base/errors.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

Q_LOGGING_CATEGORY(lcErrors, "nivaro.errors")

namespace nivaro {

namespace {
QtMessageHandler previousHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (previousHandler)
        previousHandler(type, context, message);
    // Skipping the reporter's own category breaks the loop from report() to qCCritical to this
    // handler and back to report(). qstrcmp accepts a null category.
    if ((type == QtFatalMsg || type == QtCriticalMsg) && qstrcmp(context.category, "nivaro.errors") != 0)
        ErrorReporter::instance().report(QString::fromLatin1(context.category ? context.category : "qt"),
                                         message);
}
} // namespace

ErrorReporter& ErrorReporter::instance() {
    static ErrorReporter the;
    return the;
}

void ErrorReporter::setEndpoint(const QUrl& endpoint) {
    m_endpoint = endpoint;
}

void ErrorReporter::installMessageHandler() {
    // A second installation would return messageHandler as its own predecessor, and a message
    // would then call it without end.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(messageHandler);
}

void ErrorReporter::report(const QString& where, const QString& what) {
    qCCritical(lcErrors).noquote() << where << ":" << what;
    m_recent << where + QStringLiteral(": ") + what;
    if (m_recent.size() > 50)
        m_recent.removeFirst();
    emit reported(where, what);

    // The steps above work without an application object; networking needs one, so a report made
    // too early or too late stays local.
    if (!m_endpoint.isValid() || m_endpoint.isEmpty() || !QCoreApplication::instance())
        return;
    if (!m_net)
        m_net = new QNetworkAccessManager(this);
    QNetworkRequest request(m_endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QJsonObject body{{QStringLiteral("level"), QString::fromLatin1(diagnosticLevel)},
                           {QStringLiteral("where"), where},
                           {QStringLiteral("message"), what},
                           {QStringLiteral("release"), QCoreApplication::applicationVersion()}};
    QNetworkReply* reply = m_net->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
    // The outcome of the post is not examined, so a failing endpoint does not produce further
    // reports.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
}

void ErrorReporter::report(const QString& where, const std::exception_ptr& failure) {
    report(where, describeFailure(failure));
}

// Needs a non-null pointer, since rethrowing a null one is undefined. NivaroError is caught ahead
// of its base std::exception to use its QString text directly.
QString describeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NivaroError& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

namespace {
// Takes both arguments by value so that the coroutine frame owns them after runDetached has
// returned.
QCoro::Task<> guarded(QCoro::Task<> task, QString what) {
    try {
        co_await std::move(task);
    } catch (...) {
        ErrorReporter::instance().report(what, std::current_exception());
    }
}
} // namespace

void runDetached(QCoro::Task<> task, const QString& what) {
    // The wrapper coroutine owns the task; QCoro keeps a started, un-awaited task alive until it ends.
    auto wrapper = guarded(std::move(task), what);
    Q_UNUSED(wrapper);
}

} // namespace nivaro
