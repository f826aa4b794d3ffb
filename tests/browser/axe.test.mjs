// axe-core over the closed, open and unfolded menu of each widget kind, with the page layer: no
// serious or critical finding. The rules about the page's own structure (landmarks, a main
// heading, a way to skip blocks) are the site's business, not the widget's. On the module's text
// alone the same run must find the faults the layer mends, which shows the run sees them.

import { before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFile, mkdir } from 'node:fs/promises';
import { join } from 'node:path';
import { ASSETS_DIR, FAST, SCREENSHOT_DIR, openPage, settled, sharedBrowser } from './support.mjs';

const AXE = join(ASSETS_DIR, 'axe-core', 'axe.min.js');
const FIGURES_DIR = process.env.FIGURES_DIR ?? join(SCREENSHOT_DIR, '..', 'figures');
const PAGE_STRUCTURE = ['region', 'landmark-one-main', 'page-has-heading-one', 'bypass'];
const WIDGETS = { sample: 'the sample', single: 'Font Awesome', material: 'Material Icons', many: '12 items', long: 'long texts' };

const session = sharedBrowser();
before(() => mkdir(FIGURES_DIR, { recursive: true }));

// The menu in each state, one after the other in one page, reached as a visitor reaches it; the
// pointer rests on the close control.
const STATES = {
  closed: async () => {},
  open: async (page) => {
    await page.click('#menu-button');
  },
  unfolded: async (page) => {
    await page.click('#menu > li.sub > .text-item');
  },
};

async function findings(page) {
  return page.evaluate((disabled) => window.axe.run(document, {
    rules: Object.fromEntries(disabled.map((id) => [id, { enabled: false }])),
    resultTypes: ['violations'],
  }).then((r) => r.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.length,
    targets: v.nodes.slice(0, 3).map((n) => n.target.join(' ')) }))), PAGE_STRUCTURE);
}

describe('axe-core', { concurrency: true }, () => {
  for (const variant of ['plain', 'layer'])
    for (const [name, what] of Object.entries(WIDGETS))
      for (const width of [1280, 375]) {
        test(`${variant} page, ${what} at ${width}`, async (t) => {
          const page = await openPage(t, session.browser, `${session.server.url}/${variant}/${name}/index.html`, width, { rate: FAST });
          await page.addScriptTag({ path: AXE });
          for (const [state, reach] of Object.entries(STATES)) {
            await t.test(state, async () => {
              await reach(page);
              await page.mouse.move(width - 28, 28);
              await settled(page);
              const found = await findings(page);
              await appendFile(join(FIGURES_DIR, 'axe.jsonl'),
                JSON.stringify({ variant, widget: name, state, width, found }) + '\n');
              const grave = found.filter((v) => v.impact === 'serious' || v.impact === 'critical');
              if (variant === 'layer') {
                assert.deepEqual(grave, []);
              } else {
                // The nameless trigger, and the faded labels once open, as the module writes them.
                assert.ok(grave.some((v) => v.id === 'link-name'), JSON.stringify(found));
                if (state !== 'closed') assert.ok(grave.some((v) => v.id === 'color-contrast'), JSON.stringify(found));
              }
            });
          }
          await page.done();
        });
      }
});
