#include "host/QuorvexExtension.h"

CString CQuorvexExtension::GetHtml(const wchar_t*) { return CString(); }
