#include "Module.h"

// Start-up and shut-down of the shared object. The run-time classes and resources register
// themselves while the static objects are made, before this runs.

namespace
{
struct CModuleRecord
{
    CString strModulePath; // full path of the loaded module file
};

// Made on first use, so that the load-time hook below never runs before the record exists.
CModuleRecord& Record()
{
    static CModuleRecord s_module;
    return s_module;
}

__attribute__((constructor)) void AttachModule()
{
    Record().strModulePath = fs::ModulePathOf(reinterpret_cast<const void*>(&AttachModule));
}
} // namespace

CString GetModuleFileName()
{
    return Record().strModulePath;
}
