#include "platform/Exceptions.h"

const char* CException::what() const noexcept
{
    try {
        m_what = GetErrorMessage();
    } catch (...) {
        return "exception";
    }
    return m_what.c_str();
}

std::string CArchiveException::GetErrorMessage() const
{
    const std::string name = m_strFileName.empty() ? std::string("an unnamed file") : m_strFileName;
    switch (m_cause) {
    case endOfFile: return "An attempt was made to access " + name + " past its end.";
    case badIndex: return name + " has a bad format.";
    case badClass: return name + " contained an unexpected object.";
    case badSchema: return name + " contains an incorrect schema.";
    case generic:
    default: return "An unknown error occurred while accessing " + name + ".";
    }
}

std::string CFileException::GetErrorMessage() const
{
    return m_strFileName + ": " + m_strReason;
}
