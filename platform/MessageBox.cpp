#include "platform/MessageBox.h"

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
