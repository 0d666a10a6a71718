/*
 * Builds the maker's addresses from two build settings: the host gives the shown site text, its
 * clickable URL with a trailing slash, and the download page URL, and the mail setting gives the
 * mailto text and URL.
 */
#include "update/MakerAddresses.h"

#include "BuildConfig.h"

namespace update {

QString makerHost()
{
    return QString::fromUtf8(buildconfig::makerHost);
}

QString makerSiteText()
{
    return QStringLiteral("http://") + makerHost();
}

QUrl makerSiteUrl()
{
    return QUrl(makerSiteText() + QStringLiteral("/"));
}

QString makerMailText()
{
    return QStringLiteral("mailto:") + QString::fromUtf8(buildconfig::makerMail);
}

QUrl makerMailUrl()
{
    return QUrl(makerMailText());
}

QUrl downloadPageUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(makerHost());
    url.setPath(QStringLiteral("/download/download.php"));
    url.setQuery(QStringLiteral("id=2"));
    return url;
}

} // namespace update
