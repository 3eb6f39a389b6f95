#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace nivaro {

// The rules of the search box: one search at a time, the newest text winning (a search asked for
// while one runs goes once that one has ended), never the same text twice in a row, a debounce
// timer restarted on each keystroke, and an immediate search when a filtered list's text is
// cleared, also when it is cleared while a search runs. The box runs the caller's action on
// `searchRequested` and reports back with searchFinished().
class SearchState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isSearched READ isSearched WRITE setIsSearched NOTIFY settingsChanged)
    Q_PROPERTY(int debounce READ debounce WRITE setDebounce NOTIFY settingsChanged) // ms; 0 = none
    Q_PROPERTY(QString text READ text NOTIFY textChangedByUser)
    Q_PROPERTY(bool searching READ searching NOTIFY searchingChanged)
    Q_PROPERTY(bool textIsEmpty READ textIsEmpty NOTIFY textChangedByUser)
    Q_PROPERTY(QString lastSearched READ lastSearched NOTIFY lastSearchedChanged)
    Q_PROPERTY(bool timerPending READ timerPending NOTIFY timerPendingChanged)
public:
    explicit SearchState(QObject* parent = nullptr);

    bool isSearched() const { return m_isSearched; }
    void setIsSearched(bool value);
    int debounce() const { return m_debounce; }
    void setDebounce(int ms);
    QString text() const { return m_text; }
    bool searching() const { return m_searching; }
    bool textIsEmpty() const { return m_text.isEmpty(); }
    QString lastSearched() const { return m_lastSearched; }
    bool timerPending() const { return m_timer.isActive(); }

    // Every text change of the field.
    Q_INVOKABLE void setText(const QString& text);
    // Enter, the search button, the debounce timer and the cleared text all come here.
    Q_INVOKABLE void search();
    // The caller's action for `text` has completed.
    Q_INVOKABLE void searchFinished(const QString& text);
    // The parent rebuilt the box with new settings.
    Q_INVOKABLE void reset();

signals:
    void settingsChanged();
    void textChangedByUser();
    void searchingChanged();
    void lastSearchedChanged();
    void timerPendingChanged();
    void searchRequested(const QString& text);
    // A search was asked for while one runs: `text` goes once that one has ended, and the
    // running one's answer is already out of date.
    void searchQueued(const QString& text);

private:
    void setSearching(bool value);
    // The follow-up search of a box emptied while a search ran.
    void searchCleared();

    bool m_isSearched = false;
    int m_debounce = 0;
    QString m_text;
    bool m_searching = false;
    bool m_queued = false;
    QString m_lastSearched;
    QTimer m_timer;
};

} // namespace nivaro
