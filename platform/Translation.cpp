/*
 * Looks texts up through one process-wide atomic function pointer, falling back to the source
 * text, and fills numbered placeholders in a single pass.
 */
#include "platform/Translation.h"

#include <atomic>

namespace {

std::atomic<TextTranslator> g_translator { nullptr };

} // namespace

void SetTextTranslator(TextTranslator translator)
{
    g_translator.store(translator);
}

std::string Translate(const char* context, const char* source)
{
    if (const TextTranslator translator = g_translator.load())
        if (const char* translated = translator(context, source))
            return translated;
    return source;
}

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // '1' gives index 0, while '0' wraps to 255 and stays as written. One digit is read, so
        // %10 is %1 followed by 0.
        const std::size_t number = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1] - '1') : 9;
        if (text[i] == '%' && number < arguments.size()) {
            out.append(arguments.begin()[number]);
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}
