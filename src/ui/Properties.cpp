#include "host/QuorvexExtension.h"

// The properties sheet; opened here once its pages exist.
void CQuorvexExtension::Properties(HWND) {}
