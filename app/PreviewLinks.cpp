/*
 * Copies the SVG text in one pass, swapping each anchor's address for a numbered query and
 * collecting the unescaped addresses in a list, then reads that number back from a clicked URL.
 * The number is the address's position in the list, so a click must be looked up in the list made
 * with the loaded page.
 */
#include "app/PreviewLinks.h"

#include <QUrlQuery>

#include <string_view>

namespace {

// Every anchor the SVG writer makes opens so; the value ends at the next
// quote, since quotes inside it are written as references.
constexpr std::string_view kAnchorStart = "<a xlink:href='";

// The attribute value as a parser reads it, for the references the SVG
// writer makes.
std::string Unescaped(std::string_view value)
{
    static constexpr std::pair<std::string_view, char> kReferences[] = {
        { "&amp;", '&' }, { "&lt;", '<' }, { "&gt;", '>' }, { "&apos;", '\'' },
        { "&#9;", '\t' }, { "&#10;", '\n' }, { "&#13;", '\r' },
    };
    std::string text;
    text.reserve(value.size());
    // One pass, never rereading its output: "&amp;lt;" gives "&lt;", not "<". An ampersand that
    // starts no listed reference is copied as it stands.
    for (std::size_t i = 0; i < value.size(); ++i) {
        bool replaced = false;
        if (value[i] == '&') {
            for (const auto& [reference, c] : kReferences) {
                if (value.substr(i, reference.size()) == reference) {
                    text += c;
                    i += reference.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            text += value[i];
    }
    return text;
}

} // namespace

CPreviewSvg MakePreviewSvg(const std::string& svg)
{
    CPreviewSvg preview;
    preview.svg.reserve(svg.size());
    std::size_t done = 0;
    for (std::size_t at = svg.find(kAnchorStart); at != std::string::npos; at = svg.find(kAnchorStart, done)) {
        const std::size_t valueStart = at + kAnchorStart.size();
        const std::size_t valueEnd = svg.find('\'', valueStart);
        // Without a closing quote the rest, from done on, is copied unchanged below.
        if (valueEnd == std::string::npos)
            break;
        preview.svg.append(svg, done, valueStart - done);
        preview.svg += "?link=" + std::to_string(preview.links.size());
        preview.links.push_back(Unescaped(std::string_view(svg).substr(valueStart, valueEnd - valueStart)));
        // Resuming at the closing quote leaves it to the next copy: href='a&amp;b' becomes
        // href='?link=0', with "a&b" in links[0].
        done = valueEnd;
    }
    preview.svg.append(svg, done, std::string::npos);
    return preview;
}

std::optional<std::size_t> PreviewLinkIndex(const QUrl& clicked, const QUrl& previewUrl)
{
    if (clicked.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment) != previewUrl.adjusted(QUrl::RemoveQuery))
        return std::nullopt;
    const QUrlQuery query(clicked);
    bool ok = false;
    const qulonglong index = query.queryItemValue(QStringLiteral("link")).toULongLong(&ok);
    // A missing or non-numeric value clears ok; "?link=3&x=1" fails for its second item. The
    // index's range is not checked here.
    if (!ok || query.queryItems().size() != 1)
        return std::nullopt;
    return static_cast<std::size_t>(index);
}
