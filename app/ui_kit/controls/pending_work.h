#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcorotask.h>

namespace nivaro {

// Work a control started in C++ (a request, a download, the look-up before a navigation), as the
// control's action hands it back to QML. It behaves like a promise for the press rules of the
// buttons (PressGate): then(onDone, onFailed) runs one of them once the work has ended, so the
// control stays inert until then. The work runs whether or not anyone waits for it; a failure
// still reaches the error reporter, as with runDetached.
//
//   Q_INVOKABLE nivaro::PendingWork* onEnterTapped(int id) {
//       return PendingWork::start(enter(id), QStringLiteral("quiz entry"));
//   }
//   // QML: action: () => cubit.onEnterTapped(id)
class PendingWork : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the operations that start work")
    Q_PROPERTY(bool done READ done NOTIFY finished)
public:
    // Starts `task`; the object goes away by itself shortly after the work has ended.
    static PendingWork* start(QCoro::Task<> task, const QString& what);

    bool done() const { return m_done; }
    bool failed() const { return m_failed; }
    // onDone() after success; onFailed(text) after a failure. Called at once when already ended.
    Q_INVOKABLE void then(const QJSValue& onDone, const QJSValue& onFailed = QJSValue());

signals:
    void finished();

private:
    explicit PendingWork(QObject* parent = nullptr);
    void end(bool failed, const QString& text);
    void settle(const QJSValue& onDone, const QJSValue& onFailed);

    bool m_done = false;
    bool m_failed = false;
    QString m_failure;
    QList<QPair<QJSValue, QJSValue>> m_waiting;
};

} // namespace nivaro
