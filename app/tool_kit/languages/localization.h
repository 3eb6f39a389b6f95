#pragma once

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// One interface language.
struct AppLanguage {
    Q_GADGET
    QML_VALUE_TYPE(appLanguage)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QStringList fontFamilies MEMBER fontFamilies CONSTANT)
    Q_PROPERTY(bool isRtl MEMBER isRtl CONSTANT)
    Q_PROPERTY(QLocale locale MEMBER locale CONSTANT)
public:
    int id = 0;
    QString code;
    QString name;
    QStringList fontFamilies;
    bool isRtl = false;
    QLocale locale;

    bool operator==(const AppLanguage& other) const { return id == other.id; }
};

// A text in both interface languages.
struct DictionaryText {
    QString en;
    QString fa;

    // The text in the active language of the process-wide Localization.
    QString current() const;
};

// The process-wide active language, its switch, and the mode that follows the system locale.
class Localization : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(nivaro::AppLanguage currentLanguage READ currentLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString code READ code NOTIFY languageChanged)
    Q_PROPERTY(bool isRtl READ isRtl NOTIFY languageChanged)
    Q_PROPERTY(Qt::LayoutDirection layoutDirection READ layoutDirection NOTIFY languageChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily NOTIFY languageChanged)
    Q_PROPERTY(QLocale locale READ locale NOTIFY languageChanged)
    Q_PROPERTY(bool followsSystem READ followsSystem NOTIFY followsSystemChanged)

public:
    using LocaleProvider = std::function<QLocale()>;

    // Not default-constructible on purpose: QML must take the process instance from create().
    explicit Localization(LocaleProvider systemLocale, QObject* parent = nullptr);
    ~Localization() override;

    static Localization* instance();
    static Localization* create(QQmlEngine*, QJSEngine*);

    static const QList<AppLanguage>& languages();
    static QList<QLocale> supportedLocales();

    AppLanguage platformLanguage() const;
    AppLanguage getlanguageFromId(int id) const;

    AppLanguage currentLanguage() const;
    QString code() const { return currentLanguage().code; }
    bool isRtl() const { return currentLanguage().isRtl; }
    Qt::LayoutDirection layoutDirection() const { return isRtl() ? Qt::RightToLeft : Qt::LeftToRight; }
    QString fontFamily() const { return currentLanguage().fontFamilies.constFirst(); }
    QLocale locale() const { return currentLanguage().locale; }
    bool followsSystem() const { return m_followSystem; }

    // Throws StateError naming "rootContext" on a second call.
    void init(QObject* rootContext, int id);
    // Throws StateError ("no element") for an unknown non-zero id, and when the language would
    // change before init.
    void changeMode(int id);
    // QML-facing form: reports failures to the log instead of throwing.
    Q_INVOKABLE bool setMode(int id);
    // The student's choice: applied as setMode does and kept by the choice store, so that it
    // lasts into the next start. Without a store it is only applied.
    Q_INVOKABLE bool choose(int id);
    using ChoiceStore = std::function<void(int id)>;
    void setChoiceStore(ChoiceStore store) { m_store = std::move(store); }

    // The text in the active language ("requested language not available!" for any other code).
    Q_INVOKABLE QString text(const QString& en, const QString& fa) const;

    // Called when the system locale changes (also by tests).
    void onSystemLocaleChanged();

    int rebuildCount() const { return m_rebuildCount; }
    QObject* rootContext() const { return m_root; }

signals:
    void languageChanged();
    void followsSystemChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ChoiceStore m_store;
    void ensureCurrent() const;
    void rebuildAllChildren();
    void setFollowSystem(bool follow);

    LocaleProvider m_systemLocale;
    mutable std::optional<AppLanguage> m_current;
    QPointer<QObject> m_root;
    bool m_rootSet = false;
    bool m_followSystem = false;
    int m_rebuildCount = 0;
};

} // namespace nivaro
