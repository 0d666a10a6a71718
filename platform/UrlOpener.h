#pragma once

#include <QUrl>

#include <memory>

namespace platform {

// Opens a file in the application that owns it, or a web or mail address in the desktop's
// handler for it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl &url) = 0;
};

void setUrlOpener(std::unique_ptr<UrlOpener> opener);
void openUrl(const QUrl &url);
void openFileInItsApplication(const QString &absolutePath);

} // namespace platform
