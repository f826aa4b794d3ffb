#include "Module.h"

// Start-up and shut-down of the shared object. The run-time classes and resources register
// themselves while the static objects are made, before this runs.

namespace
{
CModuleRecord g_module;

__attribute__((constructor)) void AttachModule()
{
    g_module.strModulePath = fs::ModulePathOf(reinterpret_cast<const void*>(&AttachModule));
    g_module.bInitialized = TRUE;
}

__attribute__((destructor)) void DetachModule()
{
    g_module.bInitialized = FALSE;
}
} // namespace

const CModuleRecord& GetModuleRecord()
{
    return g_module;
}

CString GetModuleFileName()
{
    return g_module.strModulePath;
}
