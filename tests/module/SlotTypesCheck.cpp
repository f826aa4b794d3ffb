// The header's types of every export and slot against the hand-written list (see SlotTypes.cmake);
// a mismatch stops the build of this test program.

#include "host/QuorvexExtension.h"

#include <type_traits>

#include "SlotTypes.inc"
