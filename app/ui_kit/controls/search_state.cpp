#include "ui_kit/controls/search_state.h"

#include <utility>

namespace nivaro {

SearchState::SearchState(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        emit timerPendingChanged();
        search();
    });
}

void SearchState::setIsSearched(bool value) {
    if (m_isSearched == value)
        return;
    m_isSearched = value;
    emit settingsChanged();
    reset();
}

void SearchState::setDebounce(int ms) {
    if (m_debounce == ms)
        return;
    m_debounce = ms;
    emit settingsChanged();
    reset();
}

void SearchState::reset() {
    setSearching(false);
    if (m_isSearched && m_lastSearched != m_text) {
        m_lastSearched = m_text;
        emit lastSearchedChanged();
    }
}

void SearchState::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    emit textChangedByUser();
    if (m_text.isEmpty() && m_isSearched) {
        search();
        return;
    }
    if (m_debounce > 0) {
        const bool wasPending = m_timer.isActive();
        m_timer.stop();
        if (m_text.trimmed().size() > 2)
            m_timer.start(m_debounce);
        if (wasPending != m_timer.isActive())
            emit timerPendingChanged();
    }
}

void SearchState::search() {
    if (m_searching) {
        m_queued = true;
        emit searchQueued(m_text);
        return;
    }
    if (m_text == m_lastSearched)
        return;
    setSearching(true);
    emit searchRequested(m_text);
}

void SearchState::searchFinished(const QString& text) {
    if (m_lastSearched != text) {
        m_lastSearched = text;
        emit lastSearchedChanged();
    }
    setSearching(false);
    const bool queued = std::exchange(m_queued, false);
    // The box was emptied while that search ran: the list is about to be filtered by a text that
    // is no longer there. The whole list is asked for once the owner has taken in that answer
    // (queued: this runs while the owner is still publishing it).
    if (m_text.isEmpty() && !text.isEmpty())
        QMetaObject::invokeMethod(this, &SearchState::searchCleared, Qt::QueuedConnection);
    // Another text was asked for meanwhile: it goes now, in the same way.
    else if (queued && m_text != text)
        QMetaObject::invokeMethod(this, &SearchState::search, Qt::QueuedConnection);
}

void SearchState::searchCleared() {
    // Typed again, already searching, or the whole list is back: nothing left to do. The last
    // searched text is not asked here, since a rebuild with `isSearched` has made it the empty one.
    if (!m_text.isEmpty() || m_searching || (!m_isSearched && m_lastSearched.isEmpty()))
        return;
    setSearching(true);
    emit searchRequested(m_text);
}

void SearchState::setSearching(bool value) {
    if (m_searching == value)
        return;
    m_searching = value;
    emit searchingChanged();
}

} // namespace nivaro
