#pragma once
// Where the help document of a module file lies: beside it, with the file name's module extension
// (".qvx64", ".qvx" or ".uqvx") made ".pdf"; the path unchanged when the name has none of them.

#include "platform/Platform.h"

CString GetHelpFilePath(const CString& strModulePath);
