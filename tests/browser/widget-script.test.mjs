// The widget's own script under each jQuery the host can publish (the current one by default, 1.11.1
// with --jquery-legacy): open, unfold, fold and close, and a menu opened again before its close
// timer has run, whatever finished the closing early (a page enhancement, a quick animation). On the
// module's text alone: the host's page layer has its own suite.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import {
  ASSETS_DIR, allOf, closedDown, menuState, openPage, pause, settled, sharedBrowser, watchLongTimers,
} from './support.mjs';

const session = sharedBrowser();

const legacy = join(ASSETS_DIR, 'jquery-legacy', 'dist', 'jquery.min.js');

// The published page, with the legacy jQuery served in place of the published one when asked.
async function widgetPage(t, jquery) {
  const page = await openPage(t, session.browser, `${session.server.url}/plain/single/index.html`, 1280, { init: watchLongTimers });
  if (jquery === 'legacy') {
    const body = await readFile(legacy);
    await page.route('**/jquery-*.min.js', (route) => route.fulfill({ body, contentType: 'text/javascript' }));
    await page.reload();
  }
  return page;
}

async function clickItem(page, n) {
  const { items } = await menuState(page, 'menu');
  const { x, y, w, h } = items[n].box;
  await page.mouse.click(x + w / 2, y + Math.min(h * 0.15, 60));
}

const isOpen = (state) => state.classes.includes('open') && !state.classes.includes('close');

describe('the widget script', { concurrency: true }, () => {
for (const [jquery, version] of [['published', /^3\./], ['legacy', /^1\.11\.1$/]]) {
  describe(`with the ${jquery} jQuery`, { concurrency: true }, () => {
    test('open, unfold, fold and close', async (t) => {
      const page = await widgetPage(t, jquery);
      assert.match(await page.evaluate(() => window.jQuery.fn.jquery), version);
      await page.click('#menu-button');
      await settled(page);
      let state = await menuState(page, 'menu');
      assert.ok(isOpen(state), `classes ${state.classes}`);
      assert.equal(state.close.display, 'block');
      await clickItem(page, 1);
      await settled(page);
      state = await menuState(page, 'menu');
      assert.ok(state.items[1].active);
      assert.ok(allOf(state.items[1].subItems, (s) => s.display === 'flex' && s.opacity > 0.99));
      await clickItem(page, 1);
      assert.ok(!(await menuState(page, 'menu')).items[1].active);
      await page.click('#menu-close');
      await closedDown(page, 'menu');
      state = await menuState(page, 'menu');
      assert.ok(!state.classes.includes('open'));
      assert.equal(state.display, 'none');
      assert.deepEqual(page.errors, []);
      await page.done();
    });

    // How long after the close click the closing is finished early, and the menu opened again.
    for (const { finishedAt, reopenAt } of [{ finishedAt: 100, reopenAt: 200 }, { finishedAt: 300, reopenAt: 900 }]) {
      test(`closing finished at ${finishedAt} ms, opened again at ${reopenAt} ms: the menu stays open`, async (t) => {
        const page = await widgetPage(t, jquery);
        await page.click('#menu-button');
        await settled(page);
        await page.evaluate(() => window.holdLongTimers()); // until the case has opened the menu again
        await page.click('#menu-close');
        await pause(finishedAt);
        await page.evaluate(() => document.getElementById('menu').classList.remove('open', 'close'));
        await pause(reopenAt - finishedAt);
        await page.click('#menu-button');
        await page.evaluate(() => window.runLongTimers()); // the first close timer runs out, unless cancelled
        const state = await menuState(page, 'menu');
        assert.ok(isOpen(state), `classes ${state.classes}`);
        assert.equal(state.display, 'flex');
        assert.equal(state.close.display, 'block');
        // The next close still closes.
        await page.click('#menu-close');
        await closedDown(page, 'menu');
        assert.deepEqual(page.errors, []);
        await page.done();
      });
    }
  });
}
});
