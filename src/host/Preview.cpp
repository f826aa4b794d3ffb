#include "QuorvexExtension.h"

// Design-time picture of the trigger button; painted once the device context layer exists.
void CQuorvexExtension::Draw(HDC, const RECT*) {}
