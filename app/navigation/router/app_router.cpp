/*
 * Turns a location or route name into page stacks for the screens to draw. The go, push and open
 * calls, named or not, end in show(), which lets resolve() apply the sign-in redirect and match
 * the route table, then changes one of four home stacks or the single stack shared by sign-in,
 * dialogs and errors. pop() and goBranch() can edit that state without resolving again. Changes
 * are published once the state is complete, and closed pages are announced after that. The sign-in
 * provider has to be set before init(), whose first redirect already asks it.
 */
#include "navigation/router/app_router.h"

#include "base/errors.h"

#include <QJSEngine>
#include <QLoggingCategory>
#include <QUrl>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcRouter, "nivaro.router")

namespace nivaro {

namespace {
// With no parts the result is "/", the exact text topLevelRedirect() compares with for the root.
QString normalizedPath(const QString& path) {
    const QStringList parts = RouteTable::splitPath(path);
    return QLatin1Char('/') + parts.join(QLatin1Char('/'));
}

QVariantMap queryMap(const QUrl& url) {
    QVariantMap out;
    const QUrlQuery q(url);
    // A repeated key keeps its last value: "a=1&a=2" gives a=2.
    for (const auto& [key, value] : q.queryItems(QUrl::FullyDecoded))
        out.insert(key, value);
    return out;
}

// Fragments looked for inside a route's full pattern, not whole patterns. One entry therefore also
// covers the routes nested below it, and "courses" already matches a pattern containing
// "my-courses".
const QStringList& navigationBarPatterns() {
    static const QStringList patterns{
        QStringLiteral("notifications"),
        QStringLiteral("courses"),
        QStringLiteral("course/:CourseId"),
        QStringLiteral("booklet-groups"),
        QStringLiteral("booklet-group/:BookletGroupId"),
        QStringLiteral("question-group/:QuestionGroupId"),
        QStringLiteral("question-groups"),
        QStringLiteral("exam-groups"),
        QStringLiteral("exam/:examId"),
        QStringLiteral("videos"),
        QStringLiteral("/video/:id"),
        QStringLiteral("search"),
        QStringLiteral("payment/:ProductTypeId/:ProductId"),
        QStringLiteral("CourseBooklets/:courseBookletsId"),
        QStringLiteral("course-Homeworks/:courseHomeworksId"),
        QStringLiteral("course-Quizzes/:courseQuizzesId"),
        QStringLiteral("my-Exams"),
        QStringLiteral("my-quiz"),
        QStringLiteral("my-Homework"),
        QStringLiteral("my-courses"),
        QStringLiteral("my-booklets"),
        QStringLiteral("transaction"),
        QStringLiteral("grade_dashboard/:GradeId"),
        QStringLiteral("online-exam/:refId"),
    };
    return patterns;
}

// The position is the branch number used by m_branches and goBranch(), so the order must agree
// with the branch numbers in the route table. show() relies on index 2 being the academy.
const char* const branchRoots[4] = {"/dashboard", "/Favorites", "/academy", "/profile"};
} // namespace

AppRouter::AppRouter(std::function<bool()> isSignedIn, QObject* parent)
    : QObject(parent), m_isSignedIn(std::move(isSignedIn)) {
    // An empty std::function would throw when called, so a missing provider is replaced by one
    // that answers "signed out". The shared instance starts this way until setSignedInProvider()
    // is called.
    if (!m_isSignedIn)
        m_isSignedIn = [] { return false; };
}

AppRouter* AppRouter::instance() {
    static auto* the = new AppRouter(std::function<bool()>{});
    return the;
}

AppRouter* AppRouter::create(QQmlEngine*, QJSEngine*) {
    auto* the = instance();
    // The engine would otherwise own the object it gets from create() and could delete it while
    // C++ still uses it.
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

void AppRouter::init(const QString& initialLocation) {
    if (m_initialized)
        throw StateError(QStringLiteral("Field 'router' has already been initialized."));
    m_initialized = true;
    // Recorded before go() below, because the redirect from "/" may read it straight away. With a
    // signed-in student and "/courses" the first screen is "/courses"; with a null string it is
    // "/dashboard".
    if (!initialLocation.isNull())
        m_initialLocation = initialLocation;
    // The router itself always starts at "/"; the redirect picks the real first screen.
    go(QStringLiteral("/"));
}

QString AppRouter::defaultLocation() {
    // Reading clears the record even when the value is then refused, so a second call gives
    // "/dashboard". Refusing "/" and sign-in locations matters because topLevelRedirect() would
    // send a signed-in student on from them again.
    const std::optional<QString> initial = std::exchange(m_initialLocation, std::nullopt);
    if (initial && !initial->isEmpty() && *initial != QLatin1String("/") &&
        !initial->contains(QLatin1String("/auth")))
        return *initial;
    return QStringLiteral("/dashboard");
}

// Signed out, "/" and everything outside the sign-in pages lead to "/auth/otp". Signed in, "/" and
// the sign-in pages lead to the default location. Not a pure query: the signed-in case can use up
// the recorded initial location through defaultLocation().
QString AppRouter::topLevelRedirect(const QString& path, bool signedIn) {
    const bool root = path == QLatin1String("/");
    const bool auth = path.contains(QLatin1String("/auth"));
    if (!signedIn)
        return !root && auth ? QString() : QStringLiteral("/auth/otp");
    return auth || root ? defaultLocation() : QString();
}

// Follows redirects until a location is let through, and returns it with its route and values. An
// empty route means that nothing matched or the limit was passed; show() turns both into the error
// page.
AppRouter::Resolved AppRouter::resolve(const QString& requested, const QVariant& extra) {
    const RouteTable& table = RouteTable::instance();
    QString location = requested;
    for (int hops = 0;; ++hops) {
        // Five redirects are followed; a sixth ends the search, so rules that point at each other
        // cannot hang the application.
        if (hops > redirectLimit) {
            qCWarning(lcRouter) << "too many redirects from" << requested;
            return {location, std::nullopt, {}, {}};
        }
        const QUrl url(location);
        // Matched as sent: a decoded path would turn a value's "%2F" into a separator.
        const QString path = normalizedPath(url.path(QUrl::FullyEncoded));
        const QString redirect = topLevelRedirect(path, m_isSignedIn());
        // A redirect to the location already being examined counts as arrived; following it would
        // only use up hops.
        if (!redirect.isEmpty() && redirect != location) {
            location = redirect;
            continue;
        }
        QVariantMap params;
        const std::optional<int> route = table.match(path, &params);
        if (!route)
            return {location, std::nullopt, {}, {}};
        bool redirected = false;
        // The whole chain is checked because pagesFor() builds the parents too. A signed-in
        // student who asks for such a page without an extra goes to "/auth/otp" and from there, on
        // the next pass, to the default location.
        for (int index : table.chain(*route)) {
            if (table.nodes()[index].needsExtra && !extra.isValid()) {
                location = QStringLiteral("/auth/otp");
                redirected = true;
                break;
            }
        }
        if (redirected)
            continue;
        return {location, route, params, queryMap(url)};
    }
}

// Builds one page per route from the outermost parent to the match, each with a fresh key. The
// route must be set, since it is dereferenced unchecked. Parents get the same params and query as
// the match, but their own location.
QList<RoutePage> AppRouter::pagesFor(const Resolved& r, const QVariant& extra) {
    const RouteTable& table = RouteTable::instance();
    QList<RoutePage> pages;
    const QList<int> chain = table.chain(*r.route);
    for (int index : chain) {
        const RouteNode& node = table.nodes()[index];
        RoutePage page;
        page.key = m_nextKey++;
        page.name = node.pattern;
        page.screen = node.screen;
        page.module = node.module;
        page.fullPattern = node.fullPattern;
        page.location = table.locationOf(index, r.params);
        page.params = r.params;
        page.query = r.query;
        page.fade = node.fade;
        if (index == chain.last()) {
            // The top page keeps the location as resolved, query included, so m_location and the
            // comparisons in show() and keepShownPages() see the same text.
            page.location = r.location;
            page.extra = extra;
        }
        pages << page;
    }
    return pages;
}

// Pages that stay where they were keep their key, so the screens under a new top page are not
// built again (their state, scroll position and shown notices survive going deeper and back).
QList<RoutePage> AppRouter::keepShownPages(const QList<RoutePage>& shown, QList<RoutePage> next) {
    for (qsizetype i = 0; i < shown.size() && i < next.size(); ++i) {
        const RoutePage& was = shown.at(i);
        const RoutePage& now = next.at(i);
        // Only the top page receives the extra; a page under it is the same page whatever it got.
        const bool top = i == next.size() - 1;
        if (was.name != now.name || was.location != now.location || (top && was.extra != now.extra))
            break;
        // Takes over the old page with its key. With keys 1, 2 shown and 5, 6 built, a difference
        // only in the second page gives 1, 6. The loop stops at the first difference, so pages
        // above a changed one are always new.
        next[i] = was;
    }
    return next;
}

void AppRouter::show(const QString& requested, const QVariant& extra, Move move) {
    const bool pushing = move != Move::Go;
    const Resolved r = resolve(requested, extra);
    // The extra belongs to the page asked for: a page reached through a redirect (the dashboard
    // after the sign-in code) must not carry the sign-in page's, or going back to it later with
    // none would build it again.
    const QVariant pageExtra = r.location == requested ? extra : QVariant();
    // Remembered before m_area changes: it decides whether the home stacks survive, whether a push
    // may stack, and whether closed pages are announced.
    const RouteArea before = m_area;
    QList<RoutePage> was;
    int closedFrom = -1;
    if (!r.route) {
        RoutePage error;
        error.key = m_nextKey++;
        error.name = QStringLiteral("error");
        error.screen = QStringLiteral("ErrorPage");
        error.module = QStringLiteral("Nivaro.Core");
        error.location = r.location;
        m_area = RouteArea::Error;
        // The error page replaces the own stack, while the home branches are left alone.
        m_ownStack = {error};
    } else {
        const RouteNode& node = RouteTable::instance().nodes()[*r.route];
        m_area = node.area;
        if (m_area == RouteArea::Home) {
            // Coming from a web dialog or sheet keeps the branches as they were; coming from
            // sign-in or the error page clears them.
            if (before != RouteArea::Home && before != RouteArea::WebDialog && before != RouteArea::WebBtms) {
                // A new shell: every branch starts afresh, and the academy is built at once.
                for (auto& b : m_branches)
                    b.clear();
                Resolved academy = resolve(QString::fromLatin1(branchRoots[2]), {});
                // The academy location can itself be redirected, so the result is stored only if
                // it really landed on branch 2.
                if (academy.route && RouteTable::instance().nodes()[*academy.route].branch == 2)
                    m_branches[2] = pagesFor(academy, {});
            }
            // A course or an exam pushed from another tab stacks on that tab, so back returns
            // where the student was.
            const bool onShell = before == RouteArea::Home && !m_branches[m_branch].isEmpty();
            // Opened from the page on screen: on this tab, whatever tab the route belongs to (a
            // tab's root excepted).
            const bool opened = move == Move::Open && onShell && node.parent >= 0;
            if (opened && m_branches[m_branch].constLast().location == r.location &&
                m_branches[m_branch].constLast().extra == pageExtra)
                return; // already the page on screen
            // Decides between stacking and rebuilding. A push stacks when the route belongs to the
            // current tab or the table lets it open on any tab. Otherwise the route's own tab is
            // shown with its full chain of parents.
            const bool here =
                opened || (pushing && onShell &&
                           (node.branch == m_branch || RouteTable::instance().opensOnCurrentTab(*r.route)));
            const int target = here ? m_branch : node.branch;
            QList<RoutePage>& stack = m_branches[target];
            closedFrom = target;
            // A copy, because the stack is changed through the reference below and
            // announceClosed() needs the earlier pages.
            was = stack;
            if (here)
                stack << pagesFor(r, pageExtra).constLast();
            else
                stack = keepShownPages(stack, pagesFor(r, pageExtra));
            m_branch = target;
        } else {
            was = m_ownStack;
            // Pages stack only within one area. Pushing a dialog from a home page starts the own
            // stack afresh, and the home branch keeps its pages underneath.
            if (pushing && before == m_area && !m_ownStack.isEmpty())
                m_ownStack << pagesFor(r, pageExtra).constLast();
            else
                m_ownStack = keepShownPages(before == m_area ? m_ownStack : QList<RoutePage>{},
                                            pagesFor(r, pageExtra));
        }
    }
    m_location = r.location;
    qCDebug(lcRouter).noquote() << (move == Move::Open ? "open"
                                    : pushing          ? "push"
                                                       : "go")
                                << requested << "->" << m_location;
    publish();
    // Stacks are compared only when the area stayed the same. For areas outside home closedFrom is
    // still -1, which makes stack() return the own stack.
    if (r.route && before == m_area)
        announceClosed(was, stack(closedFrom), {});
}

// The first page that went away while the page under it stayed: that page was its opener.
void AppRouter::announceClosed(const QList<RoutePage>& before, const QList<RoutePage>& after,
                               const QVariant& result) {
    // Keys tell whether a page is the same one. From keys 1, 2, 3 to 1, 4 the common part is one
    // page, so page 1 hears that page 2 closed, and page 3 is not mentioned. A plain push closes
    // nothing and emits nothing, and neither does a stack replaced from its root.
    qsizetype common = 0;
    while (common < before.size() && common < after.size() && before[common].key == after[common].key)
        ++common;
    if (common > 0 && common < before.size())
        emit pageReturned(before[common - 1].key, before[common].name, result);
}

void AppRouter::go(const QString& location, const QVariant& extra) {
    show(location, extra, Move::Go);
}
void AppRouter::push(const QString& location, const QVariant& extra) {
    show(location, extra, Move::Push);
}
void AppRouter::open(const QString& location, const QVariant& extra) {
    show(location, extra, Move::Open);
}

void AppRouter::showNamed(const QString& name, const QVariantMap& params, const QVariantMap& query,
                          const QVariant& extra, Move move) {
    const QString location = locationFor(name, params, query);
    // Also empty when a path value is missing, not only for an unknown name. The current page then
    // stays.
    if (location.isEmpty()) {
        qCWarning(lcRouter) << "no route named" << name << "with" << params.keys();
        return;
    }
    show(location, extra, move);
}

void AppRouter::goNamed(const QString& name, const QVariantMap& params, const QVariantMap& query,
                        const QVariant& extra) {
    showNamed(name, params, query, extra, Move::Go);
}

void AppRouter::pushNamed(const QString& name, const QVariantMap& params, const QVariantMap& query,
                          const QVariant& extra) {
    showNamed(name, params, query, extra, Move::Push);
}

void AppRouter::openNamed(const QString& name, const QVariantMap& params, const QVariantMap& query,
                          const QVariant& extra) {
    showNamed(name, params, query, extra, Move::Open);
}

bool AppRouter::pop(const QVariant& result) {
    QList<RoutePage>& stack = m_area == RouteArea::Home ? m_branches[m_branch] : m_ownStack;
    // The root of a stack is never closed; false tells the caller that nothing changed.
    if (stack.size() < 2)
        return false;
    const QList<RoutePage> was = stack;
    stack.removeLast();
    m_location = stack.constLast().location;
    qCDebug(lcRouter).noquote() << "pop ->" << m_location;
    // Copied before publish(), since a handler of changed() may navigate and alter the stack
    // behind the reference.
    const QList<RoutePage> now = stack;
    publish();
    announceClosed(was, now, result);
    return true;
}

void AppRouter::refresh() {
    const RoutePage page = currentPage();
    const QUrl url(m_location);
    const QString redirect = topLevelRedirect(normalizedPath(url.path(QUrl::FullyEncoded)), m_isSignedIn());
    qCDebug(lcRouter).noquote() << "refresh" << m_location;
    // A page that is still allowed in the present sign-in state is left untouched, without a
    // rebuild or a signal.
    if (!redirect.isEmpty() && redirect != m_location)
        show(m_location, page.extra, Move::Go);
}

void AppRouter::goBranch(int index) {
    if (m_area != RouteArea::Home || index < 0 || index > 3)
        return;
    if (index == m_branch)
        return; // the branch keeps its current page
    // Branches other than the academy are filled on first visit, through show() and thus through
    // the redirect. Later visits restore the top page that was left there.
    if (m_branches[index].isEmpty()) {
        show(QString::fromLatin1(branchRoots[index]), {}, Move::Go);
        return;
    }
    m_branch = index;
    m_location = m_branches[index].constLast().location;
    qCDebug(lcRouter).noquote() << "branch" << index << "->" << m_location;
    publish();
}

bool AppRouter::openDeepLink(const QString& link) {
    const std::optional<QString> location = parseDeepLink(link);
    if (!location) {
        qCInfo(lcRouter) << "deep link ignored";
        return false;
    }
    // The redirect still applies, so true means the link was accepted, not that the academy is on
    // screen: a signed-out student lands on sign-in.
    go(*location);
    return true;
}

std::optional<QString> AppRouter::parseDeepLink(const QString& link) {
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("nivaro") || !url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.port() != -1 ||
        normalizedPath(url.path()) != QLatin1String("/academy"))
        return std::nullopt;
    static const QStringList allowed{QStringLiteral("PaymentRes"), QStringLiteral("ProductId"),
                                     QStringLiteral("ProductType"), QStringLiteral("Force")};
    QUrlQuery kept;
    const QUrlQuery given(url);
    for (const auto& [key, value] : given.queryItems(QUrl::FullyDecoded)) {
        // The first use of a key wins, and a value may have up to 128 characters.
        // "nivaro:/academy?ProductId=7&ProductId=9&x=1" becomes "/academy?ProductId=7".
        if (!allowed.contains(key) || kept.hasQueryItem(key) || value.size() > 128) {
            qCInfo(lcRouter) << "deep link: query key dropped" << key.left(32);
            continue;
        }
        kept.addQueryItem(key, value);
    }
    QUrl out(QStringLiteral("/academy"));
    out.setQuery(kept);
    return out.toString(QUrl::FullyEncoded);
}

QString AppRouter::locationFor(const QString& name, const QVariantMap& params, const QVariantMap& query) {
    const RouteTable& table = RouteTable::instance();
    const std::optional<int> index = table.byName(name);
    if (!index)
        return {};
    QStringList parts;
    for (const QString& seg : table.nodes()[*index].segments) {
        if (!seg.startsWith(QLatin1Char(':'))) {
            parts << seg;
            continue;
        }
        const QString value = params.value(seg.mid(1)).toString();
        // A missing value gives no location at all, as leaving the segment out would produce a
        // different path.
        if (value.isEmpty())
            return {};
        // A value can never add path segments of its own.
        parts << QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    QUrl url(QLatin1Char('/') + parts.join(QLatin1Char('/')));
    QUrlQuery q;
    // The map iterates in key order, so equal values give the same text, which the location
    // comparisons depend on. Empty values are left out.
    for (auto it = query.cbegin(); it != query.cend(); ++it) {
        const QString value = it.value().toString();
        if (!value.isEmpty())
            q.addQueryItem(it.key(), value);
    }
    if (!q.isEmpty())
        url.setQuery(q);
    return url.toString(QUrl::FullyEncoded);
}

AcademyQuery AppRouter::academyQuery(const QVariantMap& query) {
    AcademyQuery out;
    const QString res = query.value(QStringLiteral("PaymentRes")).toString();
    if (res == QLatin1String("true"))
        out.paymentRes = true;
    else if (res == QLatin1String("false"))
        out.paymentRes = false;
    // toInt() sets this flag on each call, so it can serve both numbers. Text such as "abc", an
    // absent key or a number too large for int leaves the field unset.
    bool ok = false;
    const int id = query.value(QStringLiteral("ProductId")).toString().toInt(&ok);
    if (ok)
        out.productId = id;
    const int type = query.value(QStringLiteral("ProductType")).toString().toInt(&ok);
    if (ok)
        out.productType = type;
    // Tested by presence, so an empty Force differs from an absent one.
    if (query.contains(QStringLiteral("Force")))
        out.force = query.value(QStringLiteral("Force")).toString();
    return out;
}

bool AppRouter::hidesNavigationBar(const QString& fullPattern) {
    for (const QString& p : navigationBarPatterns()) {
        if (fullPattern.contains(p))
            return true;
    }
    return false;
}

RoutePage AppRouter::currentPage() const {
    const QList<RoutePage>& stack = m_area == RouteArea::Home ? m_branches[m_branch] : m_ownStack;
    // The blank page has key 0, which no real page gets because keys start at 1.
    return stack.isEmpty() ? RoutePage{} : stack.constLast();
}

QList<RoutePage> AppRouter::stack(int branch) const {
    // Every number outside 0 to 3 selects the own stack, not only -1.
    if (branch >= 0 && branch < 4)
        return m_branches[branch];
    return m_ownStack;
}

QVariantList AppRouter::pages(int branch) const {
    QVariantList out;
    for (const RoutePage& p : stack(branch))
        out << QVariant::fromValue(p);
    return out;
}

void AppRouter::publish() {
    // Raised before the signal so that handlers already read the new number.
    ++m_revision;
    emit changed();
}

} // namespace nivaro
