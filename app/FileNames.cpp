/*
 * Converts file names between the system's bytes and QString without losing bytes that are not
 * UTF-8. Decoding tries a whole UTF-8 sequence at each position and escapes a single byte when
 * there is none; encoding reverses both cases. The absolute form of a name and the lookup of a
 * name chosen in a dialog are built on this pair, and ask the system with the raw bytes rather
 * than through Qt's file classes.
 */
#include "app/FileNames.h"

#include <QDir>
#include <QStringList>

#include <cerrno>
#include <memory>
#include <optional>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kReplacement = 0xFFFD;

// Only 0x80 to 0xFF are ever escaped, since a byte below 0x80 is valid UTF-8 by itself. Byte 0xE9
// becomes U+DCE9.
bool IsEscapedByte(char16_t unit)
{
    return unit >= kEscapeBase + 0x80 && unit <= kEscapeBase + 0xFF;
}

// The length of the valid UTF-8 sequence at p (at most end - p bytes), and
// its code point; 0 when the bytes there are no valid sequence.
int Utf8Sequence(const unsigned char* p, const unsigned char* end, char32_t& cp)
{
    const unsigned char c = *p;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    int extra;
    // The lead byte gives the count of bytes to follow and the top bits of the code point. 0xC0,
    // 0xC1 and anything above 0xF4 can start no valid sequence. E2 82 AC starts with cp = 2, then
    // goes to 0x82 and ends at 0x20AC.
    if (c >= 0xC2 && c <= 0xDF) { extra = 1; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { extra = 2; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { extra = 3; cp = c & 0x07; }
    else return 0;
    // The lead byte and its extra bytes must all lie before end, so a sequence cut off there is
    // refused before p[i] is read.
    if (end - p <= extra)
        return 0;
    for (int i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))
        || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return extra + 1;
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool Exists(const std::string& path)
{
    struct stat info { };
    // lstat does not follow a link, so a link whose target is gone still counts as an existing
    // name.
    return ::lstat(path.c_str(), &info) == 0;
}

// The entry of folder whose name Qt shows as shown, when exactly one does.
std::optional<std::string> EntryShownAs(const std::string& folder, const QString& shown)
{
    // The unique_ptr closes the folder on each way out below; it skips the deleter when opendir
    // gave null.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (QString::fromUtf8(entry->d_name) != shown)
            continue;
        if (found)
            return std::nullopt; // two names read alike: no guessing
        found = entry->d_name;
    }
    return found;
}

} // namespace

QString FileNameFromBytes(std::string_view bytes)
{
    QString name;
    name.reserve(static_cast<qsizetype>(bytes.size()));
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        char32_t cp = 0;
        if (const int length = Utf8Sequence(p, end, cp)) {
            if (cp < 0x10000) {
                name += QChar(static_cast<char16_t>(cp));
            } else {
                name += QChar(QChar::highSurrogate(cp));
                name += QChar(QChar::lowSurrogate(cp));
            }
            p += length;
        } else {
            // Just one byte is escaped, and decoding tries again at the next, so valid text right
            // after a bad byte is still read as text.
            name += QChar(static_cast<char16_t>(kEscapeBase + *p));
            ++p;
        }
    }
    return name;
}

std::string FileNameToBytes(const QString& name)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(name.size()));
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // Pairs have to be tested before escapes, because the second half of a pair can lie in the
        // escape range: U+1F480 is D83D DC80, and its DC80 is not the byte 0x80.
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            AppendUtf8(bytes, QChar::surrogateToUcs4(unit, name[i + 1].unicode()));
            ++i;
        } else if (IsEscapedByte(unit)) {
            bytes += static_cast<char>(unit - kEscapeBase);
        } else if (QChar::isSurrogate(unit)) {
            AppendUtf8(bytes, kReplacement);
        } else {
            AppendUtf8(bytes, unit);
        }
    }
    return bytes;
}

QString FileNameForDisplay(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown) {
        if (IsEscapedByte(c.unicode()))
            c = QChar(kReplacement);
    }
    return shown;
}

QString AbsoluteFileName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(name);
    std::string folder(4096, '\0');
    // getcwd fails with ERANGE while the buffer is too small, so the size doubles from 4096 until
    // the path fits. After any other error the name is cleaned but stays relative.
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE)
            return QDir::cleanPath(name);
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return QDir::cleanPath(FileNameFromBytes(folder) + QLatin1Char('/') + name);
}

QString FileNameOnly(const QString& name)
{
    return name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
}

QString ResolveDialogFileName(const QString& chosen)
{
    if (!chosen.contains(QChar(kReplacement)) || Exists(FileNameToBytes(chosen)))
        return chosen;
    const QStringList parts = chosen.split(QLatin1Char('/'));
    std::string resolved; // the parts so far, as bytes
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        std::optional<std::string> entry;
        // The folder to search is what has been resolved so far. An absolute name splits into an
        // empty first part, so at i = 1 an empty resolved means the root; at i = 0 the name is
        // relative and "." is searched.
        if (part.contains(QChar(kReplacement)))
            entry = EntryShownAs(i == 0 ? std::string(".") : resolved.empty() ? std::string("/") : resolved, part);
        if (i > 0)
            resolved += '/';
        // Without a single matching entry the part keeps its own bytes, U+FFFD included.
        resolved += entry ? *entry : FileNameToBytes(part);
    }
    return FileNameFromBytes(resolved);
}
