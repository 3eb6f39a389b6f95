/*
 * Connects C++ callers that wait for a dialog with the QML interface that shows it. A share sheet
 * or file chooser emits a request signal on the single PlatformDialogs instance and suspends; the
 * interface answers through closeShare(), acceptFile() or cancelFile(), whose closing signal
 * resumes the waiting coroutine. Each request first checks that something is connected to its
 * signal, because with no listener no answer would come and the coroutine would stay suspended.
 */
#include "platform/platform_dialogs.h"

#include "base/error_reporter.h"
#include "base/failure_notices.h"
#include "platform/launcher.h"
#include "platform/platform_services.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <qcorosignal.h>

// Defined at global scope, where media_backend.cpp and system_integration.cpp declare it; inside
// the namespace it would be a different symbol and they would not link.
Q_LOGGING_CATEGORY(lcPlatform, "nivaro.platform")

namespace nivaro {

PlatformDialogs::PlatformDialogs(QObject* parent) : QObject(parent) {}

// Created on first use and never deleted, so it remains valid for code that runs late in shutdown.
PlatformDialogs* PlatformDialogs::instance() {
    static auto* the = new PlatformDialogs(nullptr);
    return the;
}

PlatformDialogs* PlatformDialogs::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    // Without this the QML engine could take ownership of the parentless object and delete it,
    // leaving instance() with a dangling pointer.
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

// True once the interface has connected a handler to shareRequested. isSignalConnected is
// protected in QObject, so the dialog classes below have to ask through this method.
bool PlatformDialogs::hasShareDialog() const {
    return isSignalConnected(QMetaMethod::fromSignal(&PlatformDialogs::shareRequested));
}

bool PlatformDialogs::hasFileDialog() const {
    return isSignalConnected(QMetaMethod::fromSignal(&PlatformDialogs::filePickRequested));
}

// A URL that is not a local file gives an empty path, which the waiting chooser treats like a
// cancel; the remembered folder then stays as it was.
void PlatformDialogs::acceptFile(const QUrl& fileUrl) {
    const QString path = fileUrl.toLocalFile();
    if (!path.isEmpty())
        m_lastFolder = QFileInfo(path).absolutePath();
    // Emitted last, because the waiting coroutine may resume inside this call and open the chooser
    // again, which should already see the new folder.
    emit fileDialogClosed(path);
}

QUrl PlatformDialogs::chooserFolder() const {
    // The folder may have been deleted or unmounted since the last choice, so it is checked at
    // each use.
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return QUrl::fromLocalFile(m_lastFolder);
    return QUrl::fromLocalFile(QDir::homePath());
}

void PlatformDialogs::copyToClipboard(const QString& text) {
    // The clipboard needs a QGuiApplication; under a plain QCoreApplication nothing is copied.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        app->clipboard()->setText(text);
}

bool PlatformDialogs::launchUrl(const QString& url) {
    return Launcher::url(url);
}
bool PlatformDialogs::launchTel(const QString& number) {
    return Launcher::tel(number);
}
bool PlatformDialogs::launchSms(const QString& number) {
    return Launcher::sms(number);
}
void PlatformDialogs::shareContent(const QString& text) {
    runDetached(Sharing::shareContent(text), QStringLiteral("share"));
}

namespace {

class DialogShareSheet : public ShareSheet {
public:
    // The strings are taken by value because the coroutine outlives the call, and references to
    // the caller's strings could dangle once it suspends.
    QCoro::Task<> share(QString subject, QString text) override {
        auto* dialogs = PlatformDialogs::instance();
        if (!dialogs->hasShareDialog()) {
            qCWarning(lcPlatform) << "no share dialog is shown by the interface; nothing shared";
            FailureNotices::failure(QStringLiteral("اشتراک‌گذاری در دسترس نیست."));
            co_return;
        }
        // Starts listening before the request goes out, so a dialog that closes during the emit is
        // still noticed.
        auto closed = qCoro(dialogs, &PlatformDialogs::shareClosed);
        emit dialogs->shareRequested(subject, text);
        co_await std::move(closed);
    }
};

class DialogFileChooser : public FileChooser {
public:
    QCoro::Task<std::optional<QString>> pickFile(QStringList extensions) override {
        auto* dialogs = PlatformDialogs::instance();
        if (!dialogs->hasFileDialog()) {
            qCWarning(lcPlatform) << "no file dialog is shown by the interface";
            FailureNotices::failure(QStringLiteral("انتخاب فایل در دسترس نیست."));
            co_return std::nullopt;
        }
        QStringList patterns;
        for (const QString& e : extensions)
            patterns << QStringLiteral("*.") + e;
        // For "pdf" and "xls" this gives "Files (*.pdf *.xls)", the form the QML dialog takes.
        const QString filter = QStringLiteral("Files (%1)").arg(patterns.join(QLatin1Char(' ')));

        auto closed = qCoro(dialogs, &PlatformDialogs::fileDialogClosed);
        emit dialogs->filePickRequested({filter}, dialogs->chooserFolder());
        const QString path = co_await std::move(closed);
        // Cancelling arrives as an empty path and becomes an absent result, so a caller that gets
        // a value has a real path.
        if (path.isEmpty())
            co_return std::nullopt;
        co_return path;
    }
};

} // namespace

std::unique_ptr<ShareSheet> createDialogShareSheet() {
    return std::make_unique<DialogShareSheet>();
}
std::unique_ptr<FileChooser> createDialogFileChooser() {
    return std::make_unique<DialogFileChooser>();
}

} // namespace nivaro
