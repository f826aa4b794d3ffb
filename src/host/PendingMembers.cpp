#include "QuorvexExtension.h"

// Weak stand-ins for members whose real definitions are still being written elsewhere in the tree,
// so that the module links meanwhile. A strong definition replaces each one; this file goes away
// once all of them exist.
__attribute__((weak)) void CQuorvexExtension::GetIconFontMap(LPCTSTR, CStringArray&) {}
__attribute__((weak)) CString CQuorvexExtension::GetIconFontGlyph(LPCTSTR, LPCTSTR) { return CString(); }
__attribute__((weak)) CString CQuorvexExtension::GetIconSVG(LPCTSTR, LPCTSTR) { return CString(); }
__attribute__((weak)) CString CQuorvexExtension::GetIconFontFileName(LPCTSTR) { return CString(); }
__attribute__((weak)) CString CQuorvexExtension::GetFamilyName(LPCTSTR pszFont) { return pszFont; }
__attribute__((weak)) CString CQuorvexExtension::GetFontAwesomeFileName() { return CString(); }
