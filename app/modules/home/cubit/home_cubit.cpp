/*
 * Keeps the home shell's selected tab, online class flag and sign-in flag, and builds the tab list
 * from them. Changes to any of the three end in stateChanged, which makes QML read state, signedIn
 * and destinations again.
 */
#include "modules/home/cubit/home_cubit.h"

#include <QVariant>
#include <QVariantMap>

namespace nivaro {

// Selecting the tab already shown compares equal and emits nothing.
void HomeCubit::emitState(const HomeState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

// Kept outside HomeState, so it signals by itself; the badge depends on it.
void HomeCubit::setSignedIn(bool signedIn) {
    if (signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    emit stateChanged();
}

void HomeCubit::onSelectedIndexChanged(int index) {
    HomeState next = m_state;
    next.selectedIndex = index;
    emitState(next);
}

void HomeCubit::onHasOnlineClass(bool flag) {
    HomeState next = m_state;
    next.hasOnlineClass = flag;
    emitState(next);
}

// The badge argument reaches the third tab only.
QList<HomeDestination> HomeCubit::getDestinations(bool badge) {
    // Outline icons for inactive tabs, bold ones for the active tab (vector versions of the
    // dashboard, bookmark, saved-book and user pictures).
    return {
        {QStringLiteral("داشبورد"), QStringLiteral("assets/icons/regular/squares-four.svg"),
         QStringLiteral("assets/icons/bold/squares-four.svg"), false},
        {QStringLiteral("علاقه\u200Cمندی ها"), QStringLiteral("assets/icons/regular/bookmark-simple.svg"),
         QStringLiteral("assets/icons/bold/bookmark-simple.svg"), false},
        {QStringLiteral("آکادمی من"), QStringLiteral("assets/icons/regular/book-bookmark.svg"),
         QStringLiteral("assets/icons/bold/book-bookmark.svg"), badge},
        {QStringLiteral("پروفایل"), QStringLiteral("assets/icons/regular/user.svg"),
         QStringLiteral("assets/icons/bold/user.svg"), false},
    };
}

// Built anew on each read. An online class reported while signed out stays in the state without a
// badge, and signing in then shows it without a second report.
QVariantList HomeCubit::destinationList() const {
    QVariantList out;
    // The shape the ui kit's navigation bar takes; the badge is its "live" marker.
    for (const HomeDestination& d : getDestinations(m_signedIn && m_state.hasOnlineClass))
        out << QVariantMap{{QStringLiteral("label"), d.label},
                           {QStringLiteral("icon"), d.icon},
                           {QStringLiteral("selectedIcon"), d.activeIcon},
                           {QStringLiteral("live"), d.badge}};
    // The map keys are a contract with the bar: activeIcon goes out as selectedIcon and badge as
    // live.
    return out;
}

} // namespace nivaro
