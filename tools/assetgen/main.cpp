// Renders the project's own vector sources into the PNG and animation frames the client ships.
// Usage: nivaro-assetgen <repo root> <frames dir>
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cmath>
#include <cstdio>

namespace {
bool renderSvg(const QString& svg, const QString& png, QSize size) {
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p);
    p.end();
    return image.save(png);
}

bool renderWordMark(const QString& root, const QString& png, QSize size) {
    const int id = QFontDatabase::addApplicationFont(root + QStringLiteral("/assets/fonts/Vazirmatn-Bold.ttf"));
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
    const QRect left(0, 0, size.width() * 56 / 100, size.height());
    p.drawText(left, Qt::AlignCenter, QString::fromUtf8("نیوارو"));
    p.setPen(QColor("#FDC655"));
    p.drawRect(QRectF(size.width() * 0.585, size.height() * 0.25, size.width() * 0.006, size.height() * 0.5));
    QFont latin = font;
    latin.setPixelSize(size.height() * 42 / 100);
    p.setFont(latin);
    p.setPen(QColor("#FDFDFD"));
    p.drawText(QRect(size.width() * 62 / 100, 0, size.width() * 38 / 100, size.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Nivaro"));
    p.end();
    return image.save(png);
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
            const double angle = (dot * 45.0 + i * 30.0) * M_PI / 180.0;
            const double r = side * 0.36;
            const double size = side * (0.05 + 0.012 * dot);
            QColor c(0x00, 0x30, 0x37, 60 + dot * 24);
            p.setBrush(c);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(side / 2.0 + r * std::cos(angle), side / 2.0 + r * std::sin(angle)), size, size);
        }
        p.end();
        if (!image.save(QStringLiteral("%1/frame_%2.png").arg(dir).arg(i, 2, 10, QLatin1Char('0'))))
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: nivaro-assetgen <repo root> <frames dir>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString splash = root + QStringLiteral("/assets/images/splash");
    QDir().mkpath(splash);
    bool ok = renderSvg(root + QStringLiteral("/assets/source/splash_back.svg"), splash + QStringLiteral("/splash_back.png"),
                        QSize(800, 600));
    ok = ok && renderSvg(root + QStringLiteral("/assets/source/splash_image.svg"),
                         splash + QStringLiteral("/splash_image.png"), QSize(272, 384));
    ok = ok && renderWordMark(root, splash + QStringLiteral("/splash_type_logo.png"), QSize(468, 112));
    ok = ok && renderSvg(root + QStringLiteral("/assets/icons/app/nivaro.svg"),
                         root + QStringLiteral("/assets/icons/app/nivaro.png"), QSize(256, 256));
    ok = ok && renderLoadingFrames(QString::fromLocal8Bit(argv[2]), 110);
    if (!ok) {
        std::fprintf(stderr, "nivaro-assetgen: rendering failed\n");
        return 1;
    }
    return 0;
}
