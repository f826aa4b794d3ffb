#pragma once
// The module's own record, set up when the shared object is loaded.

#include "platform/Platform.h"

// Full path of the module file, as the host loaded it.
CString GetModuleFileName();
