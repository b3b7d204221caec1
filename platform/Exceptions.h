#pragma once
// The platform's exception family. Thrown by value, caught by reference;
// the program's own code catches them where it decides what the user sees.

#include <exception>
#include <string>

class CException : public std::exception {
public:
    // The text shown to the user for this failure.
    virtual std::string GetErrorMessage() const = 0;
    // The name of the exception's class, as diagnostics print it.
    virtual const char* GetClassName() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string m_what;
};

class CArchiveException : public CException {
public:
    enum Cause { generic = 0, endOfFile, badIndex, badClass, badSchema };

    CArchiveException(Cause cause, std::string fileName)
        : m_cause(cause), m_strFileName(std::move(fileName)) { }

    Cause GetCause() const { return m_cause; }
    const std::string& GetFileName() const { return m_strFileName; }
    std::string GetErrorMessage() const override;
    const char* GetClassName() const override { return "CArchiveException"; }

private:
    Cause m_cause;
    std::string m_strFileName;
};

// Failures of the file layer: opening, reading, writing, renaming.
class CFileException : public CException {
public:
    CFileException(std::string fileName, std::string reason)
        : m_strFileName(std::move(fileName)), m_strReason(std::move(reason)) { }

    const std::string& GetFileName() const { return m_strFileName; }
    std::string GetErrorMessage() const override;
    const char* GetClassName() const override { return "CFileException"; }

private:
    std::string m_strFileName;
    std::string m_strReason;
};

// Raised when an object of a stored class cannot be created.
class CMemoryException : public CException {
public:
    std::string GetErrorMessage() const override;
    const char* GetClassName() const override { return "CMemoryException"; }
};
