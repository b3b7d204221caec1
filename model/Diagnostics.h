#pragma once
// The diagnostic reporter: numbered, time-stamped records appended to a log
// file. Nothing attaches a log file by default, so records are counted and
// dropped; the reporter never shows anything and never throws.

#include <string>

class CException;

namespace Diagnostics {

// Attaches a log file (appended to), or detaches it with an empty path.
void AttachLogFile(const std::string& path);
void ReportError(const std::string& message, const char* source, int line) noexcept;
void ReportException(const CException& e, const char* source, int line) noexcept;
// The record text, as written: time stamp, application name, record number,
// message, source and line.
std::string FormatRecord(const std::string& message, const char* source, int line, int recordNumber);
int RecordCount() noexcept;

} // namespace Diagnostics
