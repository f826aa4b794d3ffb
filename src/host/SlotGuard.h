#pragma once
// The host is no C++ program of ours and does not expect exceptions: none may leave a slot. Slots run
// their bodies through these guards, so that memory running out while a text is built, a length
// beyond what a string holds or a fault of the body itself gives the host the slot's failure value.

#include "platform/Exceptions.h"

#include <new>
#include <source_location>
#include <stdexcept>
#include <utility>

// Where the guard runs: the slot's full signature, or only its name where the standard library's
// std::source_location needs a compiler builtin this compiler lacks (clang before 15 with
// libstdc++, as the fuzzing build uses).
#if defined(__cpp_lib_source_location)
using CSlotWhere = std::source_location;
#else
struct CSlotWhere
{
    static constexpr CSlotWhere current(const char* pszName = __builtin_FUNCTION()) noexcept { return {pszName}; }
    constexpr const char* function_name() const noexcept { return m_pszName; }
    const char* m_pszName;
};
#endif

// Called inside the guard's handler: names the slot and what was thrown (out of memory, a length
// beyond what a string holds, a file or archive exception, the message of any other standard
// exception) on the debug category "tiervane.slots", which is off unless turned on, for example
// with QT_LOGGING_RULES="tiervane.slots.debug=true". Never throws, even when memory has run out.
void ReportSlotFailure(const char* pszSlot) noexcept;

// A slot with a result: the body's result, or the failure value when anything is thrown.
template <class RESULT, class BODY>
RESULT RunSlot(RESULT failure, BODY&& body, CSlotWhere where = CSlotWhere::current()) noexcept
{
    try
    {
        return std::forward<BODY>(body)();
    }
    catch (...)
    {
        ReportSlotFailure(where.function_name());
        return failure;
    }
}

// A slot without a result: when anything is thrown the call ends early, as the body left things.
template <class BODY>
void RunSlot(BODY&& body, CSlotWhere where = CSlotWhere::current()) noexcept
{
    try
    {
        std::forward<BODY>(body)();
    }
    catch (...)
    {
        ReportSlotFailure(where.function_name());
    }
}

// The project slot reports a failed load as the host's archives expect: the archive's and the file's
// own exceptions pass, memory that runs out becomes the memory exception, anything else the
// archive's generic one.
template <class BODY>
void RunArchiveSlot(BODY&& body)
{
    try
    {
        std::forward<BODY>(body)();
    }
    catch (const CException&)
    {
        throw;
    }
    catch (const std::bad_alloc&)
    {
        throw CMemoryException();
    }
    catch (const std::length_error&)
    {
        throw CMemoryException();
    }
    catch (...)
    {
        throw CArchiveException(CArchiveException::genericException);
    }
}
