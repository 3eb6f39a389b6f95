// Tells whether two screenshots show the same screen: exits 0 when at most a small share of their
// pixels differ (a caret or an animation may be caught at another moment), 1 otherwise.
#include <QCoreApplication>
#include <QImage>
#include <QTextStream>
#include <cstdlib>

// Compares two images pixel by pixel after bringing both to one 32-bit layout, and turns the share
// that differs into the exit code. Wrong arguments exit 2; an unreadable file or unequal sizes
// exit 1 before any pixel is read.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 4) {
        err << "usage: image_match A.png B.png MAX_DIFFERENT_PERCENT\n";
        return 2;
    }
    // A null image stays null through the conversion, so the check below still catches a failed
    // load.
    const QImage a = QImage(args[1]).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(args[2]).convertToFormat(QImage::Format_RGB32);
    if (a.isNull() || b.isNull()) {
        err << "cannot read " << (a.isNull() ? args[1] : args[2]) << "\n";
        return 1;
    }
    if (a.size() != b.size()) {
        err << "sizes differ: " << a.width() << "x" << a.height() << " and " << b.width() << "x" << b.height()
            << "\n";
        return 1;
    }
    qint64 different = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::abs(qRed(ra[x]) - qRed(rb[x])) + std::abs(qGreen(ra[x]) - qGreen(rb[x])) +
                          std::abs(qBlue(ra[x]) - qBlue(rb[x]));
            // The three channel differences are summed: 8 + 8 + 8 = 24 still passes as equal, 9 +
            // 8 + 8 = 25 counts.
            if (d > 24)
                ++different;
        }
    }
    // 300 different pixels in a 200x100 picture give 1.5.
    const double percent = 100.0 * double(different) / double(qint64(a.width()) * a.height());
    const double limit = args[3].toDouble();
    err << "different pixels: " << percent << "% (at most " << limit << "%)\n";
    return percent <= limit ? 0 : 1;
}
