// The preview panel: the page of the selected row, its name and its size.
#include "mainwindow/Window1.h"

#include "mainwindow/Canvas.h"
#include "mainwindow/MoviePlayer.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/PreviewFit.h"
#include "mainwindow/Window1RadioButton1.h"
#include "platform/MacFile.h"
#include "platform/MacJapanese.h"
#include "platform/Movie.h"
#include "platform/PictDecoder.h"
#include "platform/PictureLoader.h"
#include "platform/TextNumber.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>

#include <stdexcept>

namespace windows {

namespace {

// Cells of a page-list row that the preview reads.
constexpr int FileNameCell = 1;
constexpr int FilePathCell = 2;
constexpr int PageInFileCell = 3;
constexpr int FilePageCountCell = 4;

// Something the preview could not read. The preview turns it into an empty preview; it is
// never reported.
class PreviewFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The item a stored absolute path names. An empty or relative path, or one whose item is
// gone, resolves to nothing.
QFileInfo resolveAbsolutePath(const QString &path)
{
    const QFileInfo item(path);
    if (path.isEmpty() || item.isRelative() || !item.exists())
        throw PreviewFailure("The listed path names nothing");
    return item;
}

// The picture as it would lie on paper: transparent parts show white.
QImage onWhite(const QImage &picture)
{
    if (!picture.hasAlphaChannel())
        return picture;
    QImage paper(picture.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(QPoint(0, 0), picture);
    return paper;
}

std::int32_t cellNumber(const PageListBox &list, int row, int cell)
{
    return textnumber::toInt32(textnumber::toDouble(list.cell(row, cell)));
}

} // namespace

void Window1::ListBox1_Change(PageListBox &list)
{
    // While the panel lies outside the window nothing is read.
    if (!(width() > PreviewOffWidth))
        return;
    if (list.selCount() < 1) {
        MoviePlayer1().hide();
        Canvas1().hide();
        StaticText1().setText(QString());
        StaticText25().setText(QString());
        StaticText20().setText(QString());
        return;
    }
    preview();
    StaticText20().setText(list.cell(list.listIndex(), PageInFileCell) + QStringLiteral("頁"));
}

void Window1::RadioButton1_Action(Window1RadioButton1 &button)
{
    if (button.index() == 0) {
        // The preview is built before the window widens, so the panel appears complete.
        if (ListBox1().selCount() >= 1) {
            preview();
        } else {
            StaticText1().setText(QString());
            StaticText25().setText(QString());
        }
        setWidth(PreviewOnWidth);
    } else {
        setWidth(PreviewOffWidth);
        StaticText1().setText(QString());
        StaticText25().setText(QString());
    }
}

void Window1::preview()
{
    const PageListBox &list = ListBox1();
    if (list.text().isEmpty())
        return;
    try {
        const int row = list.listIndex();
        const QFileInfo item = resolveAbsolutePath(list.cell(row, FilePathCell));
        const QString pageCount = list.cell(row, FilePageCountCell);
        if (item.isDir()) {
            StaticText1().setText(QString());
            StaticText25().setText(QString());
            return;
        }
        const QString size = pageCount == QStringLiteral("0") ? epsView(item) : PagePDFview(item);
        StaticText1().setText(size);
        StaticText25().setText(platform::macJapaneseLabelText(list.cell(row, FileNameCell)));
    } catch (const std::exception &) {
        // Whatever could not be read, the panel shows no name and no size; the viewers keep
        // what they showed.
        StaticText1().setText(QString());
        StaticText25().setText(QString());
    }
}

QString Window1::PagePDFview(const QFileInfo &file)
{
    const PageListBox &list = ListBox1();
    const int row = list.listIndex();
    const std::int32_t page = cellNumber(list, row, PageInFileCell);
    const std::int32_t count = cellNumber(list, row, FilePageCountCell);
    if (!(count > 0))
        return {};
    std::unique_ptr<platform::Movie> movie = platform::openMovie(file.absoluteFilePath());
    if (!movie)
        return {};
    const QSize natural = movie->naturalSize();
    const QString size = previewfit::sizeText(natural.width(), natural.height());
    movie->setPosition(movie->duration() / count * double(std::int64_t(page) - 1));
    ResizeMovie(natural.width(), natural.height());
    Canvas1().hide();
    MoviePlayer1().show();
    MoviePlayer1().setMovie(std::move(movie));
    return size;
}

void Window1::ResizeMovie(std::int32_t width, std::int32_t height)
{
    const auto fit = previewfit::fitIntoBox(width, height);
    if (!fit)
        throw PreviewFailure("The page has no size to fit");
    MoviePlayer1().setGeometry(fit->left, fit->top, int(fit->width),
                               int(fit->height) + previewfit::MovieStripHeight);
}

QString Window1::epsView(const QFileInfo &)
{
    try {
        const PageListBox &list = ListBox1();
        if (list.text().isEmpty())
            return {};
        // The row's path is resolved afresh: the item handed in is not read.
        const QFileInfo item = resolveAbsolutePath(list.cell(list.listIndex(), FilePathCell));
        if (item.isDir())
            return {};
        const QString path = item.absoluteFilePath();
        QImage picture;
        if (platform::macFileType(path) == "EPSF") {
            const resourcefork::Lookup resource =
                platform::macPictureResource(path, platform::PreviewPictureId);
            if (resource.status == resourcefork::LookupStatus::Unreadable)
                throw PreviewFailure("The resource fork does not open");
            if (resource.status == resourcefork::LookupStatus::Found) {
                picture = platform::decodePict(resource.data);
                if (picture.isNull())
                    throw PreviewFailure("The preview picture is damaged");
            }
        } else {
            picture = platform::loadPicture(path);
        }
        if (picture.isNull()) {
            Canvas1().setBackdrop(QImage());
            return {};
        }
        const QString size = previewfit::sizeText(picture.width(), picture.height());
        MoviePlayer1().hide();
        Canvas1().setBackdrop(onWhite(picture));
        Canvas1().show();
        return size;
    } catch (const std::exception &) {
        return QStringLiteral("プレビューなし");
    }
}

void Window1::Canvas1_Paint(Canvas &canvas, QPainter &graphics)
{
    const QImage picture = canvas.backdrop();
    if (picture.isNull())
        return;
    const auto fit = previewfit::fitIntoBox(picture.width(), picture.height());
    if (!fit)
        return;
    const QRect place(fit->left, fit->top, int(fit->width), int(fit->height));
    // Moving the canvas asks for one more paint, which finds it in place and moves nothing.
    if (canvas.geometry() != place)
        canvas.setGeometry(place);
    graphics.setRenderHint(QPainter::SmoothPixmapTransform);
    graphics.drawImage(QRect(0, 0, place.width(), place.height()), picture, picture.rect());
}

} // namespace windows
