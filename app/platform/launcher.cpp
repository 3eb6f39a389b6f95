#include "platform/launcher.h"

#include "base/app_config.h"
#include "platform/platform_services.h"
#include "tool_kit/formatting/convertor.h"

#include <QLoggingCategory>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace nivaro {

namespace {
bool openIfPossible(const QUrl& url) {
    SystemOpener& opener = Platform::opener();
    if (!opener.canOpen(url)) {
        qCInfo(lcPlatform) << "no application opens" << url.scheme() << "addresses";
        return false;
    }
    return opener.open(url);
}
} // namespace

bool Launcher::url(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        parsed.host().isEmpty()) {
        // Never log the address itself: links of the service can carry personal data.
        qCWarning(lcPlatform) << "refused to open a non-web address, scheme" << scheme;
        return false;
    }
    return openIfPossible(parsed);
}

bool Launcher::tel(const QString& number) {
    if (number.trimmed().isEmpty())
        return false;
    QUrl uri;
    uri.setScheme(QStringLiteral("tel"));
    uri.setPath(number);
    return openIfPossible(uri);
}

bool Launcher::sms(const QString& number) {
    if (!Validator::mobileNumber(number))
        return false;
    QUrl uri;
    uri.setScheme(QStringLiteral("sms"));
    uri.setPath(number);
    // The message body is empty, percent-encoded as a URI component.
    uri.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(QString())));
    return openIfPossible(uri);
}

QString Sharing::subject() {
    return QStringLiteral("نیوارو");
}

QString Sharing::composeText(const QString& text, const QString& downloadLink) {
    return text + QStringLiteral(" \n\n دانلود اپلیکیشن:") + downloadLink + QStringLiteral(" ");
}

QCoro::Task<> Sharing::shareContent(QString text) {
    QString link = AppConfig::instance().downloadLink;
    if (link.isEmpty())
        link = QStringLiteral("link");
    co_await Platform::shareSheet().share(subject(), composeText(text, link));
}

} // namespace nivaro
