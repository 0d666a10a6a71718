/*
 * Opens URLs through a replaceable opener held in one function-local static. The first openUrl
 * with none installed creates an opener that hands the URL to QDesktopServices, and
 * setUrlOpener(nullptr) brings that one back on the next call.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace platform {

namespace {

class DesktopUrlOpener final : public UrlOpener {
public:
    void open(const QUrl &url) override { QDesktopServices::openUrl(url); }
};

std::unique_ptr<UrlOpener> &installed()
{
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}

} // namespace

void setUrlOpener(std::unique_ptr<UrlOpener> opener)
{
    installed() = std::move(opener);
}

void openUrl(const QUrl &url)
{
    if (!installed())
        installed() = std::make_unique<DesktopUrlOpener>();
    installed()->open(url);
}

void openFileInItsApplication(const QString &absolutePath)
{
    openUrl(QUrl::fromLocalFile(absolutePath));
}

} // namespace platform
