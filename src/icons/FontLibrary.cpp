#include "host/QuorvexExtension.h"

void CQuorvexExtension::SetFontLibraryFolder(const wchar_t*, const wchar_t*) {}
CString CQuorvexExtension::GetFontLibrary() { return CString(); }
