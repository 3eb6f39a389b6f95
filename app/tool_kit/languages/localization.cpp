/*
 * Holds the active interface language and tells QML when it changes. The language is resolved from
 * the system locale on first use; after that changeMode() picks a table entry by id, or follows
 * the system when the id is 0. While following, an event filter on the application object catches
 * locale changes and resolves the language again. init() has to run before a call that would
 * really change the language. setMode() and choose() wrap changeMode() for QML and turn its errors
 * into a false result.
 */
#include "tool_kit/languages/localization.h"

#include "base/errors.h"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcLanguage, "nivaro.language")

namespace nivaro {

// Asks the shared instance, so a Localization constructed separately has no influence on this
// text.
QString DictionaryText::current() const {
    const QString c = Localization::instance()->code();
    if (c == QLatin1String("en"))
        return en;
    if (c == QLatin1String("fa"))
        return fa;
    return QStringLiteral("requested language not available!");
}

Localization::Localization(LocaleProvider systemLocale, QObject* parent)
    : QObject(parent), m_systemLocale(std::move(systemLocale)) {
    // An empty provider stands for the real system locale; another provider lets a caller dictate
    // what counts as the system language.
    if (!m_systemLocale)
        m_systemLocale = [] { return QLocale::system(); };
}

Localization::~Localization() {
    // The application object may already be gone when this runs, hence the check.
    if (m_followSystem && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

Localization* Localization::instance() {
    static auto* the = new Localization(LocaleProvider{});
    return the;
}

Localization* Localization::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

const QList<AppLanguage>& Localization::languages() {
    // Ids must be unique and not 0, which changeMode() reads as "follow the system". The first
    // entry is the fallback for unsupported system languages, and each entry needs at least one
    // font family because fontFamily() takes the first.
    static const QList<AppLanguage> table{
        {1,
         QStringLiteral("en"),
         QStringLiteral("English"),
         {QStringLiteral("Outfit"), QStringLiteral("Outfit")},
         false,
         QLocale(QLocale::English, QLocale::UnitedStates)},
        {2,
         QStringLiteral("fa"),
         QStringLiteral("فارسی"),
         {QStringLiteral("IranSans"), QStringLiteral("IranYekan")},
         true,
         QLocale(QLocale::Persian, QLocale::Iran)},
    };
    return table;
}

QList<QLocale> Localization::supportedLocales() {
    QList<QLocale> out;
    for (const auto& l : languages())
        out << l.locale;
    return out;
}

AppLanguage Localization::platformLanguage() const {
    // QLocale already maps retired codes (iw, in) to their canonical languages.
    const QLocale::Language system = m_systemLocale().language();
    for (const auto& l : languages()) {
        if (l.locale.language() == system)
            return l;
    }
    return languages().constFirst();
}

AppLanguage Localization::getlanguageFromId(int id) const {
    for (const auto& l : languages()) {
        if (l.id == id)
            return l;
    }
    // Unlike changeMode(), an unknown id is no error here and gives the system's language.
    return platformLanguage();
}

void Localization::ensureCurrent() const {
    if (!m_current)
        m_current = platformLanguage();
}

AppLanguage Localization::currentLanguage() const {
    ensureCurrent();
    return *m_current;
}

void Localization::init(QObject* rootContext, int id) {
    if (m_rootSet)
        throw StateError(QStringLiteral("Field 'rootContext' has already been initialized."));
    // Has to be set before changeMode(), which refuses a real change of language while it is
    // false.
    m_rootSet = true;
    m_root = rootContext;
    changeMode(id);
}

void Localization::changeMode(int id) {
    // Makes sure m_current holds a value, since it is dereferenced below.
    ensureCurrent();
    AppLanguage taken;
    if (id != 0) {
        const auto& table = languages();
        const auto it =
            std::find_if(table.begin(), table.end(), [id](const AppLanguage& l) { return l.id == id; });
        if (it == table.end())
            throw StateError(QStringLiteral("Bad state: No element"));
        // Reached only after the id was found, so an unknown id leaves the follow mode as it was.
        setFollowSystem(false);
        taken = *it;
    } else {
        setFollowSystem(true);
        taken = platformLanguage();
    }
    // Choosing the language already shown sends no languageChanged, and is allowed even before
    // init().
    if (taken.id != m_current->id) {
        if (!m_rootSet)
            throw StateError(QStringLiteral("Field 'rootContext' has not been initialized."));
        m_current = taken;
        rebuildAllChildren();
    }
}

bool Localization::setMode(int id) {
    try {
        changeMode(id);
        return true;
    } catch (const NivaroError& e) {
        qCWarning(lcLanguage) << "language change refused:" << e.text();
        return false;
    }
}

bool Localization::choose(int id) {
    if (!setMode(id))
        return false;
    // Stores the id as given, so 0 keeps "follow the system" and not the language it resolved to
    // today.
    if (m_store)
        m_store(id);
    return true;
}

QString Localization::text(const QString& en, const QString& fa) const {
    return DictionaryText{en, fa}.current();
}

void Localization::onSystemLocaleChanged() {
    if (!m_followSystem)
        return;
    m_current = platformLanguage();
    // Notifies even when the language came out the same.
    rebuildAllChildren();
}

bool Localization::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::LocaleChange && watched == QCoreApplication::instance())
        onSystemLocaleChanged();
    // The event is only observed; the base class result lets it travel on to the application.
    return QObject::eventFilter(watched, event);
}

void Localization::rebuildAllChildren() {
    // Every binding reads the language through these properties, so one notification
    // re-evaluates the whole tree.
    ++m_rebuildCount;
    qCDebug(lcLanguage) << "active language" << m_current->code;
    emit languageChanged();
}

void Localization::setFollowSystem(bool follow) {
    // A repeated call must not emit the signal again.
    if (follow == m_followSystem)
        return;
    m_followSystem = follow;
    // The filter is installed only while following, so locale changes are not even looked at after
    // an explicit choice.
    if (auto* app = QCoreApplication::instance()) {
        if (follow)
            app->installEventFilter(this);
        else
            app->removeEventFilter(this);
    }
    emit followsSystemChanged();
}

} // namespace nivaro
