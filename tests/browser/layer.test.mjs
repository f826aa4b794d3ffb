// The host's page layer as its visitors use it: by keyboard, pointer, touch and with reduced
// motion, at the four window sizes; many items and long texts; several widgets on one page.

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFile, mkdir, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import {
  CANNOT, ENGINE, FAST, SCREENSHOT_DIR, SIZES, allOf, closedDown, longTimersDone, openPage, settled, sharedBrowser,
  watchLongTimers, wheelAndSettle,
} from './support.mjs';
import { targetOf } from './engines/in-page.mjs';

// About 100 ms at 60 frames a second. Frames, not milliseconds: a busy machine spaces frames
// tens of milliseconds apart, but a motion that is not reduced runs for 600 ms whatever the load.
const REDUCED_FRAMES = 6;
const FIGURES_DIR = process.env.FIGURES_DIR ?? join(SCREENSHOT_DIR, '..', 'figures');

const session = sharedBrowser();
before(() => mkdir(FIGURES_DIR, { recursive: true }));

const url = (name) => `${session.server.url}/layer/${name}/index.html`;
const sizeName = ({ width, height }) => `${width}x${height}`;

// A widget page at one window size, its close timer watched; unless asked otherwise its
// animations play fast (support.mjs says when that is fair).
function layerPage(t, name, { width, height }, options = {}) {
  return openPage(t, session.browser, url(name), width, { height, init: watchLongTimers, rate: FAST, ...options });
}

// Holds the widget's close timer from now on, until closeNow() runs it out: a case that has seen
// a close begin does not wait for the clock to end it.
const holdClose = (page) => page.evaluate(() => window.holdLongTimers());
async function closeNow(page, id = 'menu') {
  await page.evaluate(() => window.runLongTimers());
  await closedDown(page, id);
}

// The page a site owner puts the widget on: long enough to scroll, with a fixed footer bar of its
// own above the ordinary content and a link behind the overlay.
async function dress(page) {
  await page.evaluate(() => {
    const bar = document.createElement('footer');
    bar.id = 'site-bar';
    bar.style.cssText = 'position: fixed; left: 0; right: 0; bottom: 0; height: 60px; background: #222; z-index: 10';
    bar.innerHTML = '<a href="#elsewhere" id="behind" style="color: #fff">Behind</a>';
    const tall = document.createElement('div');
    tall.style.height = '3000px';
    document.body.append(tall, bar);
  });
}

// What a visitor and a screen reader get of one widget right now.
function probe(page, id = 'menu') {
  return page.evaluate((id) => {
    const rect = (el) => { const r = el.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; };
    const ul = document.getElementById(id);
    const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    const active = document.activeElement;
    return {
      open: ul.classList.contains('open'),
      closing: ul.classList.contains('close'),
      rows: ul.classList.contains('tv-rows'),
      display: getComputedStyle(ul).display,
      dialog: (() => {
        const d = ul.closest('[role="dialog"]');
        return d && { id: d.id, modal: d.getAttribute('aria-modal'), label: d.getAttribute('aria-label'), hidden: d.hidden };
      })(),
      trigger: (() => {
        const t = document.getElementById(`${id}-button`);
        return Object.fromEntries(['role', 'aria-label', 'aria-haspopup', 'aria-controls', 'aria-expanded']
          .map((a) => [a, t.getAttribute(a)]));
      })(),
      focus: active === document.body ? 'body'
        : active.id || (active.closest('li.sub-item') ? `sub:${active.textContent.trim()}`
          : active.classList.contains('text-item') ? `item:${active.textContent.trim()}` : active.outerHTML.slice(0, 40)),
      focusVisible: active.matches(':focus-visible'),
      entries: [...ul.querySelectorAll(':scope > li.menu-link')].map((li) => {
        const anchor = li.querySelector('.text-item');
        const text = anchor.querySelector('span:not(.icon)');
        const panel = li.querySelector('.submenu');
        return {
          text: anchor.textContent.trim(),
          box: rect(li),
          label: rect(text),
          expanded: anchor.getAttribute('aria-expanded'),
          // The arrow of an entry with sub-items points up while its panel is unfolded.
          arrowUp: (() => {
            const icon = anchor.querySelector('.icon');
            return icon ? getComputedStyle(icon).transform.startsWith('matrix(-1, ') : null;
          })(),
          active: li.classList.contains('active'),
          panel: panel && shown(panel) && Number(getComputedStyle(panel).opacity) > 0 ? rect(panel) : null,
          subItems: [...li.querySelectorAll('.sub-item > a')].map((a) => ({
            text: a.textContent.trim(), shown: shown(a), box: rect(a),
            overflows: a.scrollWidth > a.clientWidth + 1,
          })),
        };
      }),
      scrollY: window.scrollY,
      href: location.href,
      history: history.length,
    };
  }, id);
}

const overlap = (a, b) => a.x < b.x + b.w - 0.5 && b.x < a.x + a.w - 0.5 && a.y < b.y + b.h - 0.5 && b.y < a.y + a.h - 0.5;

// The texts of the elements a pointer cannot reach: for each element, scrolled into view in its
// overlay, whether a pointer at its middle hits the link or button that it belongs to.
function unreachable(page, selector) {
  return page.evaluate((selector) => [...document.querySelectorAll(selector)].filter((el) => {
    el.scrollIntoView({ block: 'nearest', inline: 'nearest' });
    const r = el.getBoundingClientRect();
    const x = r.x + r.width / 2, y = r.y + r.height / 2;
    const inView = x >= 0 && y >= 0 && x < innerWidth && y < innerHeight;
    const hit = document.elementFromPoint(x, y);
    return !(inView && !!hit && hit.closest('a') === el.closest('a'));
  }).map((el) => el.textContent.trim()), selector);
}

async function assertRing(page, selector) {
  const ring = await page.evaluate((selector) => {
    const el = document.querySelector(selector);
    const s = getComputedStyle(el);
    let opacity = 1;
    for (let e = el; e; e = e.parentElement) opacity *= Number(getComputedStyle(e).opacity);
    // The ring's outer edge, and where it can be seen whole: inside its entry (a neighbour paints
    // over anything beyond) and inside the window.
    const grow = parseFloat(s.outlineOffset) + parseFloat(s.outlineWidth);
    const r = el.getBoundingClientRect();
    const box = { left: r.left - grow, top: r.top - grow, right: r.right + grow, bottom: r.bottom + grow };
    const entry = el.closest('li.menu-link')?.getBoundingClientRect() ?? { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    const within = (a, b) => a.left >= b.left - 0.5 && a.top >= b.top - 0.5 && a.right <= b.right + 0.5 && a.bottom <= b.bottom + 0.5;
    const whole = within(box, entry) && within(box, { left: 0, top: 0, right: innerWidth, bottom: innerHeight });
    return { style: s.outlineStyle, width: parseFloat(s.outlineWidth), colour: s.outlineColor, opacity, whole };
  }, selector);
  assert.equal(ring.style, 'solid', `${selector} shows a focus ring`);
  assert.ok(ring.width >= 2, `${selector} ring ${ring.width}px`);
  assert.ok(ring.opacity === 1 && !/rgba\(.*, 0(\.\d+)?\)$/.test(ring.colour), `${selector} ring at full opacity: ${JSON.stringify(ring)}`);
  assert.ok(ring.whole, `${selector}: the ring is cut by its entry or the window`);
}

const SAMPLE = { items: ['HOME', 'BLOG', 'WORK', 'ABOUT'], parents: [1, 2] };

// How long the menu moves after a click on the element, until every animation in it has ended
// (the columns, their labels, the sub-items of an unfolded panel) and, when it opens, every entry
// has its size. `scheduled` is what the page asks for: from the first frame that starts one of
// them to the end the last one is timed to reach (what moved before the click is not counted, nor
// the sub-items' hover bars, which follow the pointer wherever the unfolding leaves it, nor what
// moves in an entry that lies beyond the overlay's scrolled view, where no one sees it). `wall` is
// the clock from the click to the first frame that sees it all done, which a busy machine
// stretches. The click is the page's own, so that no pointer rests on an entry.
function timeToSettle(page, selector, { opening = true } = {}) {
  return page.evaluate(([selector, opening]) => new Promise((resolve) => {
    const ul = document.getElementById('menu');
    const seen = new Set();
    const target = document.querySelector(selector);
    // The document's animations of the menu: not every engine gives an element those of its subtree.
    const ofMenu = () => document.getAnimations().filter((a) => ul.contains(a.effect?.target ?? null));
    const before = new Set(ofMenu());
    // Whether the entry of an animated element has its place in the overlay's view; its place in
    // the layout, as a motion that slides it in from outside the window ends there.
    const inView = (el) => {
      const li = el.closest('#menu > li');
      if (!li) return true;
      const top = li.offsetTop - ul.scrollTop, left = li.offsetLeft - ul.scrollLeft;
      return top < ul.clientHeight && top + li.offsetHeight > 0 && left < ul.clientWidth && left + li.offsetWidth > 0;
    };
    const note = (list) => {
      for (const a of list) if (!before.has(a) && !a.effect.pseudoElement && inView(a.effect.target)) seen.add(a);
    };
    target.addEventListener('click', () => {
      const start = performance.now();
      // What the click starts, as soon as the page's handlers have run and its style is computed:
      // an engine may play a short animation through between two frames.
      getComputedStyle(ul).width;
      note(ofMenu());
      const frame = () => {
        const moving = ofMenu().filter((a) => a.pending || a.playState === 'running');
        note(moving);
        const done = moving.length === 0 && (!opening || [...ul.children].every((li) => li.getBoundingClientRect().height > 0));
        if (!done && performance.now() - start < 30000) return requestAnimationFrame(frame);
        const all = [...seen];
        const started = all.filter((a) => a.startTime !== null).map((a) => a.startTime);
        const first = started.length ? Math.min(...started) : 0;
        const end = (a) => (a.startTime ?? first) - first + a.effect.getComputedTiming().endTime / a.playbackRate;
        const last = all.reduce((a, b) => (end(b) > end(a) ? b : a), all[0]);
        resolve({ wall: performance.now() - start, scheduled: last ? end(last) : 0, animations: seen.size,
          last: last && `${last.animationName ?? last.transitionProperty} ${last.effect.target.className}` });
      };
      requestAnimationFrame(frame);
    }, { once: true });
    target.click();
  }), [selector, opening]);
}

// The longest task of the page from a click on the trigger until its menu has settled, or until
// `within` ms have passed: from the long-task timeline where the engine keeps one, else the longest
// gap between turns of a message loop (each gap holds at least one whole task). The click's own
// handlers are timed as well. Engines without the long-task timeline (all but Chromium) take the
// message-loop path.
function longestTask(page, within = Infinity) {
  return page.evaluate((within) => new Promise((resolve) => {
    const trigger = document.getElementById('menu-button');
    const timeline = (PerformanceObserver.supportedEntryTypes ?? []).includes('longtask');
    let longest = 0, handlers = 0, running = true, clickedAt = 0;
    if (timeline) {
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) if (e.startTime >= clickedAt - 1) longest = Math.max(longest, e.duration);
      }).observe({ type: 'longtask' });
    } else {
      const channel = new MessageChannel();
      let last = performance.now();
      channel.port1.onmessage = () => {
        const now = performance.now();
        longest = Math.max(longest, now - last);
        last = now;
        if (running) channel.port2.postMessage(0);
      };
      channel.port2.postMessage(0);
    }
    window.addEventListener('click', () => { clickedAt = performance.now(); }, { capture: true, once: true });
    window.addEventListener('click', () => { handlers = performance.now() - clickedAt; }, { once: true });
    const ul = document.getElementById('menu');
    setTimeout(() => {
      trigger.click();
      const settle = () => {
        if (performance.now() - clickedAt < within && document.getAnimations().some((a) => a.playState === 'running'))
          return requestAnimationFrame(settle);
        // Entries of a long-task timeline come in after the task: one more moment for them.
        setTimeout(() => { running = false; resolve({ timeline, longest, handlers }); }, 200);
      };
      requestAnimationFrame(settle);
    }, 100);
  }), within);
}

// The largest contrast between the colour a part of the window is mostly painted in and any other
// colour that covers at least 2 % of it: how well what is drawn stands out from what it stands on.
// The part is cut from a screenshot of the whole window (the window is its size, in CSS pixels).
async function drawnContrast(page, clip) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ([png, clip]) => {
    const img = new Image();
    img.src = `data:image/png;base64,${png}`;
    await img.decode();
    const scale = img.naturalWidth / innerWidth;
    const canvas = document.createElement('canvas');
    canvas.width = Math.max(1, Math.round(clip.width * scale));
    canvas.height = Math.max(1, Math.round(clip.height * scale));
    const g = canvas.getContext('2d');
    g.drawImage(img, clip.x * scale, clip.y * scale, clip.width * scale, clip.height * scale, 0, 0, canvas.width, canvas.height);
    const { data } = g.getImageData(0, 0, canvas.width, canvas.height);
    const counts = new Map();
    for (let i = 0; i < data.length; i += 4) {
      const key = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const lum = (key) => [16, 8, 0].map((shift) => ((key >> shift) & 255) / 255)
      .map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
      .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
    const total = data.length / 4;
    const [ground] = [...counts].sort((a, b) => b[1] - a[1])[0];
    let best = 1;
    for (const [key, n] of counts) {
      if (n < total * 0.02) continue;
      const [a, b] = [lum(ground), lum(key)];
      best = Math.max(best, (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05));
    }
    return { contrast: Math.round(best * 100) / 100, colours: counts.size };
  }, [png, clip]);
}

// Keys as an engine that names none of them sends them: key "Unidentified", and the key told by
// its code or only by its key code.
function pressUnnamed(page, how, name, shiftKey = false) {
  return page.evaluate(([how, name, shiftKey]) => {
    const codes = { Tab: ['Tab', 9], Enter: ['Enter', 13], Space: ['Space', 32], Escape: ['Escape', 27] }[name];
    const e = new KeyboardEvent('keydown', {
      key: 'Unidentified', code: how === 'code' ? codes[0] : '', shiftKey, bubbles: true, cancelable: true,
    });
    const keyCode = how === 'keyCode' ? codes[1] : 0;
    if (e.keyCode !== keyCode) Object.defineProperty(e, 'keyCode', { get: () => keyCode });
    (document.activeElement ?? document.body).dispatchEvent(e);
  }, [how, name, shiftKey]);
}

describe('the page layer', { concurrency: true }, () => {
  // The longest cases first: each file's pages are handed out in the order the cases ask.
  for (const size of SIZES) {
    const at = sizeName(size);

    // Many items, long words and three scripts: whatever the size, labels stand apart, each one
    // takes its own clicks, and every sub-item of every unfolded panel can be reached.
    for (const name of ['sample', 'many', 'long']) {
      test(`${name} at ${at}: labels apart, panels below their labels, every sub-item reachable`, async (t) => {
        const page = await layerPage(t, name, size);
        await page.screenshot({ path: join(SCREENSHOT_DIR, `layer-${name}-${at}-closed.png`) });
        await page.click('#menu-button');
        await page.mouse.move(size.width - 20, 28); // over the close control, away from the entries
        await settled(page);
        await page.screenshot({ path: join(SCREENSHOT_DIR, `layer-${name}-${at}-open.png`) });
        let state = await probe(page);
        const labels = state.entries.map((e) => e.label);
        for (let i = 0; i < labels.length; ++i)
          for (let j = i + 1; j < labels.length; ++j)
            assert.ok(!overlap(labels[i], labels[j]), `${state.entries[i].text} overlaps ${state.entries[j].text}`);
        assert.deepEqual(await unreachable(page, '#menu > li > .text-item > span:not(.icon)'), [], 'labels');

        const parents = state.entries.flatMap((e, i) => (e.subItems.length ? [i] : []));
        for (const n of parents) {
          await page.click(`#menu > li:nth-child(${n + 1}) > .text-item`);
          await page.mouse.move(size.width - 20, 28);
          await settled(page);
          state = await probe(page);
          const entry = state.entries[n];
          assert.ok(entry.active && entry.panel, `${entry.text} unfolds`);
          assert.ok(!overlap(entry.panel, entry.label), `${entry.text}: its panel covers its label`);
          if (n === parents[0]) await page.screenshot({ path: join(SCREENSHOT_DIR, `layer-${name}-${at}-unfolded.png`) });
          for (const sub of entry.subItems) assert.ok(!sub.overflows, `${sub.text} runs out of its box`);
          assert.deepEqual(await unreachable(page, `#menu > li:nth-child(${n + 1}) .sub-item > a`), [], `sub-items of ${entry.text}`);
        }
        // No label runs out of the window sideways.
        for (const e of (await probe(page)).entries)
          assert.ok(e.label.x >= -1 && e.label.x + e.label.w <= size.width + 1, `${e.text} at ${JSON.stringify(e.label)}`);
        assert.deepEqual(page.errors, []);
        await page.done();
      });
    }
  }

  for (const size of SIZES) {
    const at = sizeName(size);

    test(`keyboard at ${at}: open, walk, unfold, close, all without the pointer`, async (t) => {
      const page = await layerPage(t, 'sample', size, { rate: 1 });
      await dress(page);
      // Every key press and what it left: focus, the trigger's and the focused entry's
      // aria-expanded, the menu. The walk is written out under the build.
      const walk = [];
      const press = async (key, expectFocus) => {
        await page.keyboard.press(key);
        const state = await probe(page);
        const entry = state.entries.find((e) => `item:${e.text}` === state.focus);
        walk.push([walk.length + 1, key === ' ' ? 'Space' : key, state.focus, state.trigger['aria-expanded'],
          entry?.expanded ?? '-', state.closing ? 'closing' : state.open ? 'open' : 'closed']);
        if (expectFocus) assert.equal(state.focus, expectFocus, `${key} (step ${walk.length})`);
        return state;
      };
      const presses = async (key, expected) => {
        for (const focus of expected) await press(key, focus);
      };

      let state = await press('Tab', 'menu-button');
      assert.ok(state.focusVisible);
      await assertRing(page, '#menu-button');
      assert.deepEqual(state.trigger, {
        role: 'button', 'aria-label': 'Menu', 'aria-haspopup': 'dialog', 'aria-controls': 'menu-dialog', 'aria-expanded': 'false',
      });
      const before = state;

      state = await press(' ', 'item:HOME');
      assert.ok(state.open);
      assert.equal(state.trigger['aria-expanded'], 'true');
      assert.deepEqual(state.dialog, { id: 'menu-dialog', modal: 'true', label: 'Menu', hidden: false });
      assert.deepEqual([state.scrollY, state.href, state.history], [before.scrollY, before.href, before.history],
        'Space neither scrolls nor touches the address or the history');
      await settled(page);
      await assertRing(page, '#menu > li:nth-child(1) > .text-item');

      // Tab cycles through the items and the close control, both ways.
      await presses('Tab', ['item:BLOG', 'item:WORK', 'item:ABOUT', 'menu-close', 'item:HOME']);
      await presses('Shift+Tab', ['menu-close', 'item:ABOUT', 'item:WORK', 'item:BLOG']);

      // Enter unfolds BLOG; its sub-items join the cycle right after it.
      await page.keyboard.press('Enter');
      await settled(page);
      state = await probe(page);
      walk.push([walk.length + 1, 'Enter', state.focus, state.trigger['aria-expanded'], state.entries[1].expanded, 'open']);
      assert.equal(state.focus, 'item:BLOG');
      assert.equal(state.entries[1].expanded, 'true');
      assert.ok(allOf(state.entries[1].subItems, (s) => s.shown));
      assert.deepEqual([state.scrollY, state.href, state.history], [before.scrollY, before.href, before.history]);
      await press('Tab', 'sub:Design');
      await assertRing(page, '#menu > li:nth-child(2) .sub-item:first-child > a');
      await presses('Tab', ['sub:HTML', 'sub:CSS', 'sub:JavaScript', 'item:WORK']);

      // Space unfolds WORK and folds BLOG.
      await page.keyboard.press(' ');
      await settled(page);
      state = await probe(page);
      walk.push([walk.length + 1, 'Space', state.focus, state.trigger['aria-expanded'], state.entries[2].expanded, 'open']);
      assert.equal(state.focus, 'item:WORK');
      assert.deepEqual(state.entries.map((e) => e.expanded), [null, 'false', 'true', null]);
      assert.ok(allOf(state.entries[1].subItems, (s) => !s.shown));
      assert.equal(state.scrollY, before.scrollY);

      // Escape closes and hands focus back to the trigger.
      await holdClose(page);
      state = await press('Escape', 'menu-button');
      assert.equal(state.trigger['aria-expanded'], 'false');
      assert.ok(state.focusVisible && state.closing);
      await closeNow(page);
      assert.equal((await probe(page)).display, 'none');

      // Enter opens again; the close control takes Enter and Space.
      for (const key of ['Enter', ' ']) {
        state = await press('Enter', 'item:HOME');
        assert.ok(state.open && !state.closing);
        await press('Shift+Tab', 'menu-close');
        await assertRing(page, '#menu-close');
        await holdClose(page);
        state = await press(key, 'menu-button');
        assert.ok(state.closing);
        await closeNow(page);
      }
      state = await probe(page);
      assert.deepEqual([state.scrollY, state.href, state.history], [before.scrollY, before.href, before.history]);
      assert.deepEqual(page.errors, []);
      await writeFile(join(FIGURES_DIR, `keyboard-walk-${at}.md`), [
        '| step | key | focus | trigger aria-expanded | focused entry aria-expanded | menu |',
        '| --- | --- | --- | --- | --- | --- |',
        ...walk.map((row) => `| ${row.join(' | ')} |`),
      ].join('\n') + '\n');
      await page.done();
    });

    test(`pointer at ${at}: unfold BLOG, WORK, BLOG again; the page behind stays put`, async (t) => {
      const page = await layerPage(t, 'sample', size);
      await dress(page);
      const before = await probe(page);
      await page.click('#menu-button');
      await settled(page);
      let state = await probe(page);
      assert.ok(state.open);
      assert.deepEqual([state.href, state.history], [before.href, before.history], 'no "#menu" in the address');
      // Above the page's own fixed bar.
      assert.ok(await page.evaluate(() => document.elementFromPoint(innerWidth / 2, innerHeight - 30).closest('#menu-dialog') !== null));

      for (const n of [1, 2, 1]) {
        await page.click(`#menu > li:nth-child(${n + 1}) > .text-item`);
        await settled(page);
        state = await probe(page);
        assert.deepEqual(state.entries.map((e) => e.active), [false, n === 1, n === 2, false], `after clicking ${SAMPLE.items[n]}`);
        const entry = state.entries[n];
        assert.ok(entry.panel && allOf(entry.subItems, (s) => s.shown), `${entry.text} shows its panel`);
        assert.deepEqual(state.entries.map((e) => e.arrowUp), [null, n === 1, n === 2, null], 'arrows');
        assert.ok(!overlap(entry.panel, entry.label), `${entry.text}: the panel covers its label`);
      }
      await page.screenshot({ path: join(SCREENSHOT_DIR, `layer-sample-${at}-unfolded.png`) });

      // The pointer moves on to another entry: BLOG stays unfolded and every sub-item can be hit.
      const home = state.entries[0].box;
      await page.mouse.move(home.x + home.w / 2, home.y + home.h / 2);
      await settled(page);
      state = await probe(page);
      assert.ok(state.entries[1].active && allOf(state.entries[1].subItems, (s) => s.shown));
      assert.equal(state.entries[1].subItems.length, 4);
      assert.deepEqual(await unreachable(page, '#menu > li:nth-child(2) .sub-item > a'), [], 'sub-items of BLOG');

      // A sub-item takes the click itself (its link is followed, the panel is left alone). The
      // pointer goes to it first: its entry, hovered now, slides to its hovered place, and the
      // visitor aims again where it comes to rest.
      const sub = '#menu > li:nth-child(2) .sub-item:last-child > a';
      const { x, y } = await page.evaluate(targetOf, sub);
      await page.mouse.move(x, y);
      await settled(page);
      await page.evaluate(() => document.addEventListener('click', (e) => {
        window.clicked = e.target.closest('a')?.textContent;
        e.preventDefault();
      }, { capture: true, once: true }));
      await page.click(sub);
      assert.equal(await page.evaluate(() => window.clicked), 'JavaScript');
      assert.ok((await probe(page)).entries[1].active);

      await holdClose(page);
      await page.click('#menu-close');
      state = await probe(page);
      assert.equal(state.trigger['aria-expanded'], 'false');
      assert.equal(state.focus, 'menu-button');
      await closeNow(page);
      assert.deepEqual(page.errors, []);
      await page.done();
    });

    test(`wheel at ${at}: the page behind does not scroll under the open menu, and scrolls once it is closed`,
      { skip: CANNOT.wheel }, async (t) => {
        const page = await layerPage(t, 'sample', size);
        await dress(page);
        await page.click('#menu-button');
        await settled(page);
        await page.mouse.move(size.width / 2, size.height / 2);
        await wheelAndSettle(page, 0, 600);
        assert.equal((await probe(page)).scrollY, 0, 'the page behind scrolled');
        await holdClose(page);
        await page.click('#menu-close');
        await closeNow(page);
        await page.mouse.wheel(0, 600);
        await page.waitForFunction(() => window.scrollY > 0);
        assert.deepEqual(page.errors, []);
        await page.done();
      });

    test(`touch at ${at}: tap open, unfold, reach every sub-item, tap close`, { skip: CANNOT.touch }, async (t) => {
      const page = await layerPage(t, 'sample', size, { touch: true });
      await page.tap('#menu-button');
      await settled(page);
      let state = await probe(page);
      assert.ok(state.open);
      for (const n of SAMPLE.parents) {
        await page.tap(`#menu > li:nth-child(${n + 1}) > .text-item`);
        await settled(page);
        state = await probe(page);
        assert.deepEqual(state.entries.map((e) => e.expanded), [null, String(n === 1), String(n === 2), null]);
        assert.deepEqual(await unreachable(page, `#menu > li:nth-child(${n + 1}) .sub-item > a`), [], `sub-items of ${SAMPLE.items[n]}`);
      }
      await holdClose(page);
      await page.tap('#menu-close');
      assert.ok((await probe(page)).closing);
      await closeNow(page);
      assert.equal((await probe(page)).display, 'none');
      assert.deepEqual(page.errors, []);
      await page.done();
    });

    test(`reduced motion at ${at}: fully open and fully closed within about 100 ms`, async (t) => {
      const figures = {};
      for (const reducedMotion of [true, false]) {
        const page = await layerPage(t, 'sample', size, { reducedMotion, rate: 1 });
        // From the click to the first frame at which nothing moves any more and every entry has
        // its full size and final opacity, in milliseconds and in frames.
        const timed = (selector, done) => page.evaluate(([selector, done]) => new Promise((resolve) => {
          const ul = document.getElementById('menu');
          const finished = {
            open: () => ul.classList.contains('open') && document.getAnimations().every((a) => a.playState !== 'running') &&
              [...ul.children].every((li) => li.getBoundingClientRect().height > 20 &&
                Number(getComputedStyle(li.querySelector('.text-item')).opacity) >= 0.3),
            closed: () => getComputedStyle(ul).display === 'none',
          }[done];
          const target = document.querySelector(selector);
          target.addEventListener('click', () => {
            const start = performance.now();
            let frames = 0;
            // What held the state back, should it never come: said with the figures.
            const state = () => ({
              open: ul.classList.contains('open'), display: getComputedStyle(ul).display,
              bound: ul.hasAttribute('data-tv-layer'),
              running: document.getAnimations().filter((a) => a.playState === 'running').map((a) => a.animationName ?? a.transitionProperty ?? 'script').join(','),
              heights: [...ul.children].map((li) => Math.round(li.getBoundingClientRect().height)).join(','),
              opacities: [...ul.children].map((li) => getComputedStyle(li.querySelector('.text-item')).opacity).join(','),
            });
            const frame = () => {
              ++frames;
              if (finished() || performance.now() - start > 10000) resolve({ ms: performance.now() - start, frames, state: state() });
              else requestAnimationFrame(frame);
            };
            requestAnimationFrame(frame);
          }, { once: true });
          target.click();
        }), [selector, done]);
        const opening = await timed('#menu-button', 'open');
        const closing = await timed('#menu-close', 'closed');
        figures[reducedMotion ? 'reduced' : 'full'] = {
          open: Math.round(opening.ms), close: Math.round(closing.ms), openFrames: opening.frames, closeFrames: closing.frames,
        };
        if (reducedMotion) {
          assert.ok(opening.frames <= REDUCED_FRAMES,
            `open took ${opening.frames} frames, ${opening.ms} ms, then ${JSON.stringify(opening.state)}, errors ${page.errors}`);
          assert.ok(closing.frames <= REDUCED_FRAMES,
            `close took ${closing.frames} frames, ${closing.ms} ms, then ${JSON.stringify(closing.state)}, errors ${page.errors}`);
          // And it opens again at once, with no close timer undoing it.
          await page.click('#menu-button');
          await longTimersDone(page);
          assert.ok((await probe(page)).open);
        }
        assert.deepEqual(page.errors, []);
        await page.done();
      }
      // In time as well: the same frames' delays are in both figures, the motion only in one.
      const { reduced, full } = figures;
      assert.ok(reduced.open < full.open / 2, `open: ${reduced.open} ms reduced, ${full.open} ms in full`);
      assert.ok(reduced.close < full.close / 2, `close: ${reduced.close} ms reduced, ${full.close} ms in full`);
      await appendFile(join(FIGURES_DIR, 'open-times.jsonl'), JSON.stringify({ size: at, ...figures }) + '\n');
    });

    // Opened again while the widget's close timer is pending: in the middle of the closing
    // animation, or at once after a reduced-motion close. The layer keeps the menu open whether or
    // not the widget's own script cancels its timer (an older page text does not).
    for (const [text, reducedMotion] of [['as published', false], ['as published', true],
      ['without the timer cancel', false], ['without the timer cancel', true]]) {
      test(`pointer at ${at}, ${text}${reducedMotion ? ', reduced motion' : ''}: opened again while the close timer is pending, the menu stays open`, async (t) => {
        const page = await layerPage(t, 'sample', size, { reducedMotion });
        if (text !== 'as published') {
          let stripped = false;
          await page.route('**/index.html', async (route) => {
            const body = (await (await route.fetch()).text())
              .replace(/^.*clearTimeout\(.*\r?\n/m, '')
              .replace(/\$\('#menu'\)\.data\('close-timer', (setTimeout\(.*), 1300\)\);/, '$1, 1300);');
            stripped = !body.includes('close-timer') && body.includes("removeClass('open'); }, 1300);");
            await route.fulfill({ body, contentType: 'text/html' });
          });
          await page.reload();
          assert.ok(stripped, 'the page without the timer cancel');
        }
        await page.click('#menu-button');
        await settled(page);
        // The close timer waits for the case. What each click finds is read in the page as it comes
        // in: the close click leaves the menu in the middle of its closing animation, or closed at
        // once; the trigger is pressed again while the close timer is pending.
        await page.evaluate(() => {
          window.holdLongTimers();
          window.seen = {};
          document.getElementById('menu-close').addEventListener('click', () => {
            window.seen.closed = getComputedStyle(document.getElementById('menu')).display;
          }, { once: true });
          document.addEventListener('click', (e) => {
            if (e.target.closest('#menu-button')) window.seen.pending = window.longTimersPending();
          }, { capture: true });
        });
        await page.click('#menu-close');
        await page.click('#menu-button');
        assert.deepEqual(await page.evaluate(() => window.seen), { closed: reducedMotion ? 'none' : 'flex', pending: 1 });
        let state = await probe(page);
        assert.ok(state.open && !state.closing, JSON.stringify(state.trigger));
        await page.evaluate(() => window.runLongTimers()); // the first close timer runs out, unless cancelled
        state = await probe(page);
        assert.ok(state.open && !state.closing);
        assert.equal(state.trigger['aria-expanded'], 'true');
        assert.equal(state.display, 'flex');
        await holdClose(page);
        await page.click('#menu-close');
        assert.ok((await probe(page)).closing || reducedMotion);
        await closeNow(page);
        assert.deepEqual(page.errors, []);
        await page.done();
      });
    }
  }

  // Faded labels meet AA against their own item colour, at the lowest opacity that does.
  for (const name of ['sample', 'single', 'material', 'many', 'long']) {
    test(`${name}: faded labels keep 4.5:1 at the lowest opacity that does`, async (t) => {
      const page = await layerPage(t, name, { width: 1280, height: 800 });
      await page.click('#menu-button');
      await page.mouse.move(1260, 28);
      await settled(page);
      const labels = await page.evaluate(() => {
        const rgb = (s) => s.match(/[\d.]+/g).slice(0, 3).map(Number);
        const lum = (c) => c.map((v) => v / 255).map((v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4))
          .reduce((sum, v, i) => sum + v * [0.2126, 0.7152, 0.0722][i], 0);
        const ratio = (a, b) => (Math.max(lum(a), lum(b)) + 0.05) / (Math.min(lum(a), lum(b)) + 0.05);
        const mix = (t, b, alpha) => t.map((v, i) => v * alpha + b[i] * (1 - alpha));
        return [...document.querySelectorAll('#menu > li')].map((li) => {
          const a = li.querySelector('.text-item');
          const text = rgb(getComputedStyle(a).color), back = rgb(getComputedStyle(li).backgroundColor);
          const opacity = Number(getComputedStyle(a).opacity);
          return { text: a.textContent.trim(), opacity, at: ratio(mix(text, back, opacity), back),
            below: ratio(mix(text, back, opacity - 0.01), back) };
        });
      });
      for (const l of labels) {
        assert.ok(l.at >= 4.5, `${l.text}: ${l.at.toFixed(2)}:1 at opacity ${l.opacity}`);
        assert.ok(l.opacity <= 0.3 || l.below < 4.5, `${l.text}: opacity ${l.opacity} is more than AA needs`);
      }
      assert.deepEqual(page.errors, []);
      await page.done();
    });
  }

  test('two widgets on one page: each its own dialog, focus stays in the open one', async (t) => {
    const page = await layerPage(t, 'two', { width: 1280, height: 800 });
    for (const [id, other, count] of [['first', 'second', 4], ['second', 'first', 3]]) {
      await page.focus(`#${id}-button`);
      await page.keyboard.press('Enter');
      let state = await probe(page, id);
      assert.ok(state.open);
      const seen = new Set();
      for (let i = 0; i < count + 2; ++i) {
        await page.keyboard.press('Tab');
        seen.add(await page.evaluate(() => document.activeElement.closest('[role="dialog"]')?.id));
      }
      assert.deepEqual([...seen], [`${id}-dialog`]);
      assert.ok(!(await probe(page, other)).open);
      await holdClose(page);
      await page.keyboard.press('Escape');
      state = await probe(page, id);
      assert.equal(state.focus, `${id}-button`);
      assert.ok(state.closing);
      await closeNow(page, id);
    }
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  // The last entry and the last sub-item of an unfolded panel arrive at most 1.2 s after the
  // click, however many there are; the closing takes no longer.
  for (const [name, parent] of [['wide100', 0], ['many', 0], ['sample', 1]]) for (const size of [SIZES[0], SIZES[3]]) {
    test(`${name} at ${sizeName(size)}: fully open 1.2 s after the click, a panel too, and closed as soon`, async (t) => {
      const page = await layerPage(t, name, size, { rate: 1 });
      const open = await timeToSettle(page, '#menu-button');
      // The pointer rests on the entry it unfolds, as a visitor's does: its sub-items come in one
      // after another only then.
      const label = `#menu > li:nth-child(${parent + 1}) > .text-item`;
      const at = await page.evaluate((label) => {
        const r = document.querySelector(label).getBoundingClientRect();
        return { x: r.x + r.width / 2, y: r.y + Math.min(r.height / 2, 20) };
      }, label);
      await page.mouse.move(at.x, at.y);
      const unfold = await timeToSettle(page, label);
      await holdClose(page);
      const close = await timeToSettle(page, '#menu-close', { opening: false });
      const figures = { page: name, size: sizeName(size) };
      for (const [what, { wall, scheduled, animations, last }] of Object.entries({ open, unfold, close }))
        figures[what] = { scheduled: Math.round(scheduled), wall: Math.round(wall), animations, last };
      await appendFile(join(FIGURES_DIR, 'open-bound.jsonl'), JSON.stringify(figures) + '\n');
      // The design's own four columns take the whole 1.2 s; more are spread over it, never longer.
      // Opening and closing always move; a panel unfolded where the engine's pointer gives the
      // entry no hover (WebKitGTK's driver) has its sub-items there at once.
      for (const what of ['open', 'close']) assert.ok(figures[what].animations > 0, JSON.stringify(figures));
      for (const what of ['open', 'unfold', 'close']) assert.ok(figures[what].scheduled <= 1200, JSON.stringify(figures));
      await closeNow(page);
      assert.deepEqual(page.errors, []);
      await page.done();
    });
  }

  // A long menu's entries join it over a few frames: once open, every entry is there in its own
  // place, with the colour the design gives its place; closed, even before all have joined, the
  // list is again the one the page was published with, and it opens as well again.
  test('wide100 at 1280x800: entries that join late keep their places and colours; closed, the list is as published', async (t) => {
    const page = await layerPage(t, 'wide100', SIZES[0]);
    const list = () => page.evaluate(() => [...document.getElementById('menu').children].map((li) => ({
      text: li.querySelector('.text-item')?.textContent.trim() ?? null, classes: li.className,
      // The opacity the layer works out for a label stays for the next opening.
      style: (li.getAttribute('style') ?? '').replace(/\s*--tv-faded: [\d.]+;/, ''), colour: getComputedStyle(li).backgroundColor,
    })));
    const published = await list();
    const asPublished = (l) => l.map(({ text, classes, style }) => ({ text, classes, style }));
    assert.equal(published.length, 100);
    for (const how of ['settled', 'closed at once', 'settled']) {
      await holdClose(page);
      if (how === 'settled') {
        await page.click('#menu-button');
        await settled(page);
        const open = await list();
        assert.deepEqual(open.map((e) => e.text), published.map((e) => e.text), 'every entry in its place');
        assert.ok(allOf(open, (e) => /\bmenu-link\b/.test(e.classes)), 'every entry has joined');
        // The design colours its entries in a cycle of four, by place.
        const cycle = open.slice(0, 4).map((e) => e.colour);
        assert.equal(new Set(cycle).size, 4, JSON.stringify(cycle));
        assert.deepEqual(open.map((e) => e.colour), open.map((e, i) => cycle[i % 4]));
        await page.click('#menu-close');
      } else {
        await page.evaluate(() => {
          document.getElementById('menu-button').click();
          document.getElementById('menu-close').click();
        });
      }
      await closeNow(page);
      assert.deepEqual(asPublished(await list()), asPublished(published), `${how}, then closed: as published`);
    }
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  // A long menu joins a batch of entries per frame, and the layer reads its style and layout once
  // per opening: no task of its opening takes over 50 ms, where the module's own opening styles all
  // 500 entries in the click's task. The layer's page is tried three times, in turns with the
  // module's own (timed over the same 1.2 s, for the figures), and its shortest longest task counts:
  // the one least disturbed by the rest of the machine.
  test('wide500: no task over 50 ms from the click until the menu has settled', async (t) => {
    const tries = { plain: [], layer: [] };
    for (let n = 0; n < 3; ++n) for (const variant of ['plain', 'layer']) {
      const page = await openPage(t, session.browser, `${session.server.url}/${variant}/wide500/index.html`, 1280, { rate: 1 });
      tries[variant].push(await longestTask(page, variant === 'plain' ? 1200 : Infinity));
      await page.done();
    }
    const best = (list) => list.reduce((a, b) => (b.longest < a.longest ? b : a));
    const figures = { plain: best(tries.plain), layer: best(tries.layer) };
    await appendFile(join(FIGURES_DIR, 'long-tasks.jsonl'), JSON.stringify(figures) + '\n');
    assert.ok(figures.layer.longest <= 50, JSON.stringify(figures));
  });

  // Forced colours take every background away: the trigger's bars and the close control's cross
  // are drawn in colours of their own, in a light and in a dark system palette.
  for (const scheme of ['light', 'dark']) {
    test(`forced colours, ${scheme}: trigger, close control and focus ring stand out 3:1`,
      { skip: CANNOT.forcedColors }, async (t) => {
      const page = await layerPage(t, 'sample', SIZES[0], { forcedColors: true, colorScheme: scheme });
      const box = (selector, grow = 0) => page.evaluate(([selector, grow]) => {
        const r = document.querySelector(selector).getBoundingClientRect();
        return { x: r.x - grow, y: r.y - grow, width: r.width + 2 * grow, height: r.height + 2 * grow };
      }, [selector, grow]);
      const figures = { engine: ENGINE, scheme };
      figures.trigger = await drawnContrast(page, await box('#menu-button'));
      await page.click('#menu-button');
      await page.mouse.move(640, 700);
      await settled(page);
      figures.close = await drawnContrast(page, await box('#menu-close'));
      await page.screenshot({ path: join(SCREENSHOT_DIR, `layer-forced-${scheme}-open.png`) });
      // The ring of the focused close control, seen in the band around it.
      await page.keyboard.press('Shift+Tab');
      const ring = await box('#menu-close', 8);
      figures.ring = await drawnContrast(page, { ...ring, height: 5 });
      await appendFile(join(FIGURES_DIR, 'forced-colours.jsonl'), JSON.stringify(figures) + '\n');
      for (const what of ['trigger', 'close', 'ring']) assert.ok(figures[what].contrast >= 3, JSON.stringify(figures));
      await holdClose(page);
      await page.keyboard.press('Escape');
      await closeNow(page);
      assert.deepEqual(page.errors, []);
      await page.done();
    });
  }

  test('while open the page behind is inert; on close it is given back exactly as it was', async (t) => {
    const page = await layerPage(t, 'sample', SIZES[0]);
    await dress(page);
    await page.evaluate(() => document.body.insertAdjacentHTML('afterbegin', '<p id="was-inert" inert><a href="#x">x</a></p>'));
    const inertness = () => page.evaluate(() => [...document.body.children].filter((el) => el.tagName !== 'SCRIPT')
      .map((el) => `${el.id || el.tagName}:${el.hasAttribute('inert')}`));
    const before = await inertness();
    await page.click('#menu-button');
    const open = await page.evaluate(() => {
      const behind = document.getElementById('behind');
      behind.focus();
      return {
        outside: [...document.body.children].filter((el) => el.id !== 'menu-dialog' && !el.closest('[inert]')).map((el) => el.id || el.tagName),
        dialogInert: !!document.getElementById('menu-dialog').closest('[inert]'),
        behindFocused: document.activeElement === behind,
      };
    });
    assert.deepEqual(open, { outside: [], dialogInert: false, behindFocused: false });
    await holdClose(page);
    await page.keyboard.press('Escape');
    assert.equal((await probe(page)).focus, 'menu-button', 'focus returns to the trigger');
    assert.deepEqual(await inertness(), before);
    await closeNow(page);
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  for (const how of ['code', 'keyCode']) {
    test(`keys told only by their ${how}: open, Tab and Shift+Tab cycle, Escape closes`, async (t) => {
      const page = await layerPage(t, 'sample', SIZES[0]);
      await page.focus('#menu-button');
      await pressUnnamed(page, how, 'Enter');
      let state = await probe(page);
      assert.ok(state.open);
      assert.equal(state.focus, 'item:HOME');
      const walk = [];
      for (const [name, shift] of [['Tab', false], ['Tab', false], ['Tab', true], ['Tab', true], ['Tab', true]]) {
        await pressUnnamed(page, how, name, shift);
        walk.push((await probe(page)).focus);
      }
      assert.deepEqual(walk, ['item:BLOG', 'item:WORK', 'item:BLOG', 'item:HOME', 'menu-close']);
      await pressUnnamed(page, how, 'Tab');
      await pressUnnamed(page, how, 'Tab');
      await pressUnnamed(page, how, 'Space');
      state = await probe(page);
      assert.equal(state.entries[1].expanded, 'true', 'Space unfolds BLOG');
      await holdClose(page);
      await pressUnnamed(page, how, 'Escape');
      state = await probe(page);
      assert.ok(state.closing);
      assert.equal(state.focus, 'menu-button');
      await closeNow(page);
      assert.deepEqual(page.errors, []);
      await page.done();
    });
  }

  test('labels with markup: tooltips carry their text; a missing font falls back to sans-serif; the page says its language', async (t) => {
    const page = await layerPage(t, 'markup', SIZES[0]);
    await page.click('#menu-button');
    await settled(page);
    const seen = await page.evaluate(() => {
      const menu = document.getElementById('menu');
      // The width of one text in the menu's font and in each generic family: equal widths tell
      // which family draws the menu.
      const width = (family) => {
        const probe = document.createElement('span');
        probe.textContent = 'Hamburgefonstiv 0123456789';
        probe.style.cssText = 'position: absolute; white-space: nowrap; letter-spacing: 0';
        if (family) probe.style.fontFamily = family;
        menu.querySelector('.text-item').append(probe);
        const w = probe.getBoundingClientRect().width;
        probe.remove();
        return w;
      };
      return {
        titles: [...menu.querySelectorAll('a[title]')].map((a) => a.title),
        font: { menu: width(null), sans: width('sans-serif'), serif: width('serif') },
        lang: document.documentElement.lang,
        description: document.querySelector('meta[name="description"]')?.content,
      };
    });
    assert.deepEqual(seen.titles, ['Home now', 'Design new', 'A & B']);
    assert.equal(seen.font.menu, seen.font.sans, JSON.stringify(seen.font));
    assert.notEqual(seen.font.menu, seen.font.serif, JSON.stringify(seen.font));
    assert.equal(seen.lang, 'de');
    assert.equal(seen.description, 'Labels with markup, in a font that is not there');
    assert.deepEqual(page.errors, []);
    await page.done();
  });

  // Every page loads without a console error and without a request that fails, and opens and
  // unfolds without one. The browser looks for no icon at the site's root either: the page names
  // its own.
  for (const variant of ['plain', 'layer']) {
    test(`${variant} pages: no console error, no failed request`, async (t) => {
      for (const name of ['single', 'two', 'svg', 'sample', 'material', 'many', 'long', 'markup']) {
        const page = await openPage(t, session.browser, `${session.server.url}/${variant}/${name}/index.html`, 1280, { rate: FAST });
        const id = await page.evaluate(() => document.querySelector('ul.menu').id);
        await page.click(`#${id}-button`);
        // Unfolded by the page's own click: no pointer rests on a column the module widens under it.
        await page.evaluate((id) => document.querySelector(`#${id} > li.sub > .text-item`).click(), id);
        await settled(page);
        // A request for an icon the page does not name would fail, and be among the errors.
        assert.deepEqual({ errors: page.errors, console: page.consoleErrors }, { errors: [], console: [] }, name);
        await page.done();
      }
    });
  }

  test('--label names the trigger and the dialog; icons are hidden from screen readers', async (t) => {
    const page = await openPage(t, session.browser, `${session.server.url}/layer/labelled/index.html`, 1280);
    const names = await page.evaluate(() => ({
      trigger: document.getElementById('menu-button').getAttribute('aria-label'),
      dialog: document.getElementById('menu-dialog').getAttribute('aria-label'),
      icons: [...document.querySelectorAll('#menu i')].map((i) => i.getAttribute('aria-hidden')),
    }));
    assert.deepEqual(names, { trigger: 'Hauptmenü "</script>"', dialog: 'Hauptmenü "</script>"', icons: ['true', 'true', 'true', 'true', 'true'] });
    assert.deepEqual(page.errors, []);
    await page.done();
  });
});
