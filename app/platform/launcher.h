#pragma once

#include <QString>
#include <qcorotask.h>

namespace nivaro {

// Opens addresses, telephone numbers and text messages in other applications. Each returns
// whether something was opened and never fails; when nothing opened, the student is told
// (FailureNotices) and, for an address or number that no application took, it is offered for
// copying (PlatformDialogs::linkNotOpened).
class Launcher {
public:
    static QString urlNotOpenedNotice();
    static QString numberNotOpenedNotice();
    static QString refusedNotice();
    // Only http and https addresses: the address may come from the service.
    static bool url(const QString& url);
    static bool tel(const QString& number);
    // Only for a mobile number (Validator::mobileNumber), with an empty message.
    static bool sms(const QString& number);
};

// The share sheet with the application's download link appended.
class Sharing {
public:
    static QString subject(); // "نیوارو"
    static QString composeText(const QString& text, const QString& downloadLink);
    // Completes when the sheet is closed.
    static QCoro::Task<> shareContent(QString text);
};

} // namespace nivaro
