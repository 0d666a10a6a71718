#pragma once

#include <QString>

#include <memory>

namespace platform {

struct OpenFileRequest {
    QString prompt;
    QString title;
    QString actionButton;
    QString fileTypeFilter; // a registered file-type name; "special/any" lets any file through
};

// The platform's open-file dialog for one file.
class FileDialog {
public:
    virtual ~FileDialog() = default;
    // The chosen file's absolute path, or an empty text when the operator cancels.
    [[nodiscard]] virtual QString chooseFile(const OpenFileRequest &request) = 0;
};

void setFileDialog(std::unique_ptr<FileDialog> dialog);
[[nodiscard]] QString chooseFile(const OpenFileRequest &request);

} // namespace platform
