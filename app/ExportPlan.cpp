/*
 * Turns an export request into a flat list of planned exports. One table pairs formats with names;
 * lookups in both directions and the extensions of output names come from it. A requested output
 * name goes to every entry, otherwise each input is crossed with each type.
 */
#include "app/ExportPlan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace {

constexpr std::array<std::pair<ExportFormat, std::string_view>, 5> kTypeNames { {
    { ExportFormat::svg, "svg" },
    { ExportFormat::png, "png" },
    { ExportFormat::pdf, "pdf" },
    { ExportFormat::dkd, "dkd" },
    { ExportFormat::dks, "dks" },
} };

} // namespace

std::string_view TypeName(ExportFormat format)
{
    for (const auto& [type, name] : kTypeNames)
        if (type == format)
            return name;
    return {};
}

std::optional<ExportFormat> TypeOfName(std::string_view name)
{
    std::string lower(name);
    // The lambda takes unsigned char because std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [type, typeName] : kTypeNames)
        if (typeName == lower)
            return type;
    return std::nullopt;
}

std::string OutputNamedAfter(const std::string& input, ExportFormat format)
{
    const std::size_t slash = input.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // The last dot may belong to a folder: in "a.b/plan" dot is 1 and nameStart 4, so the result
    // is "a.b/plan.svg".
    const std::size_t dot = input.find_last_of('.');
    // A dot that starts the name ("/dir/.plan") begins no extension.
    const bool hasExtension = dot != std::string::npos && dot > nameStart;
    std::string output = hasExtension ? input.substr(0, dot) : input;
    output.append(".").append(TypeName(format));
    return output;
}

std::vector<PlannedExport> PlanExports(const ExportRequest& request)
{
    std::vector<PlannedExport> plan;
    if (!request.outputName.empty()) {
        for (const std::string& input : request.inputs) {
            std::optional<ExportFormat> format;
            // A given type wins over the extension, and only the first one counts here. Standard
            // output has no extension to read, so without a type its format stays unset.
            if (!request.types.empty())
                format = request.types.front();
            else if (request.outputName != kStandardOutputName)
                format = ExportFormatOf(request.outputName);
            plan.push_back({ input, request.outputName, format });
        }
        return plan;
    }
    plan.reserve(request.inputs.size() * request.types.size());
    for (const std::string& input : request.inputs)
        for (const ExportFormat format : request.types)
            plan.push_back({ input, OutputNamedAfter(input, format), format });
    return plan;
}
