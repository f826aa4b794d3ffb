#include "SlotGuard.h"

#include <QLoggingCategory>

// Debug output only: the host expects nothing on its console from a module.
Q_LOGGING_CATEGORY(lcSlots, "tiervane.slots", QtInfoMsg)

void ReportSlotFailure(const char* pszSlot) noexcept
{
    try
    {
        // Even the category is made on first use, which may need memory.
        if (!lcSlots().isDebugEnabled())
            return;
        // The exception being handled tells why; a pointer into it stays valid while the guard's
        // handler runs.
        const char* pszWhy = "an exception of unknown type";
        try
        {
            throw;
        }
        catch (const std::bad_alloc&)
        {
            pszWhy = "out of memory";
        }
        catch (const std::exception& e)
        {
            pszWhy = e.what();
        }
        catch (...)
        {
        }
        qCDebug(lcSlots, "%s failed: %s; the host gets the slot's failure value", pszSlot, pszWhy);
    }
    catch (...)
    {
        // Reporting needs memory too; when there is none, the failure goes unreported.
    }
}
