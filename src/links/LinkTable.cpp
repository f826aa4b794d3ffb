#include "host/QuorvexExtension.h"

void CQuorvexExtension::SetSiteStructure(const wchar_t*) {}
void CQuorvexExtension::SetPublishFolders(CStringArray&) {}
int CQuorvexExtension::GetURLCount() { return 0; }
CString CQuorvexExtension::GetURL(int) { return CString(); }
void CQuorvexExtension::SetURL(int, const wchar_t*) {}
