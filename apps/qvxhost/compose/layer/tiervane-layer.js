// The host's page layer: makes each published menu usable by keyboard, screen reader, touch and
// reduced motion. It runs after the widget's own script and works with the classes that script
// sets ("open", "close", "active"): it never replaces the widget's handlers, it follows them.
//
// tiervaneLayer.enhance(id, {label}) is called once per widget from the page's ready script.
(function () {
  'use strict';

  var FADED = 0.3;          // the design's opacity of a label at rest
  var AA = 4.5;             // contrast that normal text needs
  var OPEN_WITHIN = 1200;   // ms from the click until the last column or sub-item has arrived
  var reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
  var locks = 0;
  var saved = null;
  var madeInert = null;     // what the open dialog made inert, to be given back on close

  // --- Keys ----------------------------------------------------------------------------------

  // The key that was pressed, from whichever of key, code and keyCode the engine fills in: some
  // send key "Unidentified" for Tab, Enter, Space and Escape.
  var CODES = { Tab: 'Tab', Enter: 'Enter', NumpadEnter: 'Enter', Space: ' ', Escape: 'Escape' };
  var KEY_CODES = { 9: 'Tab', 13: 'Enter', 32: ' ', 27: 'Escape' };
  var OLD_NAMES = { Spacebar: ' ', Esc: 'Escape' };
  function keyOf(e) {
    if (e.key && e.key !== 'Unidentified') return OLD_NAMES[e.key] || e.key;
    return CODES[e.code] || KEY_CODES[e.keyCode] || e.key;
  }

  // --- Colours -----------------------------------------------------------------------------

  function parseColour(text) {
    var m = /rgba?\(\s*([\d.]+)[,\s]+([\d.]+)[,\s]+([\d.]+)(?:\s*[,/]\s*([\d.]+)(%?))?\s*\)/.exec(text);
    if (!m) return null;
    var a = m[4] === undefined ? 1 : Number(m[4]) / (m[5] ? 100 : 1);
    return [Number(m[1]), Number(m[2]), Number(m[3]), a];
  }

  function over(top, under) {
    var a = top[3];
    return [0, 1, 2].map(function (i) { return top[i] * a + under[i] * (1 - a); }).concat(1);
  }

  function luminance(c) {
    var v = [0, 1, 2].map(function (i) {
      var s = c[i] / 255;
      return s <= 0.04045 ? s / 12.92 : Math.pow((s + 0.055) / 1.055, 2.4);
    });
    return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
  }

  function contrast(a, b) {
    var la = luminance(a), lb = luminance(b);
    return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
  }

  // The lowest opacity, not below the design's, at which text of one colour keeps AA contrast
  // on the other; null when not even full opacity does.
  function fadedOpacity(text, background) {
    var at = function (alpha) { return contrast(over([text[0], text[1], text[2], alpha], background), background); };
    if (at(FADED) >= AA) return FADED;
    if (at(1) < AA) return null;
    var low = FADED, high = 1;
    for (var i = 0; i < 20; ++i) {
      var mid = (low + high) / 2;
      if (at(mid) >= AA) high = mid; else low = mid;
    }
    return Math.ceil(high * 1000) / 1000;
  }

  // The colour an element stands on: its own background or the first one behind it, on white.
  function backgroundOf(el) {
    var layers = [];
    for (; el && el.nodeType === 1; el = el.parentElement) {
      var c = parseColour(getComputedStyle(el).backgroundColor);
      if (c && c[3] > 0) {
        layers.push(c);
        if (c[3] >= 1) break;
      }
    }
    return layers.reduceRight(function (under, top) { return over(top, under); }, [255, 255, 255, 1]);
  }

  // --- The page behind ---------------------------------------------------------------------

  // The page's scroll bar and the body's padding beside it, read before anything is written.
  function measureScroll() {
    var bar = window.innerWidth - document.documentElement.clientWidth;
    return { bar: bar, padding: bar > 0 ? parseFloat(getComputedStyle(document.body).paddingRight) : 0 };
  }

  // The page stops scrolling; the padding takes the scroll bar's place, so that nothing shifts.
  function lockScroll(measured) {
    if (locks++ > 0) return;
    var html = document.documentElement, body = document.body;
    saved = { overflow: html.style.overflow, padding: body.style.paddingRight };
    html.style.overflow = 'hidden';
    if (measured.bar > 0) body.style.paddingRight = (measured.padding + measured.bar) + 'px';
  }

  function unlockScroll() {
    if (locks === 0 || --locks > 0) return;
    document.documentElement.style.overflow = saved.overflow;
    document.body.style.paddingRight = saved.padding;
  }

  function visible(el) {
    return el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
  }

  function isActivation(e) {
    var key = keyOf(e);
    return key === ' ' || key === 'Enter';
  }

  // Everything beside the open dialog is inert, so that neither focus nor a screen reader's
  // cursor leaves it. What was inert already stays so, and only what the dialog made inert is
  // given back.
  function inertOutside(dialog) {
    madeInert = [];
    Array.prototype.forEach.call(document.body.children, function (el) {
      if (el === dialog || el.hasAttribute('inert')) return;
      el.setAttribute('inert', '');
      madeInert.push(el);
    });
  }

  function restoreOutside() {
    if (!madeInert) return;
    madeInert.forEach(function (el) { el.removeAttribute('inert'); });
    madeInert = null;
  }

  // The text a label shows, without its markup and without what inline icons say about themselves.
  function shownText(el) {
    var text = '';
    var walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    for (var node = walker.nextNode(); node; node = walker.nextNode())
      if (!(node.parentElement && node.parentElement.closest('svg'))) text += node.nodeValue;
    return text.replace(/\s+/g, ' ').trim();
  }

  // The widget's font with a sans-serif family behind it, unless it ends in a generic family.
  var GENERIC = /(^|,)\s*(serif|sans-serif|monospace|cursive|fantasy|system-ui|math|emoji|fangsong|ui-[a-z-]+)\s*$/i;
  function withFallback(family) {
    return !family || GENERIC.test(family) ? null : family + ', sans-serif';
  }

  // Durations of a row of animations that start together and end one after another: the design's
  // step between neighbours, or a shorter one where the last would end after `within` ms.
  function spread(count, first, step, within) {
    if (count > 1) step = Math.min(step, Math.max(0, within - first) / (count - 1));
    var out = [];
    for (var n = 0; n < count; ++n) out.push(Math.round(first + step * n));
    return out;
  }

  // --- One widget ----------------------------------------------------------------------------

  function enhance(id, options) {
    var menu = document.getElementById(id);
    var trigger = document.getElementById(id + '-button');
    var closer = document.getElementById(id + '-close');
    if (!menu || !trigger || !closer || menu.hasAttribute('data-tv-layer')) return;
    menu.setAttribute('data-tv-layer', '');
    var label = (options && options.label) || 'Menu';
    var isOpen = false;

    // The overlay and its close control become one modal dialog at the end of the body, out of
    // any stacking context of the page around the trigger.
    var dialog = document.createElement('div');
    dialog.id = id + '-dialog';
    dialog.setAttribute('role', 'dialog');
    dialog.setAttribute('aria-modal', 'true');
    dialog.setAttribute('aria-label', label);
    dialog.hidden = true;
    dialog.appendChild(menu);
    dialog.appendChild(closer);
    document.body.appendChild(dialog);

    trigger.setAttribute('role', 'button');
    trigger.setAttribute('aria-label', label);
    trigger.setAttribute('aria-haspopup', 'dialog');
    trigger.setAttribute('aria-controls', dialog.id);
    trigger.setAttribute('aria-expanded', 'false');

    closer.setAttribute('role', 'button');
    closer.setAttribute('tabindex', '0');
    closer.setAttribute('aria-label', 'Close');

    var entries = Array.prototype.filter.call(menu.children, function (li) { return li.classList.contains('menu-link'); });
    var parents = entries.filter(function (li) { return li.classList.contains('sub'); });
    var family = withFallback(getComputedStyle(menu).fontFamily);
    if (family) menu.style.fontFamily = family;
    // Tooltips (and with them the accessible descriptions) say what the label says.
    Array.prototype.forEach.call(menu.querySelectorAll('a[title]'), function (a) {
      var text = shownText(a);
      if (text) a.setAttribute('title', text);
      else a.removeAttribute('title');
    });
    // The columns arrive within OPEN_WITHIN ms, and so do the sub-items of an unfolded panel.
    spread(entries.length, 600, 200, OPEN_WITHIN).forEach(function (ms, n) {
      entries[n].style.setProperty('--tv-in', ms + 'ms');
    });
    parents.forEach(function (li) {
      var subs = li.querySelectorAll('.submenu > .sub-item');
      spread(subs.length, 1000, 200, OPEN_WITHIN).forEach(function (ms, n) {
        subs[n].style.setProperty('--tv-in', ms + 'ms');
      });
    });
    menu.classList.add('tv-spread');
    entries.forEach(function (li) {
      var anchor = li.querySelector('.text-item');
      if (anchor && anchor.firstElementChild) anchor.firstElementChild.setAttribute('dir', 'auto');
    });
    Array.prototype.forEach.call(menu.querySelectorAll('.sub-item > a'), function (a) { a.setAttribute('dir', 'auto'); });
    Array.prototype.forEach.call(menu.querySelectorAll('i, svg'), function (icon) { icon.setAttribute('aria-hidden', 'true'); });
    parents.forEach(function (li, n) {
      var anchor = li.querySelector('.text-item');
      var panel = li.querySelector('.submenu');
      if (!anchor || !panel) return;
      panel.id = panel.id || id + '-sub-' + (n + 1);
      anchor.setAttribute('role', 'button');
      anchor.setAttribute('aria-controls', panel.id);
      anchor.addEventListener('click', function (e) { e.preventDefault(); });
      anchor.addEventListener('keydown', function (e) {
        if (!isActivation(e)) return;
        e.preventDefault();               // no scrolling, and no second click from the link itself
        anchor.click();
      });
      // After the widget has toggled this entry. A click on a sub-item follows its link and leaves
      // the panel unfolded; unfolding one entry folds the others.
      li.addEventListener('click', function (e) {
        if (panel.contains(e.target)) li.classList.add('active');
        if (li.classList.contains('active'))
          parents.forEach(function (other) { if (other !== li) other.classList.remove('active'); });
        sync();
      });
    });

    // Everything a screen reader is told follows the classes, whoever set them. A class "open"
    // dropped while the layer holds the menu open comes from a close timer that outlived the
    // close it was set for: the menu stays open.
    function sync() {
      if (isOpen && !menu.classList.contains('open')) menu.classList.add('open');
      dialog.hidden = !menu.classList.contains('open');
      trigger.setAttribute('aria-expanded', String(isOpen));
      parents.forEach(function (li) {
        var anchor = li.querySelector('.text-item');
        if (anchor) anchor.setAttribute('aria-expanded', String(li.classList.contains('active')));
      });
    }
    new MutationObserver(sync).observe(menu, { attributes: true, attributeFilter: ['class'], subtree: true });

    var anchors = entries.map(function (li) { return li.querySelector('.text-item'); });

    // Labels faded as far as the design wants and contrast allows, per item colour: the colours
    // as the widget sets them (a colour this layer wrote at an earlier opening is taken back first).
    function readColours() {
      return entries.map(function (li, n) {
        return anchors[n] && { text: parseColour(getComputedStyle(anchors[n]).color), background: backgroundOf(li) };
      });
    }

    function fadeLabels(read) {
      read.forEach(function (r, n) {
        if (!r || !r.text) return;
        var alpha = fadedOpacity(r.text, r.background);
        if (alpha === null) {
          // Not even the design's own colours meet AA: the label takes black or white.
          var black = [0, 0, 0, 1], white = [255, 255, 255, 1];
          var dark = contrast(black, r.background) >= contrast(white, r.background);
          anchors[n].style.color = dark ? '#000' : '#FFF';
          alpha = fadedOpacity(dark ? black : white, r.background) || 1;
        }
        // Written on the label, whose opacity it is, and only when it changes: on the entry it
        // would be inherited by every sub-item, and a large menu styled once more as a whole.
        if (anchors[n].style.getPropertyValue('--tv-faded') !== String(alpha))
          anchors[n].style.setProperty('--tv-faded', String(alpha));
      });
    }

    // The narrowest a column gets while two others are widened.
    function narrowest() {
      var n = entries.length;
      return menu.clientWidth / (n <= 2 ? n : 2 * n - 2);
    }

    // Rows without measuring: where the widget's breakpoint says so, and where the columns would be
    // thinner than any label (a line of text of at least 8 px and the 4 px beside it); null when
    // only the labels' sizes tell.
    function rowsByStyle() {
      if (getComputedStyle(menu).flexDirection.indexOf('column') === 0) return true;
      if (entries.length === 0) return false;
      var n = entries.length;
      return window.innerWidth / (n <= 2 ? n : 2 * n - 2) < 12 ? true : null;
    }

    // Columns or rows: rows where turned labels would be thicker than the narrowest column.
    // Measured with every label at rest (tv-measure), whatever the pointer is on.
    function measureRows() {
      var thickest = 0;
      entries.forEach(function (li) {
        var text = li.querySelector('.text-item > span:not(.icon)');
        if (text) thickest = Math.max(thickest, text.offsetHeight);
      });
      return thickest + 4 > narrowest();
    }

    function layout() {
      menu.classList.remove('tv-rows');
      var rows = rowsByStyle();
      if (rows === null) {
        menu.classList.add('tv-measure');
        rows = measureRows();
        menu.classList.remove('tv-measure');
      }
      menu.classList.toggle('tv-rows', rows);
    }

    function focusables() {
      return Array.prototype.filter.call(
        dialog.querySelectorAll('a[href], [tabindex="0"]'), visible);
    }

    // The first control a visitor reaches.
    function firstFocusable() {
      var all = dialog.querySelectorAll('a[href], [tabindex="0"]');
      for (var i = 0; i < all.length; ++i) if (visible(all[i])) return all[i];
      return null;
    }

    // The opening styles the menu once, however many entries there are, and lays it out only
    // where a few columns need their labels measured: the page's scroll bar is read before the
    // menu is shown, everything else is read before anything is written, and the browser lays the
    // menu out in its next frame. Only what changed since the last opening is written.
    function opened() {
      if (isOpen) return;
      isOpen = true;
      var scroll = measureScroll();
      anchors.forEach(function (anchor) { if (anchor && anchor.style.color) anchor.style.removeProperty('color'); });
      menu.classList.remove('tv-rows');
      var rows = rowsByStyle();
      if (rows === null) menu.classList.add('tv-measure');
      else menu.classList.toggle('tv-rows', rows);
      dialog.hidden = false;
      var colours = readColours();
      var measured = rows === null ? measureRows() : rows;
      var first = firstFocusable();
      if (first) first.focus({ preventScroll: true });
      fadeLabels(colours);
      if (rows === null) {
        menu.classList.remove('tv-measure');
        menu.classList.toggle('tv-rows', measured);
      }
      lockScroll(scroll);
      inertOutside(dialog);
      sync();
    }

    function closed() {
      if (!isOpen) return;
      isOpen = false;
      parents.forEach(function (li) { li.classList.remove('active'); });
      if (reducedMotion.matches) menu.classList.remove('open');
      restoreOutside();
      unlockScroll();
      sync();
      trigger.focus({ preventScroll: true });
    }

    // The widget's own click handlers run first; these follow what they did.
    trigger.addEventListener('click', function (e) {
      e.preventDefault();                   // no "#id" in the address or the history
      if (menu.classList.contains('close')) {
        // Pressed again while the menu folds away: it comes back.
        menu.classList.remove('close');
        closer.style.display = 'block';
      }
      if (menu.classList.contains('open')) opened();
    });
    trigger.addEventListener('keydown', function (e) {
      if (!isActivation(e)) return;
      e.preventDefault();                   // no scrolling, and one click whatever the engine
      trigger.click();
    });
    closer.addEventListener('click', function () {
      if (menu.classList.contains('close') || !menu.classList.contains('open')) closed();
    });
    closer.addEventListener('keydown', function (e) {
      if (!isActivation(e)) return;
      e.preventDefault();
      closer.click();
    });

    dialog.addEventListener('keydown', function (e) {
      if (!isOpen) return;
      var key = keyOf(e);
      if (key === 'Escape') {
        e.preventDefault();
        closer.click();
      } else if (key === 'Tab') {
        var all = focusables();
        if (all.length === 0) return;
        var at = all.indexOf(document.activeElement);
        var next = e.shiftKey ? (at <= 0 ? all.length - 1 : at - 1) : (at === all.length - 1 ? 0 : at + 1);
        e.preventDefault();
        all[next].focus();
      }
    });
    // The entry that holds keyboard focus is lit as a hovered one is; focus that only follows a
    // click or a tap lights nothing.
    function markFocus() {
      var target = document.activeElement;
      var keyboard = true;
      try { keyboard = target.matches(':focus-visible'); } catch (e) { /* no :focus-visible: assume keys */ }
      entries.forEach(function (li) { li.classList.toggle('tv-focus', keyboard && li.contains(target)); });
    }
    dialog.addEventListener('focusin', markFocus);
    dialog.addEventListener('focusout', function () { setTimeout(markFocus, 0); });

    // Focus that lands outside the open dialog is brought back into it.
    document.addEventListener('focusin', function (e) {
      if (isOpen && !dialog.contains(e.target)) {
        var first = focusables()[0];
        if (first) first.focus({ preventScroll: true });
      }
    });
    window.addEventListener('resize', function () { if (isOpen) layout(); });
    sync();
  }

  window.tiervaneLayer = { enhance: enhance };
})();
