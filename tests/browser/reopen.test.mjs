// The widget's own script when a menu is opened again before its close timer has run: whatever
// finished the closing early (a page enhancement, a quick animation), the new opening stays.

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { CLOSE_MS, OPEN_MS, launch, menuState, openPage, startServer, wait } from './support.mjs';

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

// How long after the close click the closing is finished early, and the menu opened again.
const cases = [
  { finishedAt: 100, reopenAt: 200 },
  { finishedAt: 300, reopenAt: 900 },
];

for (const { finishedAt, reopenAt } of cases) {
  test(`closing finished at ${finishedAt} ms, opened again at ${reopenAt} ms: the menu stays open`, async () => {
    const page = await openPage(browser, `${server.url}/single/index.html`, 1280);
    await page.click('#menu-button');
    await wait(OPEN_MS);
    await page.click('#menu-close');
    await wait(finishedAt);
    await page.evaluate(() => document.getElementById('menu').classList.remove('open', 'close'));
    await wait(reopenAt - finishedAt);
    await page.click('#menu-button');
    await wait(CLOSE_MS);
    const state = await menuState(page, 'menu');
    assert.ok(state.classes.includes('open') && !state.classes.includes('close'), `classes ${state.classes}`);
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
