// The keyboard and the screen reader on the main screens, against the demo service: every control
// that Tab stops at (or that says it is a control) has a name in the active language, and Tab
// walks the dashboard's live class, slides, grade tiles and section cards, those out of view
// included, in reading order (right to left in Persian).
#include "navigation/router/app_router.h"

#include <QAccessible>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <algorithm>
#include <functional>

#include "e2e_test.h"
#include "main/qml_plugins.h"

using namespace nivaro;
using namespace nivaro::e2e;

namespace {

// Where an item sits: its class and object name, then its parents'.
QString describe(QQuickItem* item) {
    QStringList chain;
    for (QQuickItem* p = item; p && chain.size() < 6; p = p->parentItem())
        chain << QString::fromLatin1(p->metaObject()->className()).section(QLatin1Char('_'), 0, 0) +
                     (p->objectName().isEmpty() ? QString() : QLatin1Char('#') + p->objectName());
    return chain.join(QStringLiteral(" < "));
}

bool isControl(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::Dialog:
        return true;
    default:
        return false;
    }
}

QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// Visible controls under `item` without a name, or named in Latin letters while Persian is on.
void collectUnnamed(QQuickItem* item, QStringList* out) {
    if (!item->isVisible())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    const bool tabStop = item->activeFocusOnTab() && item->isEnabled();
    // Qt's frame of a popup is a nameless dialog; its content item is the one named (by title).
    const bool popupFrame = item->inherits("QQuickPopupItem");
    if (popupFrame) {
        const QList<QQuickItem*> children = item->childItems();
        const bool named = std::any_of(children.begin(), children.end(), [](QQuickItem* child) {
            QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(child);
            return inner && inner->role() == QAccessible::Dialog && !accessibleName(child).isEmpty();
        });
        if (!named)
            *out << describe(item) + QStringLiteral(" [a popup without a named dialog inside]");
    } else if (tabStop || (iface && isControl(iface->role()))) {
        const QString name = accessibleName(item);
        const bool latin = std::any_of(name.begin(), name.end(), [](QChar c) {
            return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                   (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        });
        // A few names are Latin in either language: the VIP mark and the like.
        if (name.isEmpty() || (latin && !name.contains(QStringLiteral("VIP"))))
            *out << QStringLiteral("%1 [%2]").arg(describe(item), name);
    }
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        collectUnnamed(child, out);
}

// The visible items under `from` that `pick` chooses, in tree order.
QList<QQuickItem*> itemsWhere(QQuickItem* from, const std::function<bool(QQuickItem*)>& pick) {
    QList<QQuickItem*> out;
    if (!from->isVisible())
        return out;
    if (pick(from))
        out << from;
    const QList<QQuickItem*> children = from->childItems();
    for (QQuickItem* child : children)
        out << itemsWhere(child, pick);
    return out;
}

bool isUnder(QQuickItem* item, QQuickItem* ancestor) {
    for (QQuickItem* p = item; p; p = p->parentItem())
        if (p == ancestor)
            return true;
    return false;
}

} // namespace

class TstE2eAccess : public E2eTest {
    Q_OBJECT

    // The window's Tab chain, from `from` round to where it started.
    static QList<QQuickItem*> tabChain(QQuickItem* from) {
        QList<QQuickItem*> chain;
        QSet<QQuickItem*> seen;
        for (QQuickItem* it = from->nextItemInFocusChain(true);
             it && !seen.contains(it) && chain.size() < 3000; it = it->nextItemInFocusChain(true)) {
            seen.insert(it);
            chain << it;
        }
        return chain;
    }
    static QList<QQuickItem*> stopsUnder(const QList<QQuickItem*>& chain, QQuickItem* ancestor) {
        QList<QQuickItem*> out;
        for (QQuickItem* it : chain)
            if (it != ancestor && isUnder(it, ancestor))
                out << it;
        return out;
    }

    // The dashboard with its contents in and the service's notice closed.
    QQuickItem* dashboard() {
        AppRouter::instance()->go(QStringLiteral("/dashboard"));
        if (!waitForLocation(QStringLiteral("/dashboard")))
            return nullptr;
        QQuickItem* list = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    return (list = item(QStringLiteral("dashboardList"))) &&
                           list->property("contentHeight").toReal() > m_window->height();
                },
                10000))
            return nullptr;
        QTest::qWait(800);
        return closeNotice() &&
                       QTest::qWaitFor([&] { return !item(QStringLiteral("noticeCloseButton")); }, 3000)
                   ? list
                   : nullptr;
    }

private slots:
    // Signs in through the screens; on the way, the code field is checked: named, and in the Tab
    // chain again after the keyboard has left it for the button below.
    void initTestCase() {
        QAccessible::setActive(true);
        QVERIFY(startServiceAndClient());
        const QString mobile = QStringLiteral("09120000002");
        QVERIFY(waitForLocation(QStringLiteral("/auth/otp"), 20000));
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QVERIFY(focused(waitForItem(QStringLiteral("authField"))));
        type(mobile);
        click(waitForItem(QStringLiteral("continueButton")));
        QVERIFY(waitForLocation(QStringLiteral("/auth/otp/confirm")));
        QQuickItem* pin = waitForItem(QStringLiteral("pinField"));
        QVERIFY(pin);
        QStringList unnamed;
        collectUnnamed(m_window->contentItem(), &unnamed);
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(QStringLiteral("\n  ") + unnamed.join(QStringLiteral("\n  "))));
        QVERIFY(focused(waitForItem(QStringLiteral("confirmButton"))));
        QVERIFY(tabChain(m_window->contentItem()).contains(pin));
        QTest::keyClick(m_window, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(pin->hasActiveFocus());
        type(serviceCode(mobile));
        QVERIFY(waitForLocation(QStringLiteral("/dashboard")));
        QVERIFY(waitForItem(QStringLiteral("navigationBar")));
        QVERIFY(dashboard());
    }

    void everyControlNamed_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QVariant>("extra");
        QTest::addColumn<QString>("page");
        QTest::newRow("dashboard") << QStringLiteral("/dashboard") << QVariantMap() << QVariant()
                                   << QStringLiteral("dashboardPage");
        QTest::newRow("academy") << QStringLiteral("/academy") << QVariantMap() << QVariant()
                                 << QStringLiteral("academyPage");
        QTest::newRow("profile") << QStringLiteral("/profile") << QVariantMap() << QVariant()
                                 << QStringLiteral("profilePage");
        QTest::newRow("course") << QStringLiteral("course/:CourseId") << QVariantMap{{"CourseId", 4}}
                                << QVariant() << QStringLiteral("coursePage");
        QTest::newRow("video") << QStringLiteral("/video/:id") << QVariantMap() << QVariant()
                               << QStringLiteral("videoPage");
        QTest::newRow("exam group") << QStringLiteral("exam/:examId") << QVariantMap{{"examId", 26}}
                                    << QVariant() << QStringLiteral("examPage");
        QTest::newRow("search") << QStringLiteral("search") << QVariantMap()
                                << QVariant(QVariantMap{{"search", QStringLiteral("جزوه")}})
                                << QStringLiteral("searchPage");
        QTest::newRow("courses list")
            << QStringLiteral("courses") << QVariantMap() << QVariant() << QStringLiteral("coursesPage");
        QTest::newRow("grade dashboard")
            << QStringLiteral("grade_dashboard/:GradeId") << QVariantMap{{"GradeId", 5}} << QVariant()
            << QStringLiteral("gradeDashboardPage");
        QTest::newRow("my courses") << QStringLiteral("my-courses") << QVariantMap() << QVariant()
                                    << QStringLiteral("myCoursesPage");
        QTest::newRow("meeting videos") << QStringLiteral("Course-meeting-video/:CourseMeetingId")
                                        << QVariantMap{{"CourseId", 4}, {"CourseMeetingId", 402}}
                                        << QVariant() << QStringLiteral("courseMeetingVideoPage");
    }
    // Every control on the screen (the window's frame and the tab bar included) has a name in
    // Persian; a card is named by what it shows, not by a number.
    void everyControlNamed() {
        QFETCH(QString, route);
        QFETCH(QVariantMap, params);
        QFETCH(QVariant, extra);
        QFETCH(QString, page);
        QQuickItem* list = dashboard();
        QVERIFY(list);
        if (route == QStringLiteral("/video/:id")) {
            // A video the dashboard shows.
            const QList<QQuickItem*> videos = itemsWhere(
                list, [](QQuickItem* it) { return it->objectName().startsWith(QStringLiteral("video:")); });
            QVERIFY(!videos.isEmpty());
            params.insert(QStringLiteral("id"),
                          videos.constFirst()->objectName().section(QLatin1Char(':'), 1).toInt());
        }
        if (route.startsWith(QLatin1Char('/')) && params.isEmpty())
            AppRouter::instance()->go(route);
        else
            AppRouter::instance()->openNamed(route, params, {}, extra);
        QQuickItem* screen = waitForItem(page);
        QVERIFY2(screen, qPrintable(page));
        QTest::qWait(2000); // the page's contents and pictures
        closeNotice();
        QTest::qWait(300);
        shot(QStringLiteral("access-") +
             QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));

        QStringList unnamed;
        collectUnnamed(m_window->contentItem(), &unnamed);
        QVERIFY2(unnamed.isEmpty(),
                 qPrintable(QStringLiteral("\n  ") + unnamed.join(QStringLiteral("\n  "))));

        // Cards say what they show (no "دوره 4"), and composed names say no word twice in a row.
        const QRegularExpression byNumber(
            QStringLiteral("^(دوره|آزمون|ویدیو|جزوه|نمونه‌سوال) \\d+$"));
        const QRegularExpression twice(QStringLiteral("(^|\\s)(\\S+)\\s+\\2(\\s|$)"));
        const QList<QQuickItem*> stops = stopsUnder(tabChain(m_window->contentItem()), screen);
        QVERIFY(!stops.isEmpty());
        for (QQuickItem* stop : stops) {
            const QString name = accessibleName(stop);
            QVERIFY2(!byNumber.match(name).hasMatch() && !twice.match(name).hasMatch(),
                     qPrintable(describe(stop) + QStringLiteral(" [") + name + QLatin1Char(']')));
        }
    }

    // Tab walks the dashboard's live class, the slides, the grade tiles and every card of every
    // section (made also out of view), and within a row from right to left.
    void dashboardTabChain() {
        QQuickItem* list = dashboard();
        QVERIFY(list);
        QQuickItem* page = item(QStringLiteral("dashboardPage"));
        const QList<QQuickItem*> chain = tabChain(page);

        QQuickItem* live = item(QStringLiteral("freeOnlineClassTap"));
        QVERIFY(live);
        QVERIFY(chain.contains(live));

        QQuickItem* slider = item(QStringLiteral("sliderSection"));
        QVERIFY(slider);
        QCOMPARE(stopsUnder(chain, slider).size(), 1); // the centre slide; Tab steps through the rest
        QQuickItem* slides = findItem(slider, QStringLiteral("slides"));
        QVERIFY(slides && slider->property("count").toInt() > 1);
        slides->setProperty("currentIndex", 0);
        QTRY_VERIFY(!stopsUnder(tabChain(page), slider).isEmpty());
        stopsUnder(tabChain(page), slider).constFirst()->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window, Qt::Key_Tab);
        QCOMPARE(slides->property("currentIndex").toInt(), 1);
        QTRY_VERIFY(
            isUnder(m_window->activeFocusItem(), slides->property("currentItem").value<QQuickItem*>()));
        QTest::keyClick(m_window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(slides->property("currentIndex").toInt(), 0);
        QTRY_VERIFY(
            isUnder(m_window->activeFocusItem(), slides->property("currentItem").value<QQuickItem*>()));

        QQuickItem* grades = item(QStringLiteral("gradesSection"));
        QVERIFY(grades);
        const QList<QQuickItem*> tiles = stopsUnder(chain, grades);
        QCOMPARE(tiles.size(), 7);
        for (int i = 1; i < 3; ++i) // the first row, in reading order
            QVERIFY(tiles[i]->mapToScene(QPointF(0, 0)).x() < tiles[i - 1]->mapToScene(QPointF(0, 0)).x());

        QQuickItem* shortcuts = item(QStringLiteral("appContentsSection"));
        QVERIFY(shortcuts);
        QCOMPARE(stopsUnder(chain, shortcuts).size(), 6);

        // Each row of cards: one stop per card, the first at the right, those out of view too.
        const QList<QQuickItem*> rows = itemsWhere(
            list, [](QQuickItem* it) { return it->objectName() == QStringLiteral("itemsSection"); });
        QVERIFY(rows.size() >= 2);
        QQuickItem* row = nullptr; // a row wider than the window
        for (QQuickItem* r : rows) {
            const QList<QQuickItem*> cards = stopsUnder(chain, r);
            QCOMPARE(cards.size(), r->property("count").toInt());
            for (int i = 1; i < cards.size(); ++i)
                QVERIFY(cards[i]->mapToScene(QPointF(0, 0)).x() <
                        cards[i - 1]->mapToScene(QPointF(0, 0)).x());
            if (!row && r->property("contentWidth").toReal() > r->width() * 1.5)
                row = r;
        }

        // Tab from a row's first card to its last: the row and the page scroll it into view.
        QVERIFY(row);
        const QList<QQuickItem*> cards = stopsUnder(chain, row);
        cards.constFirst()->forceActiveFocus(Qt::TabFocusReason);
        for (int i = 1; i < cards.size(); ++i)
            QTest::keyClick(m_window, Qt::Key_Tab);
        QTRY_COMPARE(m_window->activeFocusItem(), cards.constLast());
        QTest::qWait(300);
        const QRectF inRow = cards.constLast()->mapRectToItem(row, cards.constLast()->boundingRect());
        QVERIFY2(inRow.left() >= -1 && inRow.right() <= row->width() + 1, "the last card shows in its row");
        const QRectF inWindow = cards.constLast()->mapRectToScene(cards.constLast()->boundingRect());
        const qreal barTop = item(QStringLiteral("navigationBar"))->mapToScene(QPointF(0, 0)).y();
        QVERIFY2(inWindow.top() >= 0 && inWindow.bottom() <= barTop, "the card shows above the tab bar");
        shot(QStringLiteral("access-dashboard-tab"));

        // Enter opens the focused card.
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(AppRouter::instance()->location() != QStringLiteral("/dashboard"), 5000);
    }

    void cleanupTestCase() { stopAll(); }
};

NIVARO_E2E_MAIN(TstE2eAccess)
#include "tst_e2e_access.moc"
