#pragma once
// Where the help document of a module file lies: beside it, with the module extension made ".pdf".

#include "platform/Platform.h"

CString GetHelpFilePath(const CString& strModulePath);
