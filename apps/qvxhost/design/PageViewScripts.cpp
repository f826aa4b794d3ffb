/*
 * Holds the JavaScript that CPageView runs in the live page to open the menu, tell when it stands
 * still, and tie items to index paths. With the menu open, ApplyOpenState runs kOpen, then
 * WaitUntilSettled polls kRunning; the two share window.qvxDesignOpening, so they must run in the
 * same script world. kDesigner is handed over through SetOwnScript and leaves its functions on
 * window for later calls. Its pathOf turns a clicked element into 0-based indexes, [2, 0] for the
 * third entry's first sub-item, and itemAt turns such a path back into the element to measure or
 * mark.
 */
#include "design/PageViewScripts.h"

namespace pagescripts
{
// The preview shows states, not animations: the menu stands open at once, and the page is still
// when it is photographed.
const char kOpen[] = R"(
(function () {
    if (!document.getElementById('qvx-design-still')) {
        var still = document.createElement('style');
        still.id = 'qvx-design-still';
        still.textContent = '*, *::before, *::after { transition-duration: 0s !important; ' +
            'transition-delay: 0s !important; animation-duration: 0s !important; animation-delay: 0s !important; }';
        document.head.appendChild(still);
    }
    // Until the buttons have been pressed the page does not count as settled: on a large menu the
    // ready handlers and the click take longer than a poll.
    window.qvxDesignOpening = true;
    var open = function () {
        window.qvxDesignOpening = false;
        document.querySelectorAll('a[id$="-button"]').forEach(function (button) {
            var menu = document.getElementById(button.id.slice(0, -'-button'.length));
            if (menu && !menu.classList.contains('open'))
                button.click();
        });
        // The page moves focus into the menu it opens, and focus given without a mouse is shown
        // as keyboard focus: the first entry would stand lit and wide, and a click meant for the
        // column beside it would land on it. The designer's page stands as after a visitor's
        // click, with nothing focused.
        var focused = document.activeElement;
        if (focused && focused !== document.body && focused.blur)
            focused.blur();
    };
    // jQuery 3 runs the page's ready handlers after a turn of the event loop, which can come
    // after the page reports itself loaded: the buttons are pressed once they have handlers.
    if (window.jQuery)
        window.jQuery(open);
    else
        open();
    return true;
})()
)";

// The value of this expression is the script's result, and CPageView takes zero as still: 1 while
// the opening is pending, plus the animations in play. A pending opening with two running
// transitions gives 3; once the buttons are pressed and the transitions end it gives 0. Where
// kOpen has not run, the flag is undefined and adds nothing. getAnimations can also list paused
// animations, or finished ones holding their last frame, hence the filter on playState. An
// animation repeating without end keeps the sum above zero, so the caller gives up after 200 waits
// of 50 ms and carries on as if settled.
const char kRunning[] = R"(
(window.qvxDesignOpening ? 1 : 0) +
    document.getAnimations().filter(function (a) { return a.playState === 'running'; }).length
)";

// Items are found by their classes, as the menu's own script finds them: top-level entries are
// the "menu-link" children of the menu list, sub-items the "sub-item" children of an entry's
// "submenu" list.
const char kDesigner[] = R"(
(function () {
    function children(parent, cls) {
        return parent ? Array.prototype.filter.call(parent.children, function (el) {
            return el.classList.contains(cls);
        }) : [];
    }
    function entries(menu) { return children(menu, 'menu-link'); }
    function subItems(entry) { return children(entry.querySelector(':scope > .submenu'), 'sub-item'); }
    function theMenu() { return document.querySelector('ul.menu'); }

    function pathOf(node) {
        var el = node && node.nodeType === 1 ? node : node && node.parentElement;
        var li = el && el.closest('li.sub-item, li.menu-link');
        if (!li) return null;
        if (li.classList.contains('sub-item')) {
            var entry = li.parentElement && li.parentElement.closest('li.menu-link');
            if (!entry) return null;
            return [entries(entry.parentElement).indexOf(entry), subItems(entry).indexOf(li)];
        }
        return [entries(li.parentElement).indexOf(li)];
    }

    // A click selects the item; its link is not followed. With Ctrl or Shift it is, and the
    // designer offers it to the desktop's browser.
    document.addEventListener('click', function (e) {
        if (!e.isTrusted || e.button !== 0) return;
        var path = pathOf(e.target);
        if (!path || path.indexOf(-1) >= 0) return;
        if (!(e.ctrlKey || e.metaKey || e.shiftKey) && e.target.closest('a')) e.preventDefault();
        if (window.qvxDesignHost) window.qvxDesignHost.itemClicked(path);
    }, true);

    function itemAt(path) {
        var entry = entries(theMenu())[path[0]];
        return entry && (path.length > 1 ? subItems(entry)[path[1]] : entry);
    }

    // Where the item's own link is drawn, in the page's pixels: [left, top, width, height].
    window.qvxDesignBox = function (path) {
        var item = path.length ? itemAt(path) : null;
        var link = item && item.querySelector(':scope > a');
        if (!link) return null;
        var box = link.getBoundingClientRect();
        return [box.left, box.top, box.width, box.height];
    };

    window.qvxDesignHighlight = function (path, unfold) {
        if (!document.getElementById('qvx-design-mark')) {
            var mark = document.createElement('style');
            mark.id = 'qvx-design-mark';
            mark.textContent = '.qvx-design-selected > a { outline: 3px solid #E8590C !important; outline-offset: -3px; }' +
                '@media (forced-colors: active) { .qvx-design-selected > a { outline-color: Highlight !important; } }';
            document.head.appendChild(mark);
        }
        document.querySelectorAll('.qvx-design-selected').forEach(function (el) {
            el.classList.remove('qvx-design-selected');
        });
        if (path.length === 0) return true;
        var all = entries(theMenu());
        var entry = all[path[0]];
        var item = itemAt(path);
        if (!item) return false;
        // One entry unfolded at a time, as when the visitor unfolds it.
        if (unfold && entry.classList.contains('sub') && !entry.classList.contains('active')) {
            all.forEach(function (other) { if (other !== entry) other.classList.remove('active'); });
            entry.classList.add('active');
        }
        item.classList.add('qvx-design-selected');
        item.scrollIntoView({ block: 'nearest' });
        return true;
    };
})();
)";
} // namespace pagescripts
