// The published menu as a person uses it: open, unfold, fold, close, two menus on one page, icons
// in all three forms, and the links the host rewrote. Each behaviour at a wide and a narrow window,
// on the module's page text alone and with the host's page layer on top. The close and the clicks
// during it play at the normal rate; the cases about where things end up play fast.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import {
  FAST, SCREENSHOT_DIR, allOf, closedDown, menuState, openPage, pause, settled, sharedBrowser, watchLongTimers,
} from './support.mjs';

const COLOURS = ['rgb(204, 229, 255)', 'rgb(212, 237, 218)', 'rgb(248, 215, 218)', 'rgb(255, 243, 205)'];
const BREAKPOINT = 768;

const session = sharedBrowser();

async function open(page, id) {
  await page.click(`#${id}-button`);
  await settled(page);
  return menuState(page, id);
}

// A click in the upper part of an item, on its label or column, away from the sub-item panel.
async function clickItem(page, id, n) {
  const { items } = await menuState(page, id);
  const { x, y, w, h } = items[n].box;
  await page.mouse.click(x + w / 2, y + Math.min(h * 0.15, 60));
}

function assertOpenLayout(state, count, colours) {
  const { box, window, items, close } = state;
  assert.ok(state.classes.includes('open') && !state.classes.includes('close'), `classes ${state.classes}`);
  assert.deepEqual(box, { x: 0, y: 0, w: window.w, h: window.h }, 'the overlay fills the window');
  assert.equal(items.length, count);
  assert.deepEqual(items.map((i) => i.colour), colours);
  if (window.w > BREAKPOINT) {
    // Columns side by side over the whole height, together as wide as the window.
    for (const [n, item] of items.entries()) {
      // Within a pixel, as below: a slide that has just ended can leave a rounding error.
      assert.ok(Math.abs(item.box.y) < 1, `column ${n} at ${item.box.y}`);
      assert.ok(Math.abs(item.box.h - window.h) < 1, `column ${n} is ${item.box.h} high`);
      if (n > 0) assert.ok(Math.abs(item.box.x - (items[n - 1].box.x + items[n - 1].box.w)) < 1);
    }
    const last = items.at(-1).box;
    assert.ok(Math.abs(items[0].box.x) < 1 && Math.abs(last.x + last.w - window.w) < 1);
  } else {
    // Rows over the whole width, one below the other.
    for (const [n, item] of items.entries()) {
      assert.ok(Math.abs(item.box.x) < 1 && Math.abs(item.box.w - window.w) < 1, `row ${n} at ${item.box.x}`);
      if (n > 0) assert.ok(Math.abs(item.box.y - (items[n - 1].box.y + items[n - 1].box.h)) < 1);
    }
    assert.ok(Math.abs(items[0].box.y) < 1);
  }
  assert.equal(close.display, 'block');
  assert.deepEqual({ right: close.box.x + close.box.w, top: close.box.y }, { right: window.w - 16, top: 16 });
}

function assertClosed(state) {
  assert.ok(!state.classes.includes('open'), `classes ${state.classes}`);
  assert.equal(state.display, 'none');
  assert.equal(state.close.display, 'none');
}

function assertUnfolded(item) {
  assert.ok(item.active);
  assert.ok(item.subItems.length > 0);
  for (const sub of item.subItems) {
    assert.equal(sub.display, 'flex');
    assert.ok(sub.box.w > 0 && sub.box.h > 0 && sub.opacity > 0.99, JSON.stringify(sub));
  }
}

function assertFolded(item) {
  assert.ok(!item.active);
  for (const sub of item.subItems) assert.equal(sub.display, 'none');
}

// Every case in a page of its own, all at once: support.mjs holds them to a few pages at a time.
describe('the published menu', { concurrency: true }, () => {
  for (const variant of ['plain', 'layer']) for (const width of [1280, 600]) {
    describe(`${variant} page at ${width}x800`, { concurrency: true }, () => {
      test('the trigger opens the overlay, one coloured column or row per item, with the close button', async (t) => {
        const page = await openPage(t, session.browser, `${session.server.url}/${variant}/single/index.html`, width, { rate: FAST });
        assertClosed(await menuState(page, 'menu'));
        const state = await open(page, 'menu');
        assertOpenLayout(state, 4, COLOURS);
        await page.mouse.move(state.items[1].box.x + 20, state.items[1].box.y + 20);
        await settled(page);
        await page.screenshot({ path: join(SCREENSHOT_DIR, `menu-${variant}-open-${width}.png`) });
        assert.deepEqual(page.errors, []);
        await page.done();
      });

      test('an item with sub-items unfolds its panel on a click and folds it on the next', async (t) => {
        const page = await openPage(t, session.browser, `${session.server.url}/${variant}/single/index.html`, width, { rate: FAST });
        await open(page, 'menu');
        await clickItem(page, 'menu', 1);
        await settled(page);
        let { items } = await menuState(page, 'menu');
        assertUnfolded(items[1]);
        assertFolded(items[2]);
        await page.screenshot({ path: join(SCREENSHOT_DIR, `menu-${variant}-unfolded-${width}.png`) });
        await clickItem(page, 'menu', 1);
        ({ items } = await menuState(page, 'menu'));
        assertFolded(items[1]);
        // Another item unfolds in its turn.
        await clickItem(page, 'menu', 2);
        await settled(page);
        ({ items } = await menuState(page, 'menu'));
        assertUnfolded(items[2]);
        assertFolded(items[1]);
        assert.deepEqual(page.errors, []);
        await page.done();
      });

      test('the close button closes the overlay and hides the menu after the animation', async (t) => {
        const page = await openPage(t, session.browser, `${session.server.url}/${variant}/single/index.html`, width);
        await open(page, 'menu');
        // What the click left, read in the page right after the widget's own handlers: the close
        // timer may have run out before another round trip on a busy machine.
        await page.evaluate(() => document.getElementById('menu-close').addEventListener('click', () => {
          window.closing = {
            classes: [...document.getElementById('menu').classList].filter((c) => !c.startsWith('tv-')).sort(),
            close: getComputedStyle(document.getElementById('menu-close')).display,
          };
        }, { once: true }));
        await page.click('#menu-close');
        assert.deepEqual(await page.evaluate(() => window.closing), { classes: ['close', 'menu', 'open'], close: 'none' });
        await closedDown(page, 'menu');
        assertClosed(await menuState(page, 'menu'));
        // And it opens again.
        assertOpenLayout(await open(page, 'menu'), 4, COLOURS);
        await page.done();
      });

      // A person clicking the trigger again while the menu folds away; the collapsing items lie over
      // the trigger then, and the moment decides which of them is there.
      const interruptions = {
        'a mouse click where the trigger is, 300 ms into': [300, async (page, trigger) => {
          await page.mouse.click(trigger.x + trigger.width / 2, trigger.y + trigger.height / 2);
        }],
        'a mouse click where the trigger is, 500 ms into': [500, async (page, trigger) => {
          await page.mouse.click(trigger.x + trigger.width / 2, trigger.y + trigger.height / 2);
        }],
        'Enter on the focused trigger, 500 ms into': [500, async (page) => {
          await page.focus('#menu-button');
          await page.keyboard.press('Enter');
        }],
      };
      // With the page layer the trigger takes that click and opens the menu again (its own suite).
      if (variant === 'plain') for (const [how, [delay, interrupt]] of Object.entries(interruptions)) {
        test(`${how} the closing animation leaves a working menu`, async (t) => {
          const page = await openPage(t, session.browser, `${session.server.url}/${variant}/single/index.html`, width, { init: watchLongTimers });
          const trigger = await page.locator('#menu-button').boundingBox();
          await page.evaluate(() => { window.notReloaded = true; });
          await open(page, 'menu');
          // The close timer waits until the click is in, however slow the machine.
          await page.evaluate(() => window.holdLongTimers());
          await page.click('#menu-close');
          await pause(delay);
          await interrupt(page, trigger);
          await page.evaluate(() => window.runLongTimers());
          await closedDown(page, 'menu');
          assertClosed(await menuState(page, 'menu'));
          assert.ok(await page.evaluate(() => window.notReloaded), 'the click followed no item link');
          const { items } = await menuState(page, 'menu');
          assert.ok(allOf(items, (i) => !i.active), 'the click unfolded no sub-menu');
          await page.mouse.move(width - 5, 795);
          assertOpenLayout(await open(page, 'menu'), 4, COLOURS);
          await clickItem(page, 'menu', 1);
          await settled(page);
          assertUnfolded((await menuState(page, 'menu')).items[1]);
          assert.deepEqual(page.errors, []);
          await page.done();
        });
      }

      test('two menus on one page each open and unfold their own sub-menus', async (t) => {
        const page = await openPage(t, session.browser, `${session.server.url}/${variant}/two/index.html`, width,
          { rate: FAST, init: watchLongTimers });
        const shapes = { first: [4, 1], second: [3, 1] };
        for (const [id, [count, sub]] of Object.entries(shapes)) {
          const other = id === 'first' ? 'second' : 'first';
          const state = await open(page, id);
          assert.equal(state.items.length, count);
          assert.ok(state.classes.includes('open'));
          await clickItem(page, id, sub);
          await settled(page);
          assertUnfolded((await menuState(page, id)).items[sub]);
          const untouched = await menuState(page, other);
          assert.ok(allOf(untouched.items, (i) => !i.active), `${other} stays folded`);
          assertClosed(untouched);
          await clickItem(page, id, sub);
          assertFolded((await menuState(page, id)).items[sub]);
          // The close timer runs out as soon as the close has begun.
          await page.evaluate(() => window.holdLongTimers());
          await page.click(`#${id}-close`);
          assert.ok((await menuState(page, id)).classes.includes('close'));
          await page.evaluate(() => window.runLongTimers());
          await closedDown(page, id);
          assertClosed(await menuState(page, id));
        }
        assert.deepEqual(page.errors, []);
        await page.done();
      });

      test('icons show in all three forms', async (t) => {
        const fontLoaded = (page, family) => page.evaluate(async (family) => {
          await document.fonts.ready;
          return [...document.fonts].some((f) => f.family.replace(/["']/g, '') === family && f.status === 'loaded');
        }, family);
        const glyphBoxes = (page, selector) => page.evaluate((selector) => [...document.querySelectorAll(selector)]
          .map((el) => {
            const r = el.getBoundingClientRect();
            return { w: r.width, h: r.height, content: getComputedStyle(el, '::before').content };
          }), selector);

        // Font Awesome: the page carries its stylesheet and font; each icon draws a character of it.
        let page = await openPage(t, session.browser, `${session.server.url}/${variant}/single/index.html`, width, { rate: FAST });
        await open(page, 'menu');
        assert.ok(await fontLoaded(page, 'FontAwesome'));
        let boxes = await glyphBoxes(page, '#menu .text-item i.fa');
        assert.equal(boxes.length, 4);
        for (const b of boxes) assert.ok(b.w > 0 && b.h > 0 && /^"."$/u.test(b.content), JSON.stringify(b));
        assert.deepEqual(page.errors, []);
        await page.done();

        // A library font: the host publishes the font file with a rule for it.
        page = await openPage(t, session.browser, `${session.server.url}/${variant}/two/index.html`, width, { rate: FAST });
        await open(page, 'second');
        assert.ok(await fontLoaded(page, 'Material Icons'));
        boxes = await glyphBoxes(page, '#second li > a > span > i');
        assert.equal(boxes.length, 3);
        for (const b of boxes) assert.ok(b.w > 0 && b.h > 0 && /^"."$/u.test(b.content), JSON.stringify(b));
        assert.deepEqual(page.errors, []);
        await page.done();

        // Inline SVG: outlines in the page itself, no icon font at all.
        page = await openPage(t, session.browser, `${session.server.url}/${variant}/svg/index.html`, width, { rate: FAST });
        await open(page, 'svgmenu');
        const svgs = await page.evaluate(() => [...document.querySelectorAll('#svgmenu .text-item svg.svgmenu-icon')].map((svg) => {
          const r = svg.getBoundingClientRect();
          const path = svg.querySelector('path');
          return { w: r.width, h: r.height, d: path.getAttribute('d').length, outline: path.getBBox().width };
        }));
        assert.equal(svgs.length, 3);
        for (const s of svgs) assert.ok(s.w > 0 && s.h > 0 && s.d > 0 && s.outline > 0, JSON.stringify(s));
        assert.equal(await page.evaluate(() => document.querySelectorAll('#svgmenu i').length), 0);
        assert.deepEqual(page.errors, []);
        await page.done();
      });
    });
  }

  // The usual way to pick a link: move to it, rest, click. The sub-item's hover bar grows over the
  // whole sub-item meanwhile (0.7 s) and must leave the click to the link under it. (Below the
  // breakpoint the module's own rows let a long panel run under the next entry, which then takes
  // the pointer whatever the bar does: the layer's rows make room for it.)
  for (const variant of ['plain', 'layer']) for (const [name, parent] of [['sample', 1], ['many', 0]])
    for (const [width, height] of [[1280, 800], [375, 667]]) {
      if (variant === 'plain' && name === 'many' && width < BREAKPOINT) continue;
      test(`${variant} page, ${name} at ${width}x${height}: a click after the pointer rested 1.2 s on a sub-item follows its link`, async (t) => {
        const page = await openPage(t, session.browser, `${session.server.url}/${variant}/${name}/index.html`, width, { height });
        await open(page, 'menu');
        await clickItem(page, 'menu', parent);
        await settled(page);
        const { items } = await menuState(page, 'menu');
        assertUnfolded(items[parent]);
        const n = items[parent].subItems.length;
        const link = await page.evaluate(([parent, n]) => {
          const a = document.querySelector(`#menu > li:nth-child(${parent + 1}) .sub-item:nth-child(${n}) > a`);
          a.scrollIntoView({ block: 'nearest' });
          const r = a.getBoundingClientRect();
          document.addEventListener('click', (e) => {
            sessionStorage.setItem('clicked', e.target.closest('a') === a ? 'the link' : `${e.target.tagName}.${e.target.className}`);
          }, { capture: true, once: true });
          return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
        }, [parent, n]);
        await page.mouse.move(link.x, link.y);
        await pause(1200);
        // The bar grows over the whole sub-item, as the design wants (0.7 s from the hover, which a
        // busy machine can start late): the click comes once it has.
        const barOf = ([parent, n]) => {
          const item = document.querySelector(`#menu > li:nth-child(${parent + 1}) .sub-item:nth-child(${n})`);
          const after = getComputedStyle(item, '::after');
          return { bar: [after.width, after.height].map(parseFloat), item: [item.clientWidth, item.clientHeight] };
        };
        const grown = await page.waitForFunction(([parent, n]) => {
          const item = document.querySelector(`#menu > li:nth-child(${parent + 1}) .sub-item:nth-child(${n})`);
          const after = getComputedStyle(item, '::after');
          return Math.abs(parseFloat(after.width) - item.clientWidth) <= 1 && Math.abs(parseFloat(after.height) - item.clientHeight) <= 1;
        }, [parent, n], { timeout: 10000 }).then(() => true, () => false);
        assert.ok(grown, JSON.stringify(await page.evaluate(barOf, [parent, n])));
        await page.mouse.down();
        await page.mouse.up();
        // The link is "" (this very page): following it loads the page again.
        await page.waitForFunction(() => sessionStorage.getItem('clicked') !== null && document.getElementById('menu-button') &&
          !document.getElementById('menu').classList.contains('open'), null, { timeout: 5000 })
          .catch(() => {});
        assert.equal(await page.evaluate(() => sessionStorage.getItem('clicked')), 'the link');
        assert.equal(await page.evaluate(() => document.getElementById('menu').classList.contains('open')), false,
          'the page was loaded again');
        await page.done();
      });
    }

  for (const variant of ['plain', 'layer']) test(`${variant} page: links are rewritten by the host and linked files are published where they point`, async (t) => {
    const page = await openPage(t, session.browser, `${session.server.url}/${variant}/single/index.html`, 1280);
    const hrefs = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#menu a[title]')]
      .map((a) => [a.title, a.getAttribute('href')])));
    assert.deepEqual(hrefs, {
      HOME: './index.html',
      Design: './products/bread.html#rye',
      HTML: 'javascript:history.back()',
      CSS: './blog.html',
      'Price list': './files/price list.pdf',
      'Web Design': '',
      Typography: '',
      Applications: '',
      ABOUT: 'http://example.test/about',
    });
    const status = await page.evaluate(async () => (await fetch('./files/price list.pdf')).status);
    assert.equal(status, 200);
    await page.done();
  });
});
