#pragma once

#include "navigation/router/route_table.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <functional>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace nivaro {

// One page of a page stack: a matched route with its values.
struct RoutePage {
    Q_GADGET
    QML_VALUE_TYPE(routePage)
    Q_PROPERTY(int key MEMBER key CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString screen MEMBER screen CONSTANT)
    Q_PROPERTY(QString module MEMBER module CONSTANT)
    Q_PROPERTY(QString location MEMBER location CONSTANT)
    Q_PROPERTY(QString fullPattern MEMBER fullPattern CONSTANT)
    Q_PROPERTY(QVariantMap params MEMBER params CONSTANT)
    Q_PROPERTY(QVariantMap query MEMBER query CONSTANT)
    Q_PROPERTY(QVariant extra MEMBER extra CONSTANT)
    Q_PROPERTY(bool fade MEMBER fade CONSTANT)
public:
    int key = 0;
    QString name;
    QString screen;
    QString module;
    QString location;
    QString fullPattern;
    QVariantMap params;
    QVariantMap query;
    QVariant extra;
    bool fade = false;

    // A path value as a whole number, or `fallback` when it is absent or not a number.
    Q_INVOKABLE int intParam(const QString& name, int fallback = -1) const {
        bool ok = false;
        const int value = params.value(name).toString().toInt(&ok);
        return ok ? value : fallback;
    }
};

// The values the academy page reads from its location.
struct AcademyQuery {
    std::optional<bool> paymentRes;
    std::optional<int> productId;
    std::optional<int> productType;
    std::optional<QString> force;
    bool operator==(const AcademyQuery&) const = default;
};

// The application's router: the route table, the redirect that keeps signed-out students on the
// sign-in screens, the page stack of each home-shell branch, and navigation by location or name.
class AppRouter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(int area READ areaValue NOTIFY changed)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY changed)
    Q_PROPERTY(nivaro::RoutePage currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(bool navigationBarHidden READ navigationBarHidden NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    enum Area { AuthArea, HomeArea, WebDialogArea, WebBtmsArea, ErrorArea };
    Q_ENUM(Area)

    static constexpr int redirectLimit = 5;

    explicit AppRouter(std::function<bool()> isSignedIn, QObject* parent = nullptr);

    static AppRouter* instance();
    static AppRouter* create(QQmlEngine*, QJSEngine*);
    void setSignedInProvider(std::function<bool()> isSignedIn) { m_isSignedIn = std::move(isSignedIn); }

    // Records the initial location (used once, by the default location) and opens "/".
    // Throws StateError on a second call.
    void init(const QString& initialLocation);
    bool isInitialized() const { return m_initialized; }

    // The redirect alone: where `path` leads for the given sign-in state (empty: let through).
    QString topLevelRedirect(const QString& path, bool signedIn);
    // The default location: the recorded initial location once, else "/dashboard".
    QString defaultLocation();

    Q_INVOKABLE void go(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void push(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void goNamed(const QString& name, const QVariantMap& params = {},
                             const QVariantMap& query = {}, const QVariant& extra = {});
    Q_INVOKABLE void pushNamed(const QString& name, const QVariantMap& params = {},
                               const QVariantMap& query = {}, const QVariant& extra = {});
    // A page the student opens from the page on screen (a card, "مشاهده همه", a search hit): it
    // goes on top of the tab the student is on, wherever it lives in the route tree, so back
    // returns to that page as it was (scroll position, search, filters). A tab's own root still
    // switches to that tab, and outside the home shell this is push. The same page again on top
    // (a repeated tap) opens nothing. Deep links and the start location use go.
    Q_INVOKABLE void open(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void openNamed(const QString& name, const QVariantMap& params = {},
                               const QVariantMap& query = {}, const QVariant& extra = {});
    // Closes the top page; the page under it hears of it through pageReturned with `result`.
    Q_INVOKABLE bool pop(const QVariant& result = {});
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void goBranch(int index);
    // A nivaro:// link: only documented locations and query keys are honoured.
    Q_INVOKABLE bool openDeepLink(const QString& link);

    // The location a name with values leads to; empty when the name is unknown.
    static QString locationFor(const QString& name, const QVariantMap& params, const QVariantMap& query);
    static AcademyQuery academyQuery(const QVariantMap& query);
    // The navigation-bar rule for a route's full pattern (true: the bar slides out of sight).
    static bool hidesNavigationBar(const QString& fullPattern);
    // Parses a deep link strictly; the location to open, or nothing.
    static std::optional<QString> parseDeepLink(const QString& link);

    QString location() const { return m_location; }
    RouteArea area() const { return m_area; }
    int areaValue() const { return int(m_area); }
    int currentBranch() const { return m_branch; }
    RoutePage currentPage() const;
    bool navigationBarHidden() const { return hidesNavigationBar(currentPage().fullPattern); }
    int revision() const { return m_revision; }

    Q_INVOKABLE QVariantList pages(int branch) const; // -1: the area's own stack (sign-in, dialogs)
    QList<RoutePage> stack(int branch) const;

signals:
    void changed();
    // A page that `openerKey` had under it was closed (popped, or dropped by a navigation that
    // kept the opener), so the opener can reload what the closed page may have changed.
    void pageReturned(int openerKey, const QString& closedName, const QVariant& result);

private:
    struct Resolved {
        QString location;
        std::optional<int> route;
        QVariantMap params;
        QVariantMap query;
    };
    Resolved resolve(const QString& requested, const QVariant& extra);
    QList<RoutePage> pagesFor(const Resolved& r, const QVariant& extra);
    static QList<RoutePage> keepShownPages(const QList<RoutePage>& shown, QList<RoutePage> next);
    enum class Move { Go, Push, Open };
    void show(const QString& requested, const QVariant& extra, Move move);
    // The named forms: the location the table builds for `name`, then show() as `move` says.
    void showNamed(const QString& name, const QVariantMap& params, const QVariantMap& query,
                   const QVariant& extra, Move move);
    void publish();
    void announceClosed(const QList<RoutePage>& before, const QList<RoutePage>& after,
                        const QVariant& result);

    std::function<bool()> m_isSignedIn;
    bool m_initialized = false;
    std::optional<QString> m_initialLocation;
    QString m_location;
    RouteArea m_area = RouteArea::Error;
    int m_branch = 0;
    std::array<QList<RoutePage>, 4> m_branches;
    QList<RoutePage> m_ownStack; // sign-in shell, dialogs, the error page
    int m_nextKey = 1;
    int m_revision = 0;
};

} // namespace nivaro
