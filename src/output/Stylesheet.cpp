#include "host/QuorvexExtension.h"

CString CQuorvexExtension::GetCSS() { return CString(); }
