// What every visitor gets of the published page, in whichever engine runs it: the page loads
// clean, opens by mouse and keyboard with its columns or rows apart, unfolds, closes, Tab and
// Shift+Tab reach every element in turn, Escape hands focus back, and a sub-item the pointer has
// rested on follows its link when clicked. One table of widgets and window sizes, run per engine.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import {
  ENGINE, FAST, SCREENSHOT_DIR, closedDown, menuState, openPage, pause, settled, sharedBrowser, watchLongTimers,
} from './support.mjs';
import { targetOf } from './engines/in-page.mjs';

const session = sharedBrowser();

const WIDGETS = {
  sample: { entries: ['HOME', 'BLOG', 'WORK', 'ABOUT'], parents: [1, 2] },
  // Twelve entries of six sub-items each.
  many: { entries: ['HOME', 'BLOG', 'WORK', 'ABOUT', 'SHOP', 'NEWS', 'TEAM', 'JOBS', 'PRESS', 'HELP', 'FAQ', 'CONTACT'],
    parents: [...Array(12).keys()], subItems: 6 },
};
const SIZES = [{ width: 1280, height: 800 }, { width: 375, height: 667 }];
const BREAKPOINT = 768;

const url = (name) => `${session.server.url}/layer/${name}/index.html`;

// What has focus: an element's id, an entry's or a sub-item's text, or "body".
const focused = (page) => page.evaluate(() => {
  const a = document.activeElement;
  if (!a || a === document.body) return 'body';
  return a.id || `${a.closest('li.sub-item') ? 'sub' : 'item'}:${a.textContent.trim()}`;
});

// The stops Tab makes in the open dialog, read off its markup: each entry, the sub-items of an
// unfolded entry right after it, then the close control.
const stops = (page) => page.evaluate(() => {
  const ul = document.getElementById('menu');
  return [...ul.querySelectorAll(':scope > li.menu-link')].flatMap((li) => [
    `item:${li.querySelector('.text-item').textContent.trim()}`,
    ...(li.classList.contains('active') ? [...li.querySelectorAll('.sub-item > a')].map((a) => `sub:${a.textContent.trim()}`) : []),
  ]).concat('menu-close');
});

// The open menu: the overlay over the whole window, the entries in the widget's order as columns
// side by side over its height (wide) or rows over its width one below the other (narrow), each
// starting where the one before ends, together at least as long as the window (more rows scroll,
// and a scroll bar may take its width from the rows).
async function assertLayout(page, entries) {
  const state = await menuState(page, 'menu');
  const { items } = state;
  const win = await page.evaluate(() => ({ w: document.getElementById('menu').clientWidth, h: document.getElementById('menu').clientHeight }));
  assert.ok(state.classes.includes('open') && !state.classes.includes('close'), `classes ${state.classes}`);
  assert.deepEqual(state.box, { x: 0, y: 0, w: state.window.w, h: state.window.h }, 'the overlay fills the window');
  assert.equal(items.length, entries);
  const [along, start, across, span] = win.w > BREAKPOINT ? ['w', 'x', 'h', 'y'] : ['h', 'y', 'w', 'x'];
  let end = 0;
  for (const [n, { box }] of items.entries()) {
    const where = `entry ${n} at ${JSON.stringify(box)}`;
    assert.ok(Math.abs(box[span]) < 1 && Math.abs(box[across] - win[across]) < 1, `${where} spans the window`);
    assert.ok(box[along] > 0 && Math.abs(box[start] - end) < 1, `${where} starts where entry ${n - 1} ends, at ${end}`);
    end = box[start] + box[along];
  }
  assert.ok(end >= win[along] - 1, `the entries end at ${end}, short of ${win[along]}`);
  if (along === 'w') assert.ok(end <= win.w + 1, `the columns run out of the window to ${end}`);
  assert.equal(state.close.display, 'block');
}

function assertUnfolded(entry, subItems) {
  assert.ok(entry.active, 'the entry is unfolded');
  if (subItems) assert.equal(entry.subItems.length, subItems);
  for (const sub of entry.subItems)
    assert.ok(sub.display === 'flex' && sub.box.w > 0 && sub.box.h > 0 && sub.opacity > 0.99, JSON.stringify(sub));
}

// Waits until the menu has taken the click or key that opens it, and has come to rest.
async function opened(page) {
  await page.waitForFunction(() => document.getElementById('menu').classList.contains('open'));
  await settled(page);
}

// A click on an entry's label, away from its sub-item panel.
async function clickEntry(page, n) {
  await page.click(`#menu > li:nth-child(${n + 1}) > .text-item > span:not(.icon)`);
}

// Presses key count times from where focus is, and gives the stops it made.
async function walk(page, key, count) {
  const seen = [];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press(key);
    seen.push(await focused(page));
  }
  return seen;
}

describe(`what a visitor gets in ${ENGINE}`, { concurrency: true }, () => {
  for (const [name, widget] of Object.entries(WIDGETS)) for (const size of SIZES) {
    const at = `${name} at ${size.width}x${size.height}`;
    const options = { height: size.height, init: watchLongTimers };

    test(`${at}: loads with no script error and no failed request`, async (t) => {
      const page = await openPage(t, session.browser, url(name), size.width, { ...options, rate: FAST });
      await page.click('#menu-button');
      await settled(page);
      // Failed requests include those the browser makes of its own, such as a site icon.
      assert.deepEqual(page.errors, [], 'script errors and failed requests');
      assert.deepEqual(page.consoleErrors, [], 'console errors');
      await page.done();
    });

    test(`${at}: the mouse opens it apart, unfolds every parent and closes it`, async (t) => {
      const page = await openPage(t, session.browser, url(name), size.width, { ...options, rate: FAST });
      assert.equal((await menuState(page, 'menu')).display, 'none');
      await page.click('#menu-button');
      await page.mouse.move(size.width - 28, 28);
      await opened(page);
      await assertLayout(page, widget.entries.length);
      await page.screenshot({ path: join(SCREENSHOT_DIR, `visitor-${name}-${size.width}-open.png`) });
      for (const n of widget.parents) {
        await clickEntry(page, n);
        await page.mouse.move(size.width - 28, 28);
        await settled(page);
        const { items } = await menuState(page, 'menu');
        assertUnfolded(items[n], widget.subItems);
        assert.deepEqual(items.flatMap((e, i) => (e.active ? [i] : [])), [n], 'only the clicked entry is unfolded');
        if (n === widget.parents[0]) await page.screenshot({ path: join(SCREENSHOT_DIR, `visitor-${name}-${size.width}-unfolded.png`) });
      }
      await page.evaluate(() => window.holdLongTimers()); // the close timer waits for the case
      await page.click('#menu-close');
      assert.ok((await menuState(page, 'menu')).classes.includes('close'), 'the close control closes the menu');
      await page.evaluate(() => window.runLongTimers());
      await closedDown(page, 'menu');
      const state = await menuState(page, 'menu');
      assert.equal(state.display, 'none');
      assert.equal(state.close.display, 'none');
      assert.deepEqual(page.errors, []);
      await page.done();
    });

    test(`${at}: the keyboard opens it, Tab and Shift+Tab cycle every element, Escape returns focus`, async (t) => {
      const page = await openPage(t, session.browser, url(name), size.width, { ...options, rate: FAST });
      assert.deepEqual(await walk(page, 'Tab', 1), ['menu-button']);
      await page.keyboard.press('Enter');
      await opened(page);
      await assertLayout(page, widget.entries.length);
      assert.equal(await focused(page), `item:${widget.entries[0]}`);

      // Closed entries, then with the first parent unfolded (by Enter on it).
      for (const unfold of [false, true]) {
        if (unfold) {
          const parent = widget.parents[0];
          await walk(page, 'Tab', parent);
          await page.keyboard.press('Enter');
          await settled(page);
          assertUnfolded((await menuState(page, 'menu')).items[parent], widget.subItems);
          await walk(page, 'Shift+Tab', parent);
        }
        const all = await stops(page);
        assert.equal(await focused(page), all[0]);
        assert.deepEqual(await walk(page, 'Tab', all.length), [...all.slice(1), all[0]], 'Tab');
        assert.deepEqual(await walk(page, 'Shift+Tab', all.length), [...all].reverse(), 'Shift+Tab');
      }

      await page.evaluate(() => window.holdLongTimers());
      await page.keyboard.press('Escape');
      assert.equal(await focused(page), 'menu-button');
      assert.ok((await menuState(page, 'menu')).classes.includes('close'), 'Escape closes the menu');
      await page.evaluate(() => window.runLongTimers());
      await closedDown(page, 'menu');
      assert.equal(await focused(page), 'menu-button');
      assert.deepEqual(page.errors, []);
      await page.done();
    });

    // The pointer moves to a sub-item and stays there while its bar grows, as a visitor aims before
    // clicking; the click must still reach the link, whose address the page then loads.
    test(`${at}: a click on a sub-item the pointer rested on for 1.2 s follows its link`, async (t) => {
      const page = await openPage(t, session.browser, url(name), size.width, options);
      await page.click('#menu-button');
      await settled(page);
      const parent = widget.parents.at(-1);
      await clickEntry(page, parent);
      await settled(page);
      const target = `#menu > li:nth-child(${parent + 1}) .sub-item:last-child > a`;
      const { x, y } = await page.evaluate(targetOf, target);
      const link = await page.evaluate((s) => document.querySelector(s).textContent.trim(), target);
      await page.evaluate(() => {
        window.notFollowed = true;
        addEventListener('click', (e) => {
          sessionStorage.setItem('clicked', JSON.stringify({ link: e.target.closest('a')?.textContent.trim() ?? e.target.outerHTML.slice(0, 60),
            prevented: e.defaultPrevented }));
        }, { once: true });
      });
      await page.mouse.move(x, y);
      await pause(1200);
      await page.mouse.click(x, y);
      await newDocument(page).catch(async (e) => {
        throw new Error(`${e.message}; the click went to ${await page.evaluate(() => sessionStorage.getItem('clicked'))}`);
      });
      assert.deepEqual(JSON.parse(await page.evaluate(() => sessionStorage.getItem('clicked'))), { link, prevented: false });
      assert.equal(await page.evaluate(() => document.getElementById('menu').classList.contains('open')), false,
        'the link loaded a page of its own');
      await page.done();
    });
  }
});

// Waits until the page has loaded a new document (the one that followed the link); a document is
// new when it lacks the mark the case put on the old one. A script run while the old one unloads
// may fail: it is asked again.
async function newDocument(page, timeout = 10000) {
  const start = performance.now();
  for (;;) {
    try {
      await page.waitForFunction(() => !window.notFollowed && document.readyState === 'complete', undefined, { timeout: 2000 });
      return;
    } catch (e) {
      if (performance.now() - start > timeout) throw new Error(`the click loaded no new page within ${timeout} ms (${e.message})`);
    }
  }
}
