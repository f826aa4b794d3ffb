/*
 * Defines the exception family that the file and archive code throws. Each class passes a finished
 * message to CException, which stores it for what(). File and archive errors also carry a cause
 * that handlers can test without parsing text.
 */
#pragma once
// Exceptions raised by the layer's memory, file and archive services.

#include <exception>
#include <string>

class CException : public std::exception
{
public:
    const char* what() const noexcept override { return m_strWhat.c_str(); }
    virtual ~CException() = default;

protected:
    // Protected, so a bare CException cannot be thrown.
    explicit CException(std::string strWhat) : m_strWhat(std::move(strWhat)) {}
    std::string m_strWhat;
};

class CMemoryException : public CException
{
public:
    CMemoryException() : CException("out of memory") {}
};

class CFileException : public CException
{
public:
    enum Cause
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        accessDenied,
        diskFull,
        endOfFile,
    };

    CFileException(Cause cause, std::string strFile, int nOsError = 0)
        : CException(Describe(cause, strFile, nOsError)), m_cause(cause), m_strFileName(std::move(strFile)),
          m_lOsError(nOsError)
    {
    }

    Cause m_cause;
    std::string m_strFileName;
    // Zero means no system error was given, and the message then omits the system's text.
    int m_lOsError;

private:
    static std::string Describe(Cause cause, const std::string& strFile, int nOsError);
};

class CArchiveException : public CException
{
public:
    enum Cause
    {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
    };

    // The detail text is copied into the message, so the pointer need not outlive the call.
    explicit CArchiveException(Cause cause, const char* pszDetail = nullptr)
        : CException(Describe(cause, pszDetail)), m_cause(cause)
    {
    }

    Cause m_cause;

private:
    static std::string Describe(Cause cause, const char* pszDetail);
};
