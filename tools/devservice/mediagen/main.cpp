// Draws the demo service's pictures and PDF files (Persian text needs Qt's shaping, which the
// command-line image tools here lack). Run by tools/devservice/make_media.sh; output is committed.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QTextStream>

namespace {

// Draws a fixed set of JPEG cards, avatars, a PNG figure, PDF documents and numbered PNG video
// frames into two folders named on the command line. main loads one font file and keeps its family
// in the shared g_family, which font() reads for the text drawn here, so loading must come before
// any drawing. The raster pictures, apart from the geometry figure, start from background(), which
// paints a gradient from kPalette and leaves its own pen and brush on the painter. Each drawing
// function opens its own image or PDF writer, paints it and writes it to the given path, so the
// calls in main do not depend on one another.
QString g_family;

// Sizes are in pixels rather than points, so text keeps the same proportion to its picture
// whatever the screen's resolution. In pdf(), a pixel is one unit of the writer's resolution.
QFont font(int pixelSize, bool bold = false) {
    QFont f(g_family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// Each pair is the gradient's start and end, dark first. Callers pick a pair by position, so
// reordering recolours the pictures.
const QList<QPair<QColor, QColor>> kPalette = {
    {QColor(0x1E, 0x3A, 0x8A), QColor(0x3B, 0x82, 0xF6)},
    {QColor(0x7C, 0x2D, 0x12), QColor(0xF9, 0x73, 0x16)},
    {QColor(0x14, 0x53, 0x2D), QColor(0x22, 0xC5, 0x5E)},
    {QColor(0x58, 0x1C, 0x87), QColor(0xA8, 0x55, 0xF7)},
    {QColor(0x83, 0x18, 0x43), QColor(0xEC, 0x48, 0x99)},
    {QColor(0x13, 0x4E, 0x4A), QColor(0x14, 0xB8, 0xA6)},
};

// Fills r and adds two faint circles, one rising from the bottom edge and one in the top right
// corner. The circles use only the width and height of r, so r must start at 0,0, as img.rect()
// does. For 400x225 they are centred at 66,225 with radius 112 and at 400,0 with radius 75. On
// return there is no pen and the brush is nearly transparent white, so a caller must set a pen
// before drawing text.
void background(QPainter& p, const QRect& r, int colour) {
    // The remainder lets a colour number run past the table, so 6 would give the first pair again.
    // It must not be negative, as the index would be too.
    const auto& c = kPalette[colour % kPalette.size()];
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, c.first);
    g.setColorAt(1, c.second);
    p.fillRect(r, g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawEllipse(QPoint(r.width() / 6, r.height()), r.height() / 2, r.height() / 2);
    p.drawEllipse(QPoint(r.width(), 0), r.height() / 3, r.height() / 3);
}

// Text is scaled from the height alone: at 225 the title is 37 pixels and the subtitle 22. The
// title wraps inside the upper two thirds, less 20 pixels at each side, and stays there even when
// the subtitle is empty.
void card(const QString& path, QSize size, int colour, const QString& title, const QString& subtitle) {
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // A new QImage holds undefined pixels, so the background has to cover the whole picture before
    // anything else is drawn.
    background(p, img.rect(), colour);
    p.setPen(Qt::white);
    p.setFont(font(size.height() / 6, true));
    const QRect top(20, 0, size.width() - 40, size.height() * 2 / 3);
    p.drawText(top, Qt::AlignCenter | Qt::TextWordWrap, title);
    if (!subtitle.isEmpty()) {
        // This box starts 10 pixels above the end of the title's box. At height 225 the title has
        // 0 to 150 and the subtitle starts at 140 and is 75 high.
        p.setFont(font(size.height() / 10));
        p.drawText(QRect(20, size.height() * 2 / 3 - 10, size.width() - 40, size.height() / 3),
                   Qt::AlignCenter, subtitle);
    }
    // Painting is finished before the image is read for saving.
    p.end();
    img.save(path, "JPG", 70);
}

void avatar(const QString& path, int colour, const QString& letter) {
    QImage img(128, 128, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    background(p, img.rect(), colour);
    p.setPen(Qt::white);
    p.setFont(font(64, true));
    p.drawText(img.rect(), Qt::AlignCenter, letter);
    p.end();
    img.save(path, "JPG", 75);
}

// Writes the same title and lines on every page, with only the page number changing. Lines are
// neither wrapped nor carried to the next page, so the list has to fit one page and each entry one
// row.
void pdf(const QString& path, const QString& title, const QStringList& lines, int pages) {
    QPdfWriter w(path);
    // At 72 units to the inch, one unit is one point, so the numbers below are points and 36 is
    // half an inch. Resolution and page size must be set before the painter starts and before
    // width and height are read.
    w.setResolution(72);
    w.setPageSize(QPageSize(QPageSize::A5));
    w.setTitle(title);
    w.setCreator(QStringLiteral("nivaro-devservice"));
    QPainter p(&w);
    const QRect page(36, 36, w.width() - 72, w.height() - 72);
    for (int n = 1; n <= pages; ++n) {
        // The writer already has its first page open when painting begins, so only later pages are
        // asked for.
        if (n > 1)
            w.newPage();
        p.setPen(QColor(0x1E, 0x3A, 0x8A));
        p.setFont(font(20, true));
        p.drawText(QRect(page.left(), page.top(), page.width(), 40), Qt::AlignRight | Qt::AlignVCenter,
                   title);
        p.setPen(Qt::black);
        p.setFont(font(12));
        // Rows are 24 high and 28 apart: four lines start at 96, 124, 152 and 180.
        int y = page.top() + 60;
        for (const QString& l : lines) {
            p.drawText(QRect(page.left(), y, page.width(), 24), Qt::AlignRight | Qt::AlignVCenter, l);
            y += 28;
        }
        p.setFont(font(10));
        p.drawText(QRect(page.left(), page.bottom() - 20, page.width(), 20), Qt::AlignCenter,
                   QStringLiteral("صفحه %1 از %2").arg(n).arg(pages));
    }
}

// A question drawn as a picture, as exam questions with figures come: its text above a right
// triangle whose legs are marked.
void figure(const QString& path) {
    QImage img(560, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(0x21, 0x21, 0x21));
    p.setFont(font(20));
    // Long Persian texts: the formatter does not settle on one layout for them.
    // clang-format off
    p.drawText(QRect(20, 12, 520, 70), Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("در مثلث قائم‌الزاویه شکل زیر، طول وتر چند سانتی‌متر است؟"));
    // b is the corner with the right angle, a the left end of the base and c the top. The labels
    // below give the legs as 4 and 3, so the answer is 5; the drawn legs, 220 and 145 pixels, are
    // not to that scale.
    const QPointF a(150, 240), b(370, 240), c(370, 95);
    p.setPen(QPen(QColor(0x1E, 0x3A, 0x8A), 3));
    p.setBrush(QColor(0x3B, 0x82, 0xF6, 40));
    p.drawPolygon(QPolygonF{a, b, c});
    // Without this the corner square would be filled with the triangle's translucent blue a second
    // time.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x1E, 0x3A, 0x8A), 2));
    p.drawRect(QRectF(b.x() - 18, b.y() - 18, 18, 18)); // the right angle
    p.setPen(QColor(0x21, 0x21, 0x21));
    p.setFont(font(18, true));
    p.drawText(QRectF(a.x(), b.y() + 6, b.x() - a.x(), 40), Qt::AlignCenter, QStringLiteral("۴ سانتی‌متر"));
    p.drawText(QRectF(b.x() + 12, c.y(), 150, b.y() - c.y()), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("۳ سانتی‌متر"));
    // clang-format on
    // The hypotenuse asked for, marked beside its middle.
    p.setPen(QColor(0xC6, 0x28, 0x28));
    p.setFont(font(30, true));
    // The middle of a and c is 260,167.5, and the box has its lower right corner there, which puts
    // the mark above and left of the line, outside the triangle.
    p.drawText(QRectF((a.x() + c.x()) / 2 - 50, (a.y() + c.y()) / 2 - 50, 50, 50), Qt::AlignCenter,
               QStringLiteral("؟"));
    p.end();
    img.save(path, "PNG");
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The count includes the program's name, so three arguments are needed. Wrong usage ends with
    // 2, a font that cannot be loaded with 1.
    if (args.size() != 4) {
        QTextStream(stderr) << "usage: nivaro-devservice-mediagen FONT.ttf OUT_DIR FRAMES_DIR\n";
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(args[1]);
    if (id < 0) {
        QTextStream(stderr) << "cannot load font " << args[1] << "\n";
        return 1;
    }
    g_family = QFontDatabase::applicationFontFamilies(id).value(0);
    const QDir out(args[2]);
    QDir().mkpath(out.path());
    QDir().mkpath(args[3]);
    const QSize cardSize(400, 225);

    const QStringList courseTitles = {QStringLiteral("آموزش کامل"), QStringLiteral("جمع‌بندی"),
                                      QStringLiteral("تست‌زنی"), QStringLiteral("کلاس ویژه")};
    // The loop number serves as file number, palette entry and title index at once.
    for (int i = 0; i < courseTitles.size(); ++i)
        card(out.filePath(QStringLiteral("course_%1.jpg").arg(i)), cardSize, i, courseTitles[i],
             QStringLiteral("دوره آموزشی نیوارو"));
    for (int i = 0; i < 2; ++i)
        card(out.filePath(QStringLiteral("exam_%1.jpg").arg(i)), cardSize, i + 3,
             i == 0 ? QStringLiteral("آزمون جامع") : QStringLiteral("آزمون ماهانه"),
             QStringLiteral("آزمون آنلاین"));
    for (int i = 0; i < 2; ++i)
        card(out.filePath(QStringLiteral("booklet_%1.jpg").arg(i)), cardSize, i + 1, QStringLiteral("جزوه"),
             i == 0 ? QStringLiteral("خلاصه نکات") : QStringLiteral("درسنامه"));
    for (int i = 0; i < 2; ++i)
        card(out.filePath(QStringLiteral("question_%1.jpg").arg(i)), cardSize, i + 4,
             QStringLiteral("نمونه سوال"), i == 0 ? QStringLiteral("نوبت اول") : QStringLiteral("نوبت دوم"));
    for (int i = 0; i < 3; ++i)
        // Posters are upright, as the video cards show them.
        card(out.filePath(QStringLiteral("video_%1.jpg").arg(i)), QSize(320, 380), i + 2,
             QStringLiteral("ویدیو آموزشی"), QStringLiteral("قسمت %1").arg(i + 1));
    card(out.filePath(QStringLiteral("banner_0.jpg")), QSize(800, 240), 1,
         QStringLiteral("تخفیف ویژه دوره‌های جمع‌بندی"),
         QStringLiteral("تا پایان هفته"));
    card(out.filePath(QStringLiteral("banner_1.jpg")), QSize(800, 240), 3,
         QStringLiteral("آزمون‌های آزمایشی"), QStringLiteral("ثبت‌نام کنید"));
    const QStringList slides = {QStringLiteral("به نیوارو خوش آمدید"),
                                QStringLiteral("دوره‌های جمع‌بندی نوروزی"),
                                QStringLiteral("آزمون جامع رایگان")};
    for (int i = 0; i < slides.size(); ++i)
        card(out.filePath(QStringLiteral("slide_%1.jpg").arg(i)), QSize(900, 360), i, slides[i], QString());
    // Close to the notice dialog's picture box, which covers (crops) it.
    card(out.filePath(QStringLiteral("notice.jpg")), QSize(600, 540), 0,
         QStringLiteral("ثبت‌نام آزمون‌های جامع آغاز شد"), QString());
    card(out.filePath(QStringLiteral("class.jpg")), QSize(256, 256), 5, QStringLiteral("کلاس آنلاین"),
         QString());
    card(out.filePath(QStringLiteral("entrance_card.jpg")), QSize(600, 400), 0,
         QStringLiteral("کارت ورود به جلسه"), QStringLiteral("آزمون آنلاین نیوارو"));
    const QStringList letters = {QStringLiteral("ف"), QStringLiteral("م"), QStringLiteral("ن"),
                                 QStringLiteral("پ"), QStringLiteral("ی"), QStringLiteral("آ")};
    for (int i = 0; i < letters.size(); ++i)
        avatar(out.filePath(QStringLiteral("avatar_%1.jpg").arg(i)), i, letters[i]);
    figure(out.filePath(QStringLiteral("question_figure.png")));

    const QStringList body = {
        QStringLiteral("این فایل نمونه سرویس آزمایشی نیوارو است."),
        QStringLiteral("۱. مفهوم را با دقت بخوانید."),
        QStringLiteral("۲. مثال‌های حل‌شده را مرور کنید."),
        QStringLiteral("۳. تمرین‌های پایان فصل را حل کنید.")};
    pdf(out.filePath(QStringLiteral("booklet.pdf")), QStringLiteral("جزوه آموزشی"), body, 3);
    pdf(out.filePath(QStringLiteral("question.pdf")), QStringLiteral("دفترچه سوالات"), body, 2);
    pdf(out.filePath(QStringLiteral("answers.pdf")), QStringLiteral("پاسخنامه تشریحی"), body, 2);
    pdf(out.filePath(QStringLiteral("report.pdf")), QStringLiteral("کارنامه آزمون"), body, 1);
    pdf(out.filePath(QStringLiteral("homework.pdf")), QStringLiteral("تکلیف جلسه"), body, 1);

    // Frames of the short demo video: a sweeping bar over a titled background.
    for (int f = 0; f < 50; ++f) {
        QImage img(320, 180, QImage::Format_RGB32);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // The colour moves on every ten frames, so the 50 frames use entries 0 to 4.
        background(p, img.rect(), f / 10);
        p.setPen(Qt::white);
        p.setFont(font(28, true));
        p.drawText(img.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("ویدیو نمونه نیوارو"));
        p.setBrush(Qt::white);
        // Multiplying before dividing keeps the integer steps: the bar is 6 pixels wide at frame 0
        // and the full 320 at frame 49, whereas (f + 1) / 50 alone would be 0 until the last.
        p.drawRect(QRect(0, 150, 320 * (f + 1) / 50, 8));
        p.end();
        // Padding to three digits, frame_000 to frame_049, makes the names sort in playing order.
        img.save(QDir(args[3]).filePath(QStringLiteral("frame_%1.png").arg(f, 3, 10, QLatin1Char('0'))));
    }
    return 0;
}
