/*
 * Exercises Localization: its language table, the language chosen at start-up, mode changes,
 * rejected calls and the text lookup built on it. Apart from dictionaryText(), which works on the
 * process-wide instance, the behaviour tests build a fresh object through make(), and its system
 * locale comes from m_system. Mode 0 follows the system, 1 is English and 2 is Persian. A test
 * therefore sets m_system, calls init() with a root object and a mode, and then compares code(),
 * followsSystem() and the rebuild count.
 */
#include "base/errors.h"
#include "tool_kit/languages/localization.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

using namespace nivaro;

class TstLocalization : public QObject {
    Q_OBJECT
    QLocale m_system{QLocale::English};
    // Passed to init() as the root context. The tests compare only its address, so a plain QObject
    // is enough.
    QObject m_root;

    // The callback reads m_system each time it is called, so assigning the member later also
    // changes what an existing Localization sees as the system locale.
    std::unique_ptr<Localization> make() {
        return std::make_unique<Localization>([this] { return m_system; });
    }

private slots:
    void table() {
        const auto& t = Localization::languages();
        QCOMPARE(t.size(), 2);
        QCOMPARE(t[0].code, QStringLiteral("en"));
        QCOMPARE(t[0].fontFamilies, QStringList({"Outfit", "Outfit"}));
        QCOMPARE(t[1].fontFamilies, QStringList({"IranSans", "IranYekan"}));
        QVERIFY(t[1].isRtl);
        QCOMPARE(Localization::supportedLocales(),
                 QList<QLocale>({QLocale(QLocale::English, QLocale::UnitedStates),
                                 QLocale(QLocale::Persian, QLocale::Iran)}));
    }

    void startLanguage_data() {
        QTest::addColumn<QLocale>("system");
        QTest::addColumn<int>("storedId");
        QTest::addColumn<QString>("expected");
        // The stored id wins over the system: id 2 gives Persian even though the system is
        // English.
        QTest::newRow("nothing stored (default 2), English system") << QLocale(QLocale::English) << 2 << "fa";
        QTest::newRow("nothing stored, German system") << QLocale(QLocale::German) << 2 << "fa";
        // Only id 0 looks at the system locale. German has no row in the table, so the result is
        // the first row, "en".
        QTest::newRow("stored 0, German system -> first row") << QLocale(QLocale::German) << 0 << "en";
        QTest::newRow("stored 0, Persian system") << QLocale(QLocale::Persian) << 0 << "fa";
        QTest::newRow("stored 1") << QLocale(QLocale::Persian) << 1 << "en";
        // An id without a row still resolves to a language here, whereas changeMode(5) in
        // failures() throws.
        QTest::newRow("unknown id 7, Persian system") << QLocale(QLocale::Persian) << 7 << "fa";
        QTest::newRow("retired code iw is Hebrew, no row") << QLocale(QStringLiteral("iw")) << 0 << "en";
    }
    void startLanguage() {
        QFETCH(QLocale, system);
        QFETCH(int, storedId);
        QFETCH(QString, expected);
        m_system = system;
        auto l = make();
        // Start-up resolves the stored id first, then starts with the resolved, fixed language.
        const AppLanguage resolved = l->getlanguageFromId(storedId);
        // init() gets the id of a concrete row, not the stored 0. With stored 0 on a Persian
        // system it receives the Persian row's id, which is why followsSystem() is false below.
        l->init(&m_root, resolved.id);
        QCOMPARE(l->code(), expected);
        QVERIFY(!l->followsSystem());
    }

    void changeModeRules() {
        m_system = QLocale(QLocale::English);
        auto l = make();
        l->init(&m_root, 2);
        // Taken after init(), so that rebuilds done during start-up do not count against the check
        // below.
        const int base = l->rebuildCount();

        l->changeMode(2); // same language: no rebuild
        QCOMPARE(l->rebuildCount(), base);

        QSignalSpy spy(l.get(), &Localization::languageChanged);
        l->changeMode(0); // follow an English system
        QCOMPARE(l->code(), QStringLiteral("en"));
        QCOMPARE(spy.count(), 1);
        QVERIFY(l->followsSystem());

        // sendEvent() delivers the event before it returns, so the new language can be compared at
        // once without running an event loop.
        m_system = QLocale(QLocale::Persian); // the system switches: followed without a call
        QEvent localeChange(QEvent::LocaleChange);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &localeChange);
        QCOMPARE(l->code(), QStringLiteral("fa"));

        l->changeMode(1); // fixed again: later system changes are ignored
        QVERIFY(!l->followsSystem());
        m_system = QLocale(QLocale::Persian);
        l->onSystemLocaleChanged();
        QCOMPARE(l->code(), QStringLiteral("en"));
    }

    void failures() {
        auto l = make();
        m_system = QLocale(QLocale::English);
        // Before init: fine while nothing changes, a failure once it would.
        l->changeMode(1);
        QVERIFY_THROWS_EXCEPTION(StateError, l->changeMode(2));
        QCOMPARE(l->code(), QStringLiteral("en"));

        l->init(&m_root, 2);
        try {
            // The extra root has the test object as its parent, so it is freed even though init()
            // throws.
            l->init(new QObject(this), 1);
            QFAIL("second init accepted");
        } catch (const StateError& e) {
            QVERIFY(e.text().contains(QStringLiteral("rootContext")));
        }
        // The rejected init() left both the first root and its language in place: mode 1 would
        // have given "en".
        QCOMPARE(l->rootContext(), &m_root);
        QCOMPARE(l->code(), QStringLiteral("fa"));

        try {
            l->changeMode(5);
            QFAIL("unknown id accepted");
        } catch (const StateError& e) {
            QVERIFY(e.text().contains(QStringLiteral("No element")));
        }
        QCOMPARE(l->code(), QStringLiteral("fa"));
        QVERIFY(!l->setMode(5)); // the QML form reports instead of throwing
    }

    void dictionaryText() {
        // DictionaryText follows the process-wide language.
        Localization* global = Localization::instance();
        // A second init() throws StateError, so the shared instance is initialised only if it has
        // no root yet.
        if (!global->rootContext())
            global->init(&m_root, 2);
        global->changeMode(2);
        // An empty Persian text is returned as it is; current() does not fall back to "Exit".
        QCOMPARE((DictionaryText{QStringLiteral("Exit"), QString()}.current()), QString());
        QCOMPARE((DictionaryText{QStringLiteral("Exit"), QStringLiteral("خروج")}.current()),
                 QStringLiteral("خروج"));
        global->changeMode(1);
        QCOMPARE((DictionaryText{QStringLiteral("Exit"), QStringLiteral("خروج")}.current()),
                 QStringLiteral("Exit"));
        QCOMPARE(global->layoutDirection(), Qt::LeftToRight);
        global->changeMode(2);
        QCOMPARE(global->layoutDirection(), Qt::RightToLeft);
    }
};

QTEST_GUILESS_MAIN(TstLocalization)
#include "tst_localization.moc"
