#include "platform/FileDialog.h"

#include "platform/EventLoop.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>

namespace platform {

namespace {

class QtFileDialog final : public FileDialog {
public:
    QString chooseFile(const OpenFileRequest &request) override
    {
        // The Qt dialog is used rather than the desktop's own, so that the prompt and the
        // action button's caption can be shown as asked.
        QFileDialog dialog(QApplication::activeWindow(), request.title);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setLabelText(QFileDialog::Accept, request.actionButton);
        if (!request.prompt.isEmpty()) {
            if (auto *layout = dialog.layout())
                layout->addWidget(new QLabel(request.prompt, &dialog));
        }
        // The dialog is application-modal: the operator's input reaches only it. A document
        // handed over meanwhile waits until it has closed.
        const HandlerTurns turning;
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }
};

std::unique_ptr<FileDialog> &installed()
{
    static std::unique_ptr<FileDialog> dialog;
    return dialog;
}

} // namespace

void setFileDialog(std::unique_ptr<FileDialog> dialog)
{
    installed() = std::move(dialog);
}

QString chooseFile(const OpenFileRequest &request)
{
    if (!installed())
        installed() = std::make_unique<QtFileDialog>();
    return installed()->chooseFile(request);
}

} // namespace platform
