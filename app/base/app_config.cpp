/*
 * Assembles the client's settings in two layers: values compiled in through build macros, then
 * overrides read from the command line. parseCommandLine changes only its own copy of the settings
 * and returns either a complete config or an error text, so a rejected command line leaves nothing
 * half applied. It does not touch the process-wide object; a caller passes the result to
 * setInstance for the rest of the program to see it.
 */
#include "base/app_config.h"

#include "base/build_config.h"

#include <QCommandLineParser>

namespace nivaro {

namespace {
// Built on first use from the defaults, so it does not depend on the initialisation order of other
// statics. setInstance assigns into this same object, so references handed out by instance() stay
// valid and show the new values.
AppConfig& mutableInstance() {
    static AppConfig config = AppConfig::defaults();
    return config;
}

// The host test matters because QUrl accepts "http:foo" as valid, with scheme http and no host.
// QUrl lower-cases the scheme, so "HTTPS" passes too.
bool isWebAddress(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}
} // namespace

// QStringLiteral takes string literals only, so each macro must expand to quoted text. Fields not
// set here keep their initialisers, such as the 2500 ms screenshot delay.
AppConfig AppConfig::defaults() {
    AppConfig c;
    c.version = QStringLiteral(NIVARO_VERSION);
    c.buildNumber = QStringLiteral(NIVARO_BUILD_NUMBER);
    c.baseUrl = QUrl(QStringLiteral(NIVARO_BASE_URL));
    c.siteUrl = QUrl(QStringLiteral(NIVARO_SITE_URL));
    c.updateUrl = QUrl(QStringLiteral(NIVARO_UPDATE_URL));
    c.webAppUrl = QUrl(QStringLiteral(NIVARO_WEB_APP_URL));
    c.downloadLink = QStringLiteral(NIVARO_DOWNLOAD_LINK);
    c.errorReportUrl = QUrl(QStringLiteral(NIVARO_ERROR_REPORT_URL));
    c.placeholderImageUrl = QUrl(QStringLiteral(NIVARO_PLACEHOLDER_IMAGE_URL));
    c.supportPhone = QStringLiteral(NIVARO_SUPPORT_PHONE);
    c.supportMobile = QStringLiteral(NIVARO_SUPPORT_MOBILE);
    return c;
}

const AppConfig& AppConfig::instance() {
    return mutableInstance();
}
void AppConfig::setInstance(const AppConfig& config) {
    mutableInstance() = config;
}

CommandLineResult parseCommandLine(const QStringList& argumentsAfterProgram, AppConfig base) {
    CommandLineResult result;
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Nivaro, the desktop client of the education service."));
    // Makes "-route" mean the same as "--route"; by default Qt would read it as the bundled
    // letters r, o, u, t, e.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption baseUrl(QStringLiteral("base-url"), QStringLiteral("Service API address."),
                                     QStringLiteral("url"));
    const QCommandLineOption siteUrl(QStringLiteral("site-url"), QStringLiteral("Site address."),
                                     QStringLiteral("url"));
    const QCommandLineOption updateUrl(QStringLiteral("update-url"),
                                       QStringLiteral("Download host of the update manifest."),
                                       QStringLiteral("url"));
    const QCommandLineOption route(QStringLiteral("route"),
                                   QStringLiteral("Start location, such as /dashboard."),
                                   QStringLiteral("location"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Save the window as a PNG file and quit."),
                                        QStringLiteral("file"));
    const QCommandLineOption screenshotDelay(QStringLiteral("screenshot-delay"),
                                             QStringLiteral("Milliseconds to wait before the screenshot."),
                                             QStringLiteral("ms"));
    parser.addOptions({help, baseUrl, siteUrl, updateUrl, route, screenshot, screenshotDelay});
    parser.addPositionalArgument(QStringLiteral("link"), QStringLiteral("A nivaro:// deep link to open."),
                                 QStringLiteral("[link]"));

    // parse() takes the first entry for the program name and skips it; without this the first real
    // argument would be lost.
    QStringList args = argumentsAfterProgram;
    args.prepend(QStringLiteral("nivaro"));
    // parse() reports a bad option through its result, whereas process() would print and end the
    // process itself.
    if (!parser.parse(args)) {
        result.error = parser.errorText();
        return result;
    }
    // Checked before the values are, so help is still given next to a malformed address. An
    // unknown option has already failed above.
    if (parser.isSet(help)) {
        result.helpRequested = true;
        result.helpText = parser.helpText();
        result.config = base;
        return result;
    }

    // Returns true with the target untouched when the option is absent, false with result.error
    // set when the address is bad.
    const auto readUrl = [&](const QCommandLineOption& option, QUrl& target) {
        if (!parser.isSet(option))
            return true;
        const QUrl url(parser.value(option), QUrl::StrictMode);
        if (!isWebAddress(url)) {
            result.error = QStringLiteral("--%1 needs an http or https address, not \"%2\"")
                               .arg(option.names().constFirst(), parser.value(option));
            return false;
        }
        // StripTrailingSlash turns the path "/api/" into "/api" but keeps a lone "/", which the
        // next step clears.
        target = url.adjusted(QUrl::StripTrailingSlash);
        if (target.path() == QLatin1String("/"))
            target.setPath(QString());
        return true;
    };
    // Evaluation stops at the first address that fails, so the error text names that one.
    if (!readUrl(baseUrl, base.baseUrl) || !readUrl(siteUrl, base.siteUrl) ||
        !readUrl(updateUrl, base.updateUrl))
        return result;

    if (parser.isSet(route)) {
        const QString value = parser.value(route);
        if (!value.startsWith(QLatin1Char('/'))) {
            result.error =
                QStringLiteral("--route needs a location starting with \"/\", not \"%1\"").arg(value);
            return result;
        }
        base.route = value;
    }
    if (parser.isSet(screenshot)) {
        base.screenshotFile = parser.value(screenshot);
        // "--screenshot=" counts as set but has an empty value, which would look the same as the
        // field's default.
        if (base.screenshotFile.isEmpty()) {
            result.error = QStringLiteral("--screenshot needs a file name");
            return result;
        }
    }
    if (parser.isSet(screenshotDelay)) {
        bool ok = false;
        const int ms = parser.value(screenshotDelay).toInt(&ok);
        // ok is false for text, fractions and numbers too large for int. Both limits are accepted;
        // 600000 ms is ten minutes.
        if (!ok || ms < 0 || ms > 600000) {
            result.error =
                QStringLiteral("--screenshot-delay needs milliseconds from 0 to 600000, not \"%1\"")
                    .arg(parser.value(screenshotDelay));
            return result;
        }
        base.screenshotDelayMs = ms;
    }

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        result.error =
            QStringLiteral("only one deep link may be given, got %1 arguments").arg(positional.size());
        return result;
    }
    if (positional.size() == 1) {
        const QUrl link(positional.constFirst(), QUrl::StrictMode);
        if (!link.isValid() || link.scheme() != QLatin1String("nivaro")) {
            result.error = QStringLiteral("\"%1\" is neither an option nor a nivaro:// link")
                               .arg(positional.constFirst());
            return result;
        }
        // Keeps the text as typed, not QUrl's normalised form; only validity and scheme were
        // checked.
        base.deepLink = positional.constFirst();
    }
    result.config = base;
    return result;
}

} // namespace nivaro
