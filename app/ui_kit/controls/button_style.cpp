/*
 * Supplies QML with the colours, sizes, borders and shadows of buttons, cards, badges and snack
 * bars, and rewrites HTML so that it keeps only bundled pictures. The style lookups are plain
 * switches without state: they take enum values as int and answer an unknown value with a default,
 * mixing Theme colours with fixed ones. The HTML part loads the markup into a document that
 * fetches nothing, clears backgrounds from frames, cells, blocks and text, cuts out foreign images
 * and writes the document back as HTML.
 */
#include "ui_kit/controls/button_style.h"

#include "ui_kit/controls/ui_kit_enums.h"
#include "ui_kit/theme/text_style.h"
#include "ui_kit/theme/theme.h"

#include <QJSEngine>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

namespace nivaro {

namespace {
QColor hex(const char* v) {
    return QColor(QLatin1String(v));
}

// Reads the markup without loading anything it refers to (style sheets, local files).
class InertDocument : public QTextDocument {
protected:
    // An empty result for each request keeps QTextDocument from reading files itself while the
    // markup is parsed or laid out.
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

// Only the client's own pictures: resources and image providers never leave the process.
bool bundled(const QString& address) {
    // Works as an allow list: "http:", "file:", "data:" and relative addresses, which have no
    // scheme, all count as not bundled.
    const QString scheme = QUrl(address).scheme();
    return scheme == QLatin1String("qrc") || scheme == QLatin1String("image");
}

// Clears a remote background picture from a format; true when there was one.
template <class Format> bool dropRemoteBackground(Format& format) {
    // Changes only the format object passed in. Formats are read from the document as copies, so
    // the caller has to set the format back when this returns true.
    if (!format.hasProperty(QTextFormat::BackgroundImageUrl) ||
        bundled(format.stringProperty(QTextFormat::BackgroundImageUrl)))
        return false;
    format.clearProperty(QTextFormat::BackgroundImageUrl);
    return true;
}

// Handles one frame and then descends into its children, so starting at the root frame reaches
// nested tables too.
void scrubFrames(QTextFrame* frame) {
    QTextFrameFormat format = frame->frameFormat();
    if (dropRemoteBackground(format))
        frame->setFrameFormat(format);
    // A table is itself a frame, but its cells carry formats of their own and need a separate
    // pass.
    if (auto* table = qobject_cast<QTextTable*>(frame)) {
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                // A merged cell comes up once for each grid position it covers; after the first
                // visit there is nothing left to clear.
                QTextTableCell cell = table->cellAt(r, c);
                QTextCharFormat cellFormat = cell.format();
                if (dropRemoteBackground(cellFormat))
                    cell.setFormat(cellFormat);
            }
        }
    }
    const QList<QTextFrame*> children = frame->childFrames();
    for (QTextFrame* child : children)
        scrubFrames(child);
}
} // namespace

QString UiKitStyle::withoutRemoteResources(const QString& html) {
    InertDocument doc;
    doc.setHtml(html);
    // Frames and cells are done first; the loop below covers what they do not hold, the formats of
    // blocks and of text fragments.
    scrubFrames(doc.rootFrame());
    QTextCursor cursor(&doc);
    // Pictures are cut out from the end backwards, so the positions still to visit stay valid.
    QList<QPair<int, int>> cuts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat blockFormat = block.blockFormat();
        if (dropRemoteBackground(blockFormat)) {
            cursor.setPosition(block.position());
            // Replaces the whole format on purpose: mergeBlockFormat() only adds or overwrites
            // properties, so the cleared one would survive. The same holds for setCharFormat()
            // below.
            cursor.setBlockFormat(blockFormat);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat() && !bundled(format.toImageFormat().name())) {
                // Only noted here, because removing text now would change the block being walked.
                // The length matters, as neighbouring pictures with the same format can share one
                // fragment.
                cuts.append({fragment.position(), fragment.length()});
            } else if (dropRemoteBackground(format)) {
                cursor.setPosition(fragment.position());
                // KeepAnchor turns the move into a selection, so the format reaches exactly this
                // fragment.
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(format);
            }
        }
    }
    // With cuts at 3 and 10, removing 10 first leaves position 3 correct; the other way round, 10
    // would point too far right.
    for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut) {
        cursor.setPosition(cut->first);
        cursor.setPosition(cut->first + cut->second, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    // Qt writes a complete HTML document of its own here, so the result differs from the input in
    // form even when nothing was removed.
    return doc.toHtml();
}

UiKitStyle::UiKitStyle(QObject* parent) : QObject(parent) {}

UiKitStyle* UiKitStyle::create(QQmlEngine*, QJSEngine*) {
    static auto* the = new UiKitStyle(nullptr);
    // The static pointer outlives any single engine, so the engine must not delete the object.
    QJSEngine::setObjectOwnership(the, QJSEngine::CppOwnership);
    return the;
}

// The values fill ButtonMetrics by position, so their order has to match its fields. An unknown
// size gets the middle row, between Sm and Lg.
ButtonMetrics UiKitStyle::metrics(int size) const {
    switch (size) {
    case ButtonSize::Sm:
        return {32, 16, 6, TextSize::S12, TextSize::S12};
    case ButtonSize::Lg:
        return {60, 24, 10, TextSize::S18, TextSize::S20};
    default:
        return {48, 24, 8, TextSize::S14, TextSize::S16};
    }
}

// Pairs with buttonText(): the primary and secondary kinds of success and of error swap fill and
// text colour, as with #ED2E2E on #FCE8E8 and the reverse. Change both methods together. An
// unknown kind looks like the primary button.
QColor UiKitStyle::buttonFill(int color) const {
    switch (color) {
    case ButtonColor::Secondary:
        return Theme::secondary().color;
    case ButtonColor::Neutral:
        return hex("#0C0C0C");
    case ButtonColor::SuccessPrimary:
        return Theme::success().color;
    case ButtonColor::SuccessSecondary:
        return hex("#BFFEEA");
    case ButtonColor::ErrorPrimary:
        return hex("#ED2E2E");
    case ButtonColor::ErrorSecondary:
        return hex("#FCE8E8");
    default:
        return Theme::primary().color;
    }
}

QColor UiKitStyle::buttonText(int color) const {
    switch (color) {
    case ButtonColor::Neutral:
        return hex("#F9F9F9");
    case ButtonColor::SuccessPrimary:
        return hex("#BFFEEA");
    case ButtonColor::SuccessSecondary:
        return Theme::success().color;
    case ButtonColor::ErrorPrimary:
        return hex("#FCE8E8");
    case ButtonColor::ErrorSecondary:
        return hex("#ED2E2E");
    default:
        return hex("#FDFDFD");
    }
}

// Not the same table as buttonFill(): Secondary uses the lighter #94F1FF, and SuccessPrimary is a
// fixed value that does not follow the Theme.
QColor UiKitStyle::outlinedColor(int color) const {
    switch (color) {
    case ButtonColor::Secondary:
        return hex("#94F1FF");
    case ButtonColor::Neutral:
        return hex("#0C0C0C");
    case ButtonColor::SuccessPrimary:
        return hex("#00BA88");
    case ButtonColor::SuccessSecondary:
        return hex("#BFFEEA");
    case ButtonColor::ErrorPrimary:
        return hex("#ED2E2E");
    case ButtonColor::ErrorSecondary:
        return hex("#FCE8E8");
    default:
        return Theme::primary().color;
    }
}

// A text button is drawn in the colour a filled button of the same kind is filled with.
QColor UiKitStyle::textButtonColor(int color) const {
    return buttonFill(color);
}

// The kind is matched as exact, case-sensitive text; any other string, an empty one included, gets
// 0.55.
double UiKitStyle::disabledOpacity(const QString& kind) const {
    if (kind == QLatin1String("outlined"))
        return 0.5;
    if (kind == QLatin1String("text"))
        return 0.45;
    return 0.55;
}

// Belongs with shadowBlur(), which switches on the same values: Small is offset 6 with blur 10. An
// unknown value gives 0 in both, which leaves no visible shadow.
int UiKitStyle::shadowOffset(int shadow) const {
    switch (shadow) {
    case CardShadow::Small:
        return 6;
    case CardShadow::Medium:
        return 20;
    case CardShadow::Large:
        return 25;
    default:
        return 0;
    }
}

int UiKitStyle::shadowBlur(int shadow) const {
    switch (shadow) {
    case CardShadow::Small:
        return 10;
    case CardShadow::Medium:
        return 30;
    case CardShadow::Large:
        return 60;
    default:
        return 0;
    }
}

// An unknown border is transparent here and 0 wide in borderWidth(), so it neither shows nor takes
// up room.
QColor UiKitStyle::borderColor(int border) const {
    switch (border) {
    case CardBorder::Primary:
        return Theme::primary().color;
    case CardBorder::Light:
        return Theme::outlineLight();
    case CardBorder::Medium:
        return Theme::outlineMedium();
    case CardBorder::Bold:
        return Theme::outlineBold();
    default:
        return QColor(Qt::transparent);
    }
}

double UiKitStyle::borderWidth(int border) const {
    switch (border) {
    case CardBorder::Primary:
    case CardBorder::Light:
        return 1;
    case CardBorder::Medium:
        return 1.5;
    case CardBorder::Bold:
        return 2;
    default:
        return 0;
    }
}

// Light fill behind the darker badgeCount() colour of the same kind; kinds other than Warning and
// Error use the success look in both.
QColor UiKitStyle::badgeFill(int badgeColor) const {
    switch (badgeColor) {
    case BadgeColor::Warning:
        return hex("#94F1FF");
    case BadgeColor::Error:
        return hex("#FCE8E8");
    default:
        return hex("#BFFEEA");
    }
}

QColor UiKitStyle::badgeCount(int badgeColor) const {
    switch (badgeColor) {
    case BadgeColor::Warning:
        return hex("#003037");
    case BadgeColor::Error:
        return Theme::error().color;
    default:
        return Theme::success().color;
    }
}

// snackTrack() picks the light shade of the same Theme group, so a new type needs a case in both
// or it appears as a warning.
QColor UiKitStyle::snackColor(int type) const {
    switch (type) {
    case SnackType::Error:
        return Theme::error().color;
    case SnackType::Success:
        return Theme::success().color;
    default:
        return Theme::warning().color;
    }
}

QColor UiKitStyle::snackTrack(int type) const {
    switch (type) {
    case SnackType::Error:
        return Theme::error().light;
    case SnackType::Success:
        return Theme::success().light;
    default:
        return Theme::warning().light;
    }
}

} // namespace nivaro
