// The host's own file and output chores, shared by the commands.

#include "Commands.h"

#include "platform/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

std::string ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        throw HostError(strPath + ": cannot open the file (" + std::strerror(errno) + ")");
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        throw HostError(strPath + ": cannot read the file");
    return out.str();
}

void PrintSlotText(const CString& strText)
{
    const std::string utf8 = text::ToUtf8(strText);
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

void PrintSlotList(const CStringArray& list)
{
    for (const CString& name : list)
        PrintSlotText(name + L"\n");
}

CString ReadTextFile(const std::string& strPath)
{
    const std::string bytes = ReadBytes(strPath);
    return text::FromAnsi(bytes);
}

void WriteFileAtomically(const std::string& strPath, const std::string& bytes)
{
    // Whole or not at all: a failed or killed save leaves the old file and no temporary behind.
    safefile::COptions options;
    options.bCreateRoot = false;
    const safefile::CResult result = safefile::WritePath(strPath, bytes, options);
    if (!result.bOk)
        throw HostError(result.strError + "; the old file is unchanged");
}
