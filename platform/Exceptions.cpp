/*
 * Composes the user's message for each kind of failure when it is asked for, not when the
 * exception is thrown, so it comes out in the translation then in force.
 */
#include "platform/Exceptions.h"

#include "platform/Translation.h"

const char* CException::what() const noexcept
{
    try {
        // The member keeps the text alive for the returned pointer, until the next call replaces
        // it.
        m_what = GetErrorMessage();
    } catch (...) {
        // Building the text may itself throw, for instance when memory is short, and leaving a
        // noexcept function that way would end the program.
        return "exception";
    }
    return m_what.c_str();
}

std::string CArchiveException::GetErrorMessage() const
{
    const std::string name = m_strFileName.empty() ? Translate("Files", QT_TRANSLATE_NOOP("Files", "an unnamed file"))
                                                   : m_strFileName;
    // The macro only marks the literals for translation; the lookup happens once, at the end.
    const char* text = nullptr;
    switch (m_cause) {
    case endOfFile: text = QT_TRANSLATE_NOOP("Files", "An attempt was made to access %1 past its end."); break;
    case badIndex: text = QT_TRANSLATE_NOOP("Files", "%1 has a bad format."); break;
    case badClass: text = QT_TRANSLATE_NOOP("Files", "%1 contained an unexpected object."); break;
    case badSchema: text = QT_TRANSLATE_NOOP("Files", "%1 contains an incorrect schema."); break;
    case generic:
    default: text = QT_TRANSLATE_NOOP("Files", "An unknown error occurred while accessing %1."); break;
    }
    return FormatText(Translate("Files", text), { name });
}

std::string CFileException::GetErrorMessage() const
{
    return m_strFileName + ": " + m_strReason;
}

std::string CMemoryException::GetErrorMessage() const
{
    return Translate("Files", QT_TRANSLATE_NOOP("Files", "Out of memory."));
}
