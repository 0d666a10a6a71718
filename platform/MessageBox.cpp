#include "platform/MessageBox.h"

#include "platform/EventLoop.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {

class ModalMessageBox final : public MessageBox {
public:
    void show(const QString &text) override
    {
        QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                        QMessageBox::Ok, QApplication::activeWindow());
        // The box is application-modal: the operator's input reaches only its button. A
        // document handed over meanwhile waits until it has closed.
        const HandlerTurns turning;
        box.exec();
    }
};

std::unique_ptr<MessageBox> &installed()
{
    static std::unique_ptr<MessageBox> box;
    return box;
}

} // namespace

void setMessageBox(std::unique_ptr<MessageBox> box)
{
    installed() = std::move(box);
}

void showMessage(const QString &text)
{
    if (!installed())
        installed() = std::make_unique<ModalMessageBox>();
    installed()->show(text);
}

} // namespace platform
