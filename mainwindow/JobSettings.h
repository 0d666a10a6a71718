#pragma once

#include <QString>

#include <optional>

// The fixed rules of the job settings panel, apart from the window that applies them.
namespace jobsettings {

// A finished size, in millimetres, as the texts the size fields take.
struct SizePreset {
    QString width;
    QString height;
};

// The size of a preset name of the size pop-up; none for any other text (the empty entry).
[[nodiscard]] std::optional<SizePreset> sizePreset(const QString &name);

enum class PageArrangement { SinglePage, Spread, FacingPages, SignatureImposition };

// Which arrangement controls an arrangement uses: each is enabled only where the work of that
// arrangement reads it, and the layout diagram is shown only beside the signature layouts.
struct ArrangementControls {
    bool nodo = false;
    bool yoko = false;
    bool tate = false;
    bool PopupMenu2 = false;
    bool PopupMenu3 = false;
    bool PopupMenu4 = false;
    bool Canvas2 = false;
};

[[nodiscard]] ArrangementControls arrangementControls(PageArrangement arrangement);

// A bleed below 1 mm is refused; NaN cannot come from a typed text but is refused as well.
[[nodiscard]] bool bleedAccepted(double millimetres);
inline const QString bleedMessage = QStringLiteral("塗足しは1mm以上にして下さい。");
inline const QString bleedReset = QStringLiteral("3");

// Scales strictly between 9 % and 1001 % pass, though the message asks for 10 % to 1000 %.
[[nodiscard]] bool scaleAccepted(double percent);
// The two spaces are ideographic spaces.
inline const QString scaleMessage =
    QStringLiteral("値は\u300010%から\u30001000%の間で指定して下さい。");
inline const QString scaleReset = QStringLiteral("100");

} // namespace jobsettings
