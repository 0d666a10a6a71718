#pragma once

#include <QString>

#include <memory>

namespace platform {

// A modal box with one text and an OK button.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    virtual void show(const QString &text) = 0;
};

// Replaces the box that showMessage() uses; nullptr brings back the real one.
void setMessageBox(std::unique_ptr<MessageBox> box);
void showMessage(const QString &text);

} // namespace platform
