/*
 * Appends numbered error records to a text log. ReportException turns an exception into a message
 * for ReportError, which numbers, formats and writes it; neither lets an exception out. The path
 * and counter are shared state, and errors are dropped until AttachLogFile sets a path.
 */
#include "model/Diagnostics.h"

#include "platform/Exceptions.h"
#include "platform/Format.h"

#include <cstdio>
#include <ctime>

namespace Diagnostics {
namespace {

constexpr const char* kAppName = "DraVik";

struct State {
    std::string logPath;
    int counter { 0 };
};

State& GetState()
{
    static State state;
    return state;
}

} // namespace

void AttachLogFile(const std::string& path)
{
    GetState().logPath = path;
}

int RecordCount() noexcept
{
    return GetState().counter;
}

std::string FormatRecord(const std::string& message, const char* source, int line, int recordNumber)
{
    // Stays empty if the local time can't be had, and the record then begins with the program's
    // name.
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm local { };
    if (localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S  ", &local);
    return Format("%s%s  :%06d\n\tError: %s\n\tFile: %s\n\tLine: %06d\n", stamp, kAppName, recordNumber,
                  message.c_str(), source, line);
}

void ReportError(const std::string& message, const char* source, int line) noexcept
{
    try {
        State& state = GetState();
        if (state.logPath.empty())
            return;
        // Counts even if the file then can't be opened, so numbers in the log may have gaps.
        const int number = ++state.counter;
        const std::string record = FormatRecord(message, source, line, number);
        if (std::FILE* log = std::fopen(state.logPath.c_str(), "a")) {
            std::fputs(record.c_str(), log);
            std::fclose(log);
        }
    } catch (...) {
        // Reporting must never disturb the caller.
    }
}

void ReportException(const CException& e, const char* source, int line) noexcept
{
    try {
        std::string text = e.GetErrorMessage();
        // Cuts only the message, to 255 bytes; the class name is added afterwards and is kept
        // whole.
        if (text.size() > 255)
            text.resize(255);
        ReportError(text + "\n\tException: " + e.GetClassName(), source, line);
    } catch (...) {
    }
}

} // namespace Diagnostics
