// Documents opened with the application from the desktop.
#include "app/Class1.h"

#include "indesign/CompiledScripts.h"
#include "indesign/InVerChk.h"
#include "mainwindow/PageListBox.h"
#include "mainwindow/Window1.h"
#include "pagelist/FileClassification.h"
#include "pagelist/PdfList.h"
#include "platform/MessageBox.h"

#include <QFileInfo>

void Class1::Event_OpenDocument(const QFileInfo &file)
{
    const QString path = file.absoluteFilePath();
    // A document that arrives while the page list is busy is opened when the list is free.
    ::Window1().ListBox1().guard().run(
        [this, path] {
            indesign::activate({});
            const QFileInfo document(path);
            if (!FileCheck(document)) {
                platform::showMessage(
                    QStringLiteral("PDFもしくはEPSファイル以外は取り扱えません。"));
                return;
            }
            PDFAnalyze::pdflist(document, ::Window1().ListBox1());
            ::Window1().PageCount();
            PDFAnalyze::InVerChk();
        },
        PDFAnalyze::PageListGuard::WhenBusy::Queue);
}

bool Class1::FileCheck(const QFileInfo &file)
{
    return PDFAnalyze::fileHasDocumentMarker(file.absoluteFilePath());
}
