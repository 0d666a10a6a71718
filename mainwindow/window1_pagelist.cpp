// The page list: intake of dropped and chosen files, blank pages, removal and the count.
#include "mainwindow/Window1.h"

#include "app/FileTypes.h"
#include "mainwindow/PageListBox.h"
#include "pagelist/PageListRow.h"
#include "pagelist/PdfList.h"
#include "platform/EventLoop.h"
#include "platform/FileDialog.h"
#include "platform/UrlOpener.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace windows {

using WhenBusy = PDFAnalyze::PageListGuard::WhenBusy;
namespace Cell = PDFAnalyze::PageListCell;

void Window1::ListBox1_Open(PageListBox &list)
{
    list.acceptFileDrop(QString::fromLatin1(FileTypes::specialAnyName));
}

void Window1::ListBox1_DoubleClick(PageListBox &list)
{
    const int row = list.listIndex();
    if (row < 0)
        return;
    const QString path = list.cell(row, Cell::FilePath);
    // A blank page has no path; a file that has gone since it was listed opens nothing.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    platform::openFileInItsApplication(QFileInfo(path).absoluteFilePath());
}

void Window1::ListBox1_DropObject(PageListBox &, const QList<QUrl> &items, std::int32_t)
{
    if (items.isEmpty() || !items.constFirst().isLocalFile())
        return;
    // Files dropped while the list is busy are taken when it is free again.
    ListBox1().guard().run(
        [this, items] {
            for (const QUrl &item : items) {
                if (item.isLocalFile())
                    PDFAnalyze::pdflist(QFileInfo(item.toLocalFile()), ListBox1());
                // Paints and timers only: the drop holds the list and input waits for its end.
                platform::yieldToEventLoop();
            }
            PageCount();
        },
        WhenBusy::Queue);
}

void Window1::PushButton2_Action(QPushButton &)
{
    ListBox1().guard().run(
        [this] {
            ListBox1().deleteAllRows();
            PageNum().setText(QStringLiteral("登録頁数：--"));
        },
        WhenBusy::Refuse);
}

void Window1::PushButton3_Action(QPushButton &)
{
    ListBox1().guard().run(
        [this] {
            PageListBox &list = ListBox1();
            if (list.listIndex() < 0)
                return;
            // All selected rows go at once and the list is renumbered once: one row at a
            // time, with the list renumbered after each, grows with the square of its length.
            Derenum(list.removeSelectedRows());
            PageCount();
        },
        WhenBusy::Refuse);
}

void Window1::PushButton5_Action(QPushButton &)
{
    ListBox1().guard().run(
        [this] {
            const QString path = platform::chooseFile(
                {QStringLiteral("ファイルを選択して下さい。"), QStringLiteral("ファイル選択"),
                 QStringLiteral("選択"), QString::fromLatin1(FileTypes::specialAnyName)});
            if (path.isEmpty())
                return;
            PDFAnalyze::pdflist(QFileInfo(path), ListBox1());
            PageCount();
        },
        WhenBusy::Refuse);
}

void Window1::PushButton6_Action(QPushButton &)
{
    ListBox1().guard().run(
        [this] {
            PageListBox &list = ListBox1();
            const int selected = list.listIndex();
            const int rows = list.listCount();
            if (selected < 0)
                list.addRow(PDFAnalyze::blankPageRow(rows + 1));
            else
                list.insertRow(selected + 1, PDFAnalyze::blankPageRow(rows + 1));
            PageCount();
        },
        WhenBusy::Refuse);
}

void Window1::PushButton7_Action(QPushButton &)
{
    PageListBox &list = ListBox1();
    const int selected = list.listIndex();
    if (selected > 0)
        list.setListIndex(selected - 1);
}

void Window1::PushButton8_Action(QPushButton &)
{
    PageListBox &list = ListBox1();
    const int selected = list.listIndex();
    if (selected < list.listCount() - 1)
        list.setListIndex(selected + 1);
}

void Window1::PageCount()
{
    const int rows = ListBox1().listCount();
    const QString count = rows == 0 ? QStringLiteral("--") : QString::number(rows);
    PageNum().setText(QStringLiteral("登録頁数：") + count);
}

void Window1::Derenum(const std::vector<std::int32_t> &removedNumbers)
{
    ListBox1().lowerEntryNumbers(removedNumbers);
}

} // namespace windows
