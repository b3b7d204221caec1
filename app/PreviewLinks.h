#pragma once
// The preview pane must see every click on a hyperlink, whatever the link's
// scheme: a browser with scripts off ignores "javascript:" links silently
// and blocks some others before the page is asked. So the preview file
// carries each hyperlink as "?link=N", an address of the preview file itself
// that any click reports, and the pane looks the real address up by N. The
// SVG that is saved or exported keeps the links as typed.

#include <QUrl>

#include <optional>
#include <string>
#include <vector>

struct CPreviewSvg {
    std::string svg;
    // The addresses as typed (the drawing's hyperlinks, in the order of the
    // SVG), by N.
    std::vector<std::string> links;
};

// The drawing's SVG text with its hyperlinks replaced as above.
CPreviewSvg MakePreviewSvg(const std::string& svg);

// N of a clicked address that is "?link=N" on the preview file previewUrl;
// nothing for any other address.
std::optional<std::size_t> PreviewLinkIndex(const QUrl& clicked, const QUrl& previewUrl);
