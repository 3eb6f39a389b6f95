/*
 * Hands web addresses, phone numbers and text messages to other applications, and shares text with
 * a download link. url, tel and sms each check their input and build a URL, then pass it to one
 * helper that opens it or tells the user. Their result says whether an application took the
 * address.
 */
#include "platform/launcher.h"

#include "base/app_config.h"
#include "base/failure_notices.h"
#include "platform/platform_dialogs.h"
#include "platform/platform_services.h"
#include "tool_kit/formatting/convertor.h"

#include <QLoggingCategory>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

namespace nivaro {

namespace {
// When nothing takes it, the student is told and given `shown` to copy and open by hand.
bool openIfPossible(const QUrl& url, const QString& shown, const QString& notice) {
    SystemOpener& opener = Platform::opener();
    const bool handled = opener.canOpen(url);
    if (!handled)
        qCInfo(lcPlatform) << "no application opens" << url.scheme() << "addresses";
    // canOpen may agree and open still fail, so both cases end in the same notice and the offer to
    // copy.
    if (handled && opener.open(url))
        return true;
    FailureNotices::failure(notice);
    emit PlatformDialogs::instance()->linkNotOpened(shown);
    return false;
}
} // namespace

QString Launcher::urlNotOpenedNotice() {
    return QStringLiteral("مرورگر باز نشد؛ نشانی را کپی کنید و در مرورگر باز کنید.");
}
QString Launcher::numberNotOpenedNotice() {
    return QStringLiteral("برنامه‌ای برای تماس یا پیامک پیدا نشد.");
}
QString Launcher::refusedNotice() {
    return QStringLiteral("این نشانی قابل باز شدن نیست.");
}

bool Launcher::url(const QString& url) {
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (!parsed.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        parsed.host().isEmpty()) {
        // Never log the address itself: links of the service can carry personal data.
        qCWarning(lcPlatform) << "refused to open a non-web address, scheme" << scheme;
        FailureNotices::failure(refusedNotice());
        return false;
    }
    return openIfPossible(parsed, parsed.toString(), urlNotOpenedNotice());
}

bool Launcher::tel(const QString& number) {
    // Blank input returns false without a notice, unlike a number that no application takes.
    if (number.trimmed().isEmpty())
        return false;
    QUrl uri;
    uri.setScheme(QStringLiteral("tel"));
    uri.setPath(number);
    return openIfPossible(uri, number, numberNotOpenedNotice());
}

bool Launcher::sms(const QString& number) {
    // Stricter than tel: the text must pass as a mobile number, and a failure is again silent.
    if (!Validator::mobileNumber(number))
        return false;
    QUrl uri;
    uri.setScheme(QStringLiteral("sms"));
    uri.setPath(number);
    // The message body is empty, percent-encoded as a URI component.
    uri.setQuery(QStringLiteral("body=") + QString::fromLatin1(QUrl::toPercentEncoding(QString())));
    return openIfPossible(uri, number, numberNotOpenedNotice());
}

QString Sharing::subject() {
    return QStringLiteral("نیوارو");
}

QString Sharing::composeText(const QString& text, const QString& downloadLink) {
    return text + QStringLiteral(" \n\n دانلود اپلیکیشن:") + downloadLink + QStringLiteral(" ");
}

// `text` is taken by value so that it outlives the caller's copy while the share sheet is awaited.
QCoro::Task<> Sharing::shareContent(QString text) {
    QString link = AppConfig::instance().downloadLink;
    // The message always ends with a download line, so a plain word fills the place when no link
    // is configured.
    if (link.isEmpty())
        link = QStringLiteral("link");
    co_await Platform::shareSheet().share(subject(), composeText(text, link));
}

} // namespace nivaro
