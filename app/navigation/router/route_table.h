#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace nivaro {

// Where a route is shown.
enum class RouteArea { Auth, Home, WebDialog, WebBtms, Error };

// One route of the table. Its name is its pattern exactly as written; its full pattern is the
// pattern below its parent's path.
struct RouteNode {
    QString pattern;
    QString screen; // QML type of the screen
    QString module; // QML module that holds it, e.g. "Nivaro.Catalog"
    QString fullPattern;
    RouteArea area = RouteArea::Home;
    int branch = -1;         // home-shell branch (0..3), or -1
    bool fade = false;       // the sign-in shell's fade transition page
    bool needsExtra = false; // lands on "/auth/otp" when opened without an extra value
    int parent = -1;
    QStringList segments; // of fullPattern
    // Pushed from any tab, the page opens on that tab's stack (back returns there) instead of
    // switching to the tab that declares it. Children of such a route inherit it.
    bool onCurrentTab = false;
};

// The route table in matching order (depth first, parents before children).
class RouteTable {
public:
    static const RouteTable& instance();

    const QList<RouteNode>& nodes() const { return m_nodes; }
    // The first route whose full pattern matches `path` exactly, with its path parameters.
    // `path` is percent-encoded, as in a location: it is split first and each segment decoded
    // after, so an encoded "/" stays inside one value.
    std::optional<int> match(const QString& path, QVariantMap* params) const;
    // The route itself and its ancestors, root first.
    QList<int> chain(int index) const;
    // The location of a route in a chain, filled in with `params` (percent-encoded).
    QString locationOf(int index, const QVariantMap& params) const;
    std::optional<int> byName(const QString& name) const;
    // The route or one of its ancestors is marked to open on the current tab.
    bool opensOnCurrentTab(int index) const;

    static QStringList splitPath(const QString& path);

private:
    RouteTable();
    // `screen` is "Module.Type" (Catalog.CoursesPage).
    int add(const QString& pattern, const QString& screen, RouteArea area, int parent, int branch = -1,
            bool fade = false, bool needsExtra = false);
    QList<RouteNode> m_nodes;
};

} // namespace nivaro
