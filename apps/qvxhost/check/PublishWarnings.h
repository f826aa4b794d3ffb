#pragma once
// The check as publish runs it: the findings as warnings, or with --strict as the reason to publish
// nothing.

#include "compose/Plan.h"

class CSiteStructure;

namespace check
{
// Prints every finding of the page's widgets to standard error, one a line. With --strict and any
// finding, throws HostError, before anything is written.
void WarnBeforePublish(HostContext& ctx, const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets,
                       const CSiteStructure& site);
} // namespace check
