#pragma once

#include "platform/platform_services.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// What the platform layer asks the screens to show where the OS has no dialog of its own that
// we can call without a widget stack: the share dialog (with copy to clipboard), the file
// chooser, and an address no application took, offered for copying. The application root
// answers through the invokables; its failures reach the student through PlatformNotices.
class PlatformDialogs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Not default-constructible on purpose: QML must take the process instance from create().
    explicit PlatformDialogs(QObject* parent);

    static PlatformDialogs* instance();
    static PlatformDialogs* create(QQmlEngine*, QJSEngine*);

    bool hasShareDialog() const;
    bool hasFileDialog() const;

    Q_INVOKABLE void copyToClipboard(const QString& text);
    Q_INVOKABLE void closeShare() { emit shareClosed(); }
    // `fileUrl` is what the QML file dialog selected (a file: URL).
    // The chooser opens next time in the folder of the file chosen now.
    Q_INVOKABLE void acceptFile(const QUrl& fileUrl);
    Q_INVOKABLE void cancelFile() { emit fileDialogClosed(QString()); }
    // Where the chooser opens: the folder of the last chosen file, else the student's home.
    QUrl chooserFolder() const;

    // The launchers for screens: see Launcher.
    Q_INVOKABLE bool launchUrl(const QString& url);
    Q_INVOKABLE bool launchTel(const QString& number);
    Q_INVOKABLE bool launchSms(const QString& number);
    Q_INVOKABLE void shareContent(const QString& text);

signals:
    void shareRequested(const QString& subject, const QString& text);
    void shareClosed();
    // `nameFilters` in the form QML's FileDialog takes ("Files (*.pdf *.xls)"); `folder` is where
    // it opens.
    void filePickRequested(const QStringList& nameFilters, const QUrl& folder);
    void fileDialogClosed(const QString& path); // empty when cancelled
    // No application took the address (or number): shown for copying.
    void linkNotOpened(const QString& address);

private:
    QString m_lastFolder;
};

// A share dialog of our own. Windows' share sheet is reachable only through WinRT from a
// packaged app, so both systems use this.
std::unique_ptr<ShareSheet> createDialogShareSheet();
// The QML file dialog behind FileChooser.
std::unique_ptr<FileChooser> createDialogFileChooser();

} // namespace nivaro
