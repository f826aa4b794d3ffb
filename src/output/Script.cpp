#include "host/QuorvexExtension.h"

CString CQuorvexExtension::GetDocumentReadyScript() { return CString(); }
void CQuorvexExtension::IncludeResource(CStringArray&) {}
void CQuorvexExtension::IncludeFonts(CStringArray&) {}
int CQuorvexExtension::CopyFiles(const wchar_t*, const wchar_t*) { return 1; }
