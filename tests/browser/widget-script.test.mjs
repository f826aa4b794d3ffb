// The widget's own script under each jQuery the host can publish (the current one by default, 1.11.1
// with --jquery-legacy): open, unfold, fold and close, and a menu opened again before its close
// timer has run, whatever finished the closing early (a page enhancement, a quick animation).

import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { CLOSE_MS, OPEN_MS, UNFOLD_MS, launch, menuState, openPage, startServer, wait } from './support.mjs';

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const legacy = new URL('../../node_modules/jquery-legacy/dist/jquery.min.js', import.meta.url);

// The published page, with the legacy jQuery served in place of the published one when asked.
async function widgetPage(jquery) {
  const page = await openPage(browser, `${server.url}/single/index.html`, 1280);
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

for (const [jquery, version] of [['published', /^3\./], ['legacy', /^1\.11\.1$/]]) {
  describe(`with the ${jquery} jQuery`, () => {
    test('open, unfold, fold and close', async () => {
      const page = await widgetPage(jquery);
      assert.match(await page.evaluate(() => window.jQuery.fn.jquery), version);
      await page.click('#menu-button');
      await wait(OPEN_MS);
      let state = await menuState(page, 'menu');
      assert.ok(isOpen(state), `classes ${state.classes}`);
      assert.equal(state.close.display, 'block');
      await clickItem(page, 1);
      await wait(UNFOLD_MS);
      state = await menuState(page, 'menu');
      assert.ok(state.items[1].active);
      assert.ok(state.items[1].subItems.every((s) => s.display === 'flex' && s.opacity > 0.99));
      await clickItem(page, 1);
      await wait(300);
      assert.ok(!(await menuState(page, 'menu')).items[1].active);
      await page.click('#menu-close');
      await wait(CLOSE_MS);
      state = await menuState(page, 'menu');
      assert.ok(!state.classes.includes('open'));
      assert.equal(state.display, 'none');
      assert.deepEqual(page.errors, []);
      await page.close();
    });

    // How long after the close click the closing is finished early, and the menu opened again.
    for (const { finishedAt, reopenAt } of [{ finishedAt: 100, reopenAt: 200 }, { finishedAt: 300, reopenAt: 900 }]) {
      test(`closing finished at ${finishedAt} ms, opened again at ${reopenAt} ms: the menu stays open`, async () => {
        const page = await widgetPage(jquery);
        await page.click('#menu-button');
        await wait(OPEN_MS);
        await page.click('#menu-close');
        await wait(finishedAt);
        await page.evaluate(() => document.getElementById('menu').classList.remove('open', 'close'));
        await wait(reopenAt - finishedAt);
        await page.click('#menu-button');
        await wait(CLOSE_MS);
        const state = await menuState(page, 'menu');
        assert.ok(isOpen(state), `classes ${state.classes}`);
        assert.equal(state.display, 'flex');
        assert.equal(state.close.display, 'block');
        // The next close still closes.
        await page.click('#menu-close');
        await wait(CLOSE_MS);
        assert.ok(!(await menuState(page, 'menu')).classes.includes('open'));
        assert.deepEqual(page.errors, []);
        await page.close();
      });
    }
  });
}
