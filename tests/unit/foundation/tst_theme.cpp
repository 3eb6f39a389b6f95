/*
 * Checks the theme's fixed colours, how a mode turns into light or dark, font loading and the
 * resolution of text styles. Each mode test gets a Theme from make(), whose view of the system is
 * the m_systemDark flag, and calls init() with a root object and a mode. Mode -1 follows the
 * system by polling, 0 is dark and 1 is light. The palette and text style tests use static
 * functions and need no Theme object.
 */
#include "base/errors.h"
#include "ui_kit/theme/text_style.h"
#include "ui_kit/theme/theme.h"

#include "ui_kit/theme/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

using namespace nivaro;

class TstTheme : public QObject {
    Q_OBJECT
    bool m_systemDark = false;
    // Serves as the root context for the Theme objects. changeMode() needs one as soon as the call
    // would really switch between light and dark.
    QObject m_root;

    // The flag is read through the callback at the time of the call, so a test can flip
    // m_systemDark after the Theme has been built.
    std::unique_ptr<Theme> make() {
        return std::make_unique<Theme>([this] { return m_systemDark; });
    }

private slots:
    void palette() {
        QCOMPARE(Theme::primary().color, QColor("#17A2B8"));
        QCOMPARE(Theme::primary().shades.size(), 16);
        QCOMPARE(Theme::primary().shades.at(7), QColor("#001215"));
        QCOMPARE(Theme::secondary().shades.at(8), QColor("#FDBE3C"));
        QCOMPARE(Theme::secondary().color, QColor("#FDB624"));
        QCOMPARE(Theme::error().strong, QColor("#ED2E2E"));
        QCOMPARE(Theme::success().light, QColor("#BFFEEA"));
        // The tolerance leaves room for an alpha stored in 8 bits: the neighbours of 0.10 are
        // 25/255 = 0.0980 and 26/255 = 0.1020, both about 0.00196 away and so just inside 0.002.
        QVERIFY(qAbs(Theme::shadow().alphaF() - 0.10f) < 0.002f);
        QCOMPARE(Theme::background(), QColor("#EDEDED"));
    }

    void changeMode_data() {
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("polling");
        // A fixed mode ignores the system: light is kept although the system is dark, and no
        // polling starts.
        QTest::newRow("stored light on a dark system") << true << 1 << false << false;
        QTest::newRow("dark") << false << 0 << true << false;
        QTest::newRow("follow a dark system") << true << -1 << true << true;
        QTest::newRow("follow a light system") << false << -1 << false << true;
        // The result is dark because the system is, as with mode -1, but an unknown mode does not
        // start polling.
        QTest::newRow("unknown mode changes nothing (system dark)") << true << 7 << true << false;
    }
    void changeMode() {
        QFETCH(bool, systemDark);
        QFETCH(int, mode);
        QFETCH(bool, dark);
        QFETCH(bool, polling);
        m_systemDark = systemDark;
        auto t = make();
        t->init(&m_root, mode);
        QCOMPARE(t->darkMode(), dark);
        QCOMPARE(t->pollActive(), polling);
    }

    void pollFollowsSystemUntilFixed() {
        m_systemDark = true;
        auto t = make();
        t->init(&m_root, -1);
        QSignalSpy spy(t.get(), &Theme::darkModeChanged);
        QCOMPARE(t->darkMode(), true);
        // Changing the flag alone does nothing; the Theme notices at the next poll. pollTick() is
        // called by hand so that the test need not wait for the 2000 ms interval.
        m_systemDark = false;
        t->pollTick();
        QCOMPARE(t->darkMode(), false);
        QCOMPARE(spy.count(), 1);
        t->pollTick(); // no change, no rebuild
        QCOMPARE(spy.count(), 1);

        // Choosing a fixed mode stops the polling, so the system turning dark afterwards leaves
        // the theme light.
        t->changeMode(1);
        QVERIFY(!t->pollActive());
        m_systemDark = true;
        QTest::qWait(50);
        QCOMPARE(t->darkMode(), false);
        QCOMPARE(Theme::pollIntervalMs, 2000);
    }

    void failures() {
        // With a light system the theme is already light, so mode 1 changes nothing and passes
        // without a root, while mode 0 would switch to dark and throws.
        m_systemDark = false;
        auto t = make();
        t->changeMode(1); // before init, no change: fine
        QVERIFY_THROWS_EXCEPTION(StateError, t->changeMode(0));
        QCOMPARE(t->darkMode(), false);
        t->init(&m_root, 1);
        try {
            t->init(&m_root, 0);
            QFAIL("second init accepted");
        } catch (const StateError& e) {
            QVERIFY(e.text().contains(QStringLiteral("rootContext")));
        }
        // The second init() asked for mode 0, dark. Still being light shows that the rejected call
        // did not apply its mode.
        QCOMPARE(t->darkMode(), false);
    }

    void brokenFontFilesAreSkipped() {
        QTemporaryFile corrupt;
        QVERIFY(corrupt.open());
        corrupt.write("this is not a font");
        // The loader opens the file by name, so the bytes must leave this object's buffer first.
        corrupt.flush();
        const QString good = QStringLiteral(NIVARO_SOURCE_DIR "/assets/fonts/Vazirmatn-Regular.ttf");
        // One call covers one message, hence one for the corrupt file and one for the missing
        // file. A warning that does not appear fails the test, so both files must be reported.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("font could not be loaded")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("font could not be loaded")));
        const QStringList loaded =
            loadBundledFonts({corrupt.fileName(), QStringLiteral("/nonexistent/x.ttf"), good});
        // The good file comes last in the list, so this also shows that loading goes on after the
        // two failures. Only the paths that loaded are returned.
        QCOMPARE(loaded, QStringList{good});
        // The ui kit's family names resolve to the bundled face.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("IranSans"))).family(), QStringLiteral("Vazirmatn"));
    }

    // The first five columns are the arguments of TextStyles::resolve(), where "language" is the
    // font family of the current language. The columns px, w and family hold the expected result.
    void textStyle_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("font");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("w");
        QTest::addColumn<QString>("family");
        // A type decides both size and weight: H3 gives 20 px and 700 although S8 and Light are
        // passed. It leaves the family alone, so Auto takes the language's, IranSans.
        QTest::newRow("h3 overrides s8") << int(TextType::H3) << int(TextSize::S8) << int(TextWeight::Light)
                                         << int(TextFont::Auto) << "IranSans" << 20 << 700 << "IranSans";
        QTest::newRow("h1") << int(TextType::H1) << 0 << 0 << int(TextFont::Auto) << "Outfit" << 32 << 700
                            << "Outfit";
        // An explicit font beats the language's family: IranYekan is used although the language
        // brings Outfit.
        QTest::newRow("buttonMd") << int(TextType::ButtonMd) << 0 << 0 << int(TextFont::IranYekan) << "Outfit"
                                  << 14 << 500 << "IranYekan";
        QTest::newRow("captionSm") << int(TextType::CaptionSm) << 0 << 0 << int(TextFont::Outfit)
                                   << "IranSans" << 10 << 400 << "Outfit";
        // Without a type the size and weight arguments count, so S30 gives 30 px and Light gives
        // 200.
        QTest::newRow("s30 light") << int(TextType::None) << int(TextSize::S30) << int(TextWeight::Light)
                                   << int(TextFont::IranSans) << "Outfit" << 30 << 200 << "IranSans";
        QTest::newRow("defaults") << int(TextType::None) << int(TextSize::S14) << int(TextWeight::Regular)
                                  << int(TextFont::Auto) << "Outfit" << 14 << 400 << "Outfit";
    }
    void textStyle() {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(int, weight);
        QFETCH(int, font);
        QFETCH(QString, language);
        QFETCH(int, px);
        QFETCH(int, w);
        QFETCH(QString, family);
        const ResolvedTextStyle s = TextStyles::resolve(type, size, weight, font, language);
        QCOMPARE(s.pixelSize, px);
        QCOMPARE(s.weight, w);
        QCOMPARE(s.family, family);
    }
};

// The font checks need a GUI application object, so the guiless main used by the localization test
// would not do here.
QTEST_MAIN(TstTheme)
#include "tst_theme.moc"
