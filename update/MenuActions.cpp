/*
 * Handles the update and about menu items; the blocking check's reply text picks the new-version
 * window or a message.
 */
#include "update/MenuActions.h"

#include "platform/MessageBox.h"
#include "update/UpdateCheck.h"
#include "update/UpdateWin.h"
#include "update/VersionText.h"
#include "update/Window2.h"

namespace update {

bool upchkAction()
{
    const QString reply =
        UpdateCheck(applicationId(), applicationVersionText(), QStringLiteral("PDFQuorvel"));
    // Only the exact texts "true" and "false" count; an empty reply after a failure ends in the
    // last branch.
    if (reply == QStringLiteral("true")) {
        windows::UpdateWin &window = UpdateWin();
        window.show();
        window.raise();
    } else if (reply == QStringLiteral("false")) {
        platform::showMessage(QStringLiteral("最新版を使用しています。"));
    } else {
        platform::showMessage(QStringLiteral("通信に障害があり、確認できませんでした。"));
    }
    return false;
}

bool infoAction()
{
    Window2().show();
    return false;
}

} // namespace update
