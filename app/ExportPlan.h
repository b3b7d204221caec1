#pragma once
// What an export from the command line writes: each input in each type
// asked for, under names that follow the input's (plan.dkd: plan.svg,
// plan.png), or the one output --export-filename names.

#include "app/CommandLineExport.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ExportRequest {
    std::vector<std::string> inputs;
    // --export-type, in the order given; empty: the output name's
    // extension says.
    std::vector<ExportFormat> types;
    // --export-filename: the one output ("-": standard output); empty:
    // each input's outputs are named after it.
    std::string outputName;
    // The options of every output; format is set per output.
    ExportOptions options;
};

// The name --export-filename gives standard output.
inline constexpr std::string_view kStandardOutputName = "-";

struct PlannedExport {
    std::string input;
    std::string output; // kStandardOutputName: standard output
    // Unset for an output name of no type the export knows (it says so).
    std::optional<ExportFormat> format;
};

// The type's name as --export-type takes it and as an extension ("svg").
std::string_view TypeName(ExportFormat format);
// The type of a name ("svg", "PNG"); none for another.
std::optional<ExportFormat> TypeOfName(std::string_view name);

// input's name with its extension (if any) replaced by the type's:
// "dir/plan.dkd" -> "dir/plan.svg", "plan" -> "plan.svg".
std::string OutputNamedAfter(const std::string& input, ExportFormat format);

// Every output of the request, input by input in order, each input's in the
// order of the types.
std::vector<PlannedExport> PlanExports(const ExportRequest& request);
