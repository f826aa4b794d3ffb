#pragma once
// publish --sanitize: the page's widgets replaced by copies whose texts LabelSanitize reduced.

#include "publish/Plan.h"

namespace check
{
// Labels keep label markup only; script and data links, and links to files named like the page's
// own, become empty; style settings lose what would end them; a breakpoint that is no number takes
// the default.
void SanitizeWidgets(HostContext& ctx, const publish::CPlan& plan, std::vector<publish::CWidget>& widgets);
} // namespace check
