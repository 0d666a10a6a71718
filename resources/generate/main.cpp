// Draws the shipped pictures: tyou0.png .. tyou8.png, icon.png, and the logo as a PNG that
// generate.sh turns into mervane.pct.
//
// A diagram shows four sides of a printed sheet run, each a grid of 2 x 2 pages, with the page
// numbers the layout puts there for a list of 16 pages (4 for Repeat). The sides stand in
// reading order: side 1 and 2 in the top row, 3 and 4 below. In the two-sided layouts each row
// is one sheet, its back side shaded.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cstdio>

namespace {

constexpr int kSides = 4;
constexpr int kColumns = 2;
constexpr int kRows = 2;
constexpr int kPerSide = kColumns * kRows;

// The page a layout puts at row r, column c of side s (from 0), for kSides sides.
int pageAt(int layout, int s, int r, int c)
{
    const int t = s / 2;
    const bool back = s % 2 == 1;
    const int mirrored = kColumns - 1 - c;
    switch (layout) {
    case 0: // Repeat
        return s + 1;
    case 1: // horizontal expansion, one-sided
        return s * kPerSide + r * kColumns + c + 1;
    case 2: // horizontal expansion, two-sided
        return 2 * kPerSide * t +
               (back ? 2 * (r * kColumns + mirrored) + 2 : 2 * (r * kColumns + c) + 1);
    case 3: // vertical expansion, one-sided
        return s * kPerSide + c * kRows + r + 1;
    case 4: // vertical expansion, two-sided
        return 2 * kPerSide * t + (back ? 2 * (mirrored * kRows + r) + 2 : 2 * (c * kRows + r) + 1);
    case 5: // horizontal cut and stack, one-sided
        return (r * kColumns + c) * kSides + s + 1;
    case 6: // horizontal cut and stack, two-sided
        return back ? (r * kColumns + mirrored) * kSides + 2 * t + 2
                    : (r * kColumns + c) * kSides + 2 * t + 1;
    case 7: // vertical cut and stack, one-sided
        return (c * kRows + r) * kSides + s + 1;
    case 8: // vertical cut and stack, two-sided
        return back ? (mirrored * kRows + r) * kSides + 2 * t + 2
                    : (c * kRows + r) * kSides + 2 * t + 1;
    default:
        return 0;
    }
}

bool twoSided(int layout)
{
    return layout == 2 || layout == 4 || layout == 6 || layout == 8;
}

// Digits of three by five pixels, one row per text, '#' set.
constexpr std::array<std::array<const char *, 5>, 10> kDigits = {{
    {"###", "#.#", "#.#", "#.#", "###"},
    {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"},
    {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"},
    {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
}};

void drawNumber(QImage &image, int number, int centreX, int top, QRgb colour)
{
    const QByteArray text = QByteArray::number(number);
    const int width = int(text.size()) * 4 - 1;
    int x = centreX - width / 2;
    for (const char ch : text) {
        const auto &glyph = kDigits[std::size_t(ch - '0')];
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx)
                if (glyph[std::size_t(gy)][gx] == '#')
                    image.setPixel(x + gx, top + gy, colour);
        x += 4;
    }
}

QImage diagram(int layout)
{
    constexpr int cellWidth = 12;
    constexpr int cellHeight = 6;
    constexpr int sideWidth = kColumns * (cellWidth + 1) + 1;
    constexpr int sideHeight = kRows * (cellHeight + 1) + 1;
    constexpr int gap = 3;
    constexpr int left = (65 - 2 * sideWidth - gap) / 2;
    const QRgb line = qRgb(0x40, 0x40, 0x40);
    const QRgb ink = qRgb(0, 0, 0);
    const QRgb front = qRgb(255, 255, 255);
    const QRgb back = qRgb(0xC8, 0xD4, 0xE8);

    QImage image(65, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int s = 0; s < kSides; ++s) {
        const int x0 = left + (s % 2) * (sideWidth + gap);
        const int y0 = (s / 2) * (sideHeight + 2);
        const QRgb paper = twoSided(layout) && s % 2 == 1 ? back : front;
        for (int y = 0; y < sideHeight; ++y)
            for (int x = 0; x < sideWidth; ++x) {
                const bool onLine = x % (cellWidth + 1) == 0 || y % (cellHeight + 1) == 0;
                image.setPixel(x0 + x, y0 + y, onLine ? line : paper);
            }
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                const int cx = x0 + 1 + c * (cellWidth + 1) + cellWidth / 2;
                const int cy = y0 + 1 + r * (cellHeight + 1) + 1;
                drawNumber(image, pageAt(layout, s, r, c), cx, cy, ink);
            }
    }
    return image;
}

QImage icon()
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient blue(0, 0, 0, 48);
    blue.setColorAt(0, QColor(0x3C, 0x7D, 0xD9));
    blue.setColorAt(1, QColor(0x1B, 0x3F, 0x8F));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 9, 9);

    // A sheet with a folded corner and four pages on it.
    QPainterPath sheet;
    sheet.moveTo(10, 8);
    sheet.lineTo(30, 8);
    sheet.lineTo(38, 16);
    sheet.lineTo(38, 40);
    sheet.lineTo(10, 40);
    sheet.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(0xB8, 0xCC, 0xEE));
    p.drawPolygon(QPolygonF({QPointF(30, 8), QPointF(30, 16), QPointF(38, 16)}));
    p.setBrush(QColor(0x1B, 0x3F, 0x8F));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            p.drawRect(QRectF(14 + c * 10, 19 + r * 10, 8, 8));

    // The up arrow of a newer version.
    p.setBrush(QColor(0x2E, 0xB8, 0x4B));
    p.setPen(QPen(Qt::white, 1.5));
    p.drawPolygon(QPolygonF({QPointF(37, 25), QPointF(46, 35), QPointF(41, 35), QPointF(41, 45),
                             QPointF(33, 45), QPointF(33, 35), QPointF(28, 35)}));
    return image;
}

QImage logo()
{
    QImage image(170, 65, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(25);
    font.setBold(true);
    p.setFont(font);
    const QString pdf = QStringLiteral("PDF");
    const QString name = QStringLiteral("Quorvel");
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(pdf) + metrics.horizontalAdvance(name);
    const int x = (170 - width) / 2;
    const int baseline = 36;
    p.setPen(QColor(0xC0, 0x20, 0x20));
    p.drawText(x, baseline, pdf);
    p.setPen(QColor(0x1B, 0x3F, 0x8F));
    p.drawText(x + metrics.horizontalAdvance(pdf), baseline, name);

    // A row of small pages under the name, as they stand on a printed sheet.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        p.setBrush(i % 2 == 0 ? QColor(0x1B, 0x3F, 0x8F) : QColor(0x3C, 0x7D, 0xD9));
        p.drawRect(QRectF(x + i * (width / 8.0), 44, width / 8.0 - 2, 8));
    }
    return image;
}

bool save(const QImage &image, const QString &path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <resources folder> <logo png>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    for (int layout = 0; layout < 9; ++layout)
        ok = save(diagram(layout), out.filePath(QStringLiteral("tyou%1.png").arg(layout))) && ok;
    ok = save(icon(), out.filePath(QStringLiteral("icon.png"))) && ok;
    ok = save(logo(), QString::fromLocal8Bit(argv[2])) && ok;
    return ok ? 0 : 1;
}
