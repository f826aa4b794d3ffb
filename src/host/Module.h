#pragma once
// The module's own record: set up when the shared object is loaded, torn down when it is unloaded.

#include "platform/Platform.h"

struct CModuleRecord
{
    BOOL bInitialized = FALSE;
    CString strModulePath; // full path of the loaded module file
};

const CModuleRecord& GetModuleRecord();
// Full path of the module file, as the host loaded it.
CString GetModuleFileName();
