#include "modules/home/cubit/home_cubit.h"

#include <QVariant>

namespace nivaro {

void HomeCubit::emitState(const HomeState& next) {
    if (next == m_state)
        return;
    m_state = next;
    emit stateChanged();
}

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

QList<HomeDestination> HomeCubit::getDestinations(bool badge) {
    return {
        {QStringLiteral("داشبورد"), QStringLiteral("assets/icons/outline/oDashboard.png"),
         QStringLiteral("assets/icons/bold/bDashboard.png"), false},
        {QStringLiteral("علاقه\u200Cمندی ها"), QStringLiteral("assets/icons/outline/oBookmark.png"),
         QStringLiteral("assets/icons/bold/bBookmark.png"), false},
        {QStringLiteral("آکادمی من"), QStringLiteral("assets/icons/outline/oBook_saved.png"),
         QStringLiteral("assets/icons/bold/bBook_saved.png"), badge},
        {QStringLiteral("پروفایل"), QStringLiteral("assets/icons/outline/oUser.png"),
         QStringLiteral("assets/icons/bold/user.png"), false},
    };
}

QVariantList HomeCubit::destinationList() const {
    QVariantList out;
    for (const HomeDestination& d : getDestinations(m_signedIn && m_state.hasOnlineClass))
        out << QVariant::fromValue(d);
    return out;
}

} // namespace nivaro
