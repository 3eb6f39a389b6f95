// Renders the project's own vector sources into the PNG and animation frames the client ships.
// Usage: nivaro-assetgen <repo root> <frames dir>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {
// Loads the SVG and draws it across the whole bitmap, so a target whose proportions differ from
// the drawing's stretches it. An unreadable or invalid SVG returns false before anything is
// written. The target folder must already exist, because a failed save only shows up as false.
bool renderSvg(const QString& svg, const QString& png, QSize size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds whatever was in memory, so the clear comes first; without it the
    // uncovered parts would show noise instead of transparency.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    // Painting has to be finished before the image is read back for saving.
    p.end();
    return image.save(png);
}

bool renderWordMark(const QString& root, const QString& png, QSize size) {
    // The font comes from the repository, not the system, so the result doesn't depend on
    // installed fonts. A negative id means the file could not be loaded.
    const int id =
        QFontDatabase::addApplicationFont(root + QStringLiteral("/assets/fonts/Vazirmatn-Bold.ttf"));
    if (id < 0)
        return false;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QFontDatabase::applicationFontFamilies(id).constFirst());
    font.setPixelSize(size.height() * 60 / 100);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(QColor("#FDFDFD"));
    // All measures are shares of the size. At 468 x 112 the Persian name is centred in the left
    // 262 pixels at 67 pixels high, the divider stands at about 274, and the Latin name starts at
    // 290.
    const QRect left(0, 0, size.width() * 56 / 100, size.height());
    p.drawText(left, Qt::AlignCenter, QString::fromUtf8("نیوارو"));
    p.setPen(QColor("#FDC655"));
    p.drawRect(QRectF(size.width() * 0.585, size.height() * 0.25, size.width() * 0.006, size.height() * 0.5));
    QFont latin = font;
    latin.setPixelSize(size.height() * 42 / 100);
    p.setFont(latin);
    p.setPen(QColor("#FDFDFD"));
    p.drawText(QRect(size.width() * 62 / 100, 0, size.width() * 38 / 100, size.height()),
               Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Nivaro"));
    p.end();
    return image.save(png);
}

// A dashboard tile: a diagonal two-colour gradient, two soft circles and the label in bold white.
bool renderTile(const QString& family, const QString& path, QSize size, QColor from, QColor to,
                const QString& label) {
    // This format has no alpha, and the gradient below covers every pixel, so no clearing is
    // needed.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient g(QPointF(0, 0), QPointF(size.width(), size.height()));
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 36));
    const int h = size.height();
    // Both centres lie near a corner, so the image edge cuts the circles. On a 280 pixel square
    // the first is centred at (42, 294) with radius 126, below the bottom edge.
    p.drawEllipse(QPointF(size.width() * 0.15, h * 1.05), h * 0.45, h * 0.45);
    p.drawEllipse(QPointF(size.width() * 0.95, h * 0.05), h * 0.28, h * 0.28);
    QFont font(family);
    font.setWeight(QFont::Bold);
    // The shorter side decides the text size, so the wide 896 x 280 tile gets the same 42 pixels
    // as the square ones.
    font.setPixelSize(std::min(h, size.width()) * 15 / 100);
    p.setFont(font);
    p.setPen(QColor("#FDFDFD"));
    p.drawText(image.rect().adjusted(size.width() / 10, 0, -size.width() / 10, 0),
               Qt::AlignCenter | Qt::TextWordWrap, label);
    p.end();
    // The tiles go into subfolders that nothing else here creates.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The suffix of the path picks the format: 82 is the JPEG quality, while for the PNG tile it
    // only influences compression.
    return image.save(path, nullptr, 82);
}

bool renderTiles(const QString& root) {
    // The font is registered once and every tile then refers to it by family name.
    const int id =
        QFontDatabase::addApplicationFont(root + QStringLiteral("/assets/fonts/Vazirmatn-Bold.ttf"));
    if (id < 0)
        return false;
    const QString family = QFontDatabase::applicationFontFamilies(id).constFirst();
    struct Tile {
        const char* file;
        const char* label;
        const char* from;
        const char* to;
        QSize size;
    };
    const QSize square(280, 280);
    const Tile tiles[] = {
        {"content/december_question.jpg", "سوالات امتحانی دی", "#0E4F5C", "#1FA4B6", square},
        {"content/courses.jpg", "دوره‌ها", "#1E3A8A", "#3B82F6", square},
        {"content/videos.jpg", "ویدیوها", "#831843", "#EC4899", square},
        {"content/booklets.jpg", "جزوات", "#7C2D12", "#F97316", square},
        {"content/question.jpg", "نمونه‌سوالات", "#14532D", "#22C55E", square},
        {"content/exams.jpg", "آزمون‌ها", "#581C87", "#A855F7", square},
        {"grade/four.jpg", "پایه چهارم", "#134E4A", "#14B8A6", square},
        {"grade/five.jpg", "پایه پنجم", "#1E3A8A", "#60A5FA", square},
        {"grade/six.jpg", "پایه ششم", "#7C2D12", "#FB923C", square},
        {"grade/seven.jpg", "پایه هفتم", "#14532D", "#4ADE80", square},
        {"grade/eight.jpg", "پایه هشتم", "#581C87", "#C084FC", square},
        {"grade/nine.jpg", "پایه نهم", "#831843", "#F472B6", square},
        {"grade/special.png", "ویژه", "#003037", "#1FA4B6", QSize(896, 280)},
    };
    // The first tile that fails ends the run; tiles saved before it stay on disk.
    for (const Tile& t : tiles)
        if (!renderTile(family, root + QStringLiteral("/assets/images/") + QLatin1String(t.file), t.size,
                        QColor(t.from), QColor(t.to), QString::fromUtf8(t.label)))
            return false;
    return true;
}

// Twelve frames of a ring of growing dots, in the splash's dark teal.
bool renderLoadingFrames(const QString& dir, int side) {
    QDir().mkpath(dir);
    for (int i = 0; i < 12; ++i) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        for (int dot = 0; dot < 8; ++dot) {
            // Eight dots 45 degrees apart close the circle, and each frame turns it by 30 degrees,
            // so twelve frames make one full turn and frame 11 leads back into frame 0.
            const double angle = (dot * 45.0 + i * 30.0) * M_PI / 180.0;
            const double r = side * 0.36;
            // The radius grows from 5 % of the side for dot 0 to 13.4 % for dot 7. With the ring
            // at 36 %, the largest dot reaches 49.4 % from the centre and just stays inside the
            // frame. Opacity rises along with it, from 60 to 228.
            const double size = side * (0.05 + 0.012 * dot);
            QColor c(0x00, 0x30, 0x37, 60 + dot * 24);
            p.setBrush(c);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(side / 2.0 + r * std::cos(angle), side / 2.0 + r * std::sin(angle)), size,
                          size);
        }
        p.end();
        // The number is padded to two digits, frame_00 to frame_11, so that sorting by name keeps
        // the playing order.
        if (!image.save(QStringLiteral("%1/frame_%2.png").arg(dir).arg(i, 2, 10, QLatin1Char('0'))))
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    // Fonts and text drawing need this object first. It also takes Qt's own options out of argc,
    // so the argument check has to come after it.
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: nivaro-assetgen <repo root> <frames dir>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString splash = root + QStringLiteral("/assets/images/splash");
    QDir().mkpath(splash);
    // Every later step is joined with "ok &&", so after the first failure nothing more is rendered
    // and the exit code is 1; wrong usage gives 2.
    bool ok = renderSvg(root + QStringLiteral("/assets/source/splash_back.svg"),
                        splash + QStringLiteral("/splash_back.png"), QSize(800, 600));
    ok = ok && renderSvg(root + QStringLiteral("/assets/source/splash_image.svg"),
                         splash + QStringLiteral("/splash_image.png"), QSize(272, 384));
    ok = ok && renderWordMark(root, splash + QStringLiteral("/splash_type_logo.png"), QSize(468, 112));
    ok = ok && renderSvg(root + QStringLiteral("/assets/icons/app/nivaro.svg"),
                         root + QStringLiteral("/assets/icons/app/nivaro.png"), QSize(256, 256));
    ok = ok && renderTiles(root);
    ok = ok && renderLoadingFrames(QString::fromLocal8Bit(argv[2]), 110);
    if (!ok) {
        std::fprintf(stderr, "nivaro-assetgen: rendering failed\n");
        return 1;
    }
    return 0;
}
