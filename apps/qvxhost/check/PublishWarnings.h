#pragma once
// The check as publish runs it: the findings as warnings, or with --strict as the reason to publish
// nothing.

#include "check/HostCheck.h"
#include "compose/Plan.h"

class CSiteStructure;

namespace check
{
// Begun on the widgets as loaded, before any of their links is rewritten; the page is parsed while
// publish goes on with work that writes nothing.
class CPublishCheck
{
public:
    CPublishCheck(HostContext& ctx, const compose::CPlan& plan, const std::vector<compose::CWidget>& widgets,
                  const CSiteStructure& site);

    // Prints every finding of the page's widgets to standard error, one a line. With --strict and
    // any finding, throws HostError: to be called before anything is written.
    void Report();

private:
    HostContext& m_ctx;
    const compose::CPlan& m_plan;
    CPendingPage m_pending;
};
} // namespace check
