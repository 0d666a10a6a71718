#pragma once

#include <QString>
#include <QUrl>

// The maker's addresses. The host and the mail address are build settings
// (PDFQUORVEL_MAKER_HOST, PDFQUORVEL_MAKER_MAIL); the update-check endpoint, the web site and
// the download page share the host.
namespace update {

[[nodiscard]] QString makerHost();
// The web site as the link labels show it: "http://" and the host, no trailing "/".
[[nodiscard]] QString makerSiteText();
// The web site as a click opens it: the shown text with "/" appended.
[[nodiscard]] QUrl makerSiteUrl();
// "mailto:" and the mail address, shown and opened alike.
[[nodiscard]] QString makerMailText();
[[nodiscard]] QUrl makerMailUrl();
// The download page of the new version, over TLS.
[[nodiscard]] QUrl downloadPageUrl();

} // namespace update
