#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace nivaro {

// Deployment settings compiled into the build, with the run-time overrides of the command line.
struct AppConfig {
    QString version;     // "1.3.28"
    QString buildNumber; // "69"
    QUrl baseUrl;
    QUrl siteUrl;
    QUrl updateUrl;
    QUrl webAppUrl;
    QString downloadLink;
    QUrl errorReportUrl;
    QUrl placeholderImageUrl;
    QString supportPhone;
    QString supportMobile;

    // Development and test options.
    QString route;          // start location; empty = the platform's default route
    QString screenshotFile; // save the window as PNG and quit
    int screenshotDelayMs = 2500;
    QString deepLink; // a nivaro:// location handed over at start
    bool trustTestCertificate = false;

    static AppConfig defaults();

    // The process-wide settings; set once by the host before start-up, read everywhere else.
    static const AppConfig& instance();
    static void setInstance(const AppConfig& config);
};

struct CommandLineResult {
    std::optional<AppConfig> config; // absent when the arguments were rejected
    QString error;                   // what to print on stderr when rejected
    bool helpRequested = false;
    QString helpText;
};

// Parses the arguments after the program name. Unknown options, bad addresses and stray
// arguments are rejected with a message; the host exits with 2 on rejection.
CommandLineResult parseCommandLine(const QStringList& argumentsAfterProgram,
                                   AppConfig base = AppConfig::defaults());

} // namespace nivaro
