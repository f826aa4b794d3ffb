#pragma once
// The scripts the live page runs for the designer.

namespace pagescripts
{
// In the page's world: the menu stands open at once and stays still; sets window.qvxDesignOpening
// until its buttons have been pressed.
extern const char kOpen[];
// In the page's world: how many things still move (animations, an opening not yet done).
extern const char kRunning[];
// In the designer's world, on every page: reports clicks on items through
// window.qvxDesignHost.itemClicked(path) and defines window.qvxDesignHighlight(path, unfold).
extern const char kDesigner[];
} // namespace pagescripts
