// What the browser fetches of the published fonts: the WOFF2 files, which it prefers, and never the
// TTF files behind them; the icons draw with them.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { openPage, settled, sharedBrowser } from './support.mjs';

const session = sharedBrowser();

const cases = [
  { page: 'single', id: 'menu', family: 'FontAwesome', font: 'fontawesome-webfont' },
  { page: 'two', id: 'second', family: 'Material Icons', font: 'MaterialIcons-Regular' },
];

describe('published fonts', { concurrency: true }, () => {
  for (const variant of ['plain', 'layer']) for (const { page: name, id, family, font } of cases) {
  test(`${variant} page, ${family}: the page loads ${font}.woff2 and not the TTF`, async (t) => {
    const fonts = [];
    const page = await openPage(t, session.browser, 'about:blank', 1280);
    page.on('request', (r) => { if (/\.(woff2?|ttf|eot|svg)(\?|$)/.test(r.url())) fonts.push(new URL(r.url()).pathname); });
    await page.goto(`${session.server.url}/${variant}/${name}/index.html`);
    await page.click(`#${id}-button`);
    await settled(page);
    const loaded = await page.evaluate(async (family) => {
      await document.fonts.ready;
      return [...document.fonts].some((f) => f.family.replace(/["']/g, '') === family && f.status === 'loaded');
    }, family);
    assert.ok(loaded, `${family} loaded`);
    assert.deepEqual(fonts.map((p) => p.split('/').pop()), [`${font}.woff2`]);
    await page.done();
  });
  }
});
