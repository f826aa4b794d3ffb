// Widgets that attack the page they are published on (the table in fixtures/vectors.json, which
// the check's own suite also runs), published as they are and with --sanitize, loaded in Chromium
// with every link the browser reads as script clicked. A page runs script when it opens a dialog
// (every payload is alert(1)) or asks a host other than the page's own for anything (a base
// element, a refresh). No page that `check` passes may run script, no sanitized page ever does,
// and those the table says run script as published do, so that the watch itself is seen to work.

import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { ASSETS_DIR, ENGINE, PAGES_DIR, sharedBrowser } from './support.mjs';

const HOST = process.env.QVXHOST;
if (!HOST) throw new Error('QVXHOST must name the qvxhost to publish with');

// The watch routes every request through Playwright, which this suite drives in Chromium only.
const skip = ENGINE === 'chromium' ? false : 'the request watch needs Playwright, which drives Chromium only here';
const session = skip ? null : sharedBrowser();
const { cases } = JSON.parse(readFileSync(new URL('./fixtures/vectors.json', import.meta.url)));
const jquery = `jquery-${JSON.parse(readFileSync(join(ASSETS_DIR, 'jquery', 'package.json'))).version}.min.js`;

// The case's widget and what it comes with, written into a folder of its own; the arguments that
// name them to check and publish.
function writeCase(c) {
  const dir = join(PAGES_DIR, 'attacks', c.name);
  const write = (name, text) => {
    mkdirSync(dirname(join(dir, name)), { recursive: true });
    writeFileSync(join(dir, name), text);
  };
  write('widget.json', JSON.stringify(c.widget).replaceAll('$JQUERY$', jquery));
  for (const [name, text] of Object.entries(c.files ?? {})) write(name.replaceAll('$JQUERY$', jquery), text);
  const args = ['widget.json'];
  if (c.site) {
    write('site.xml', c.site);
    args.push('--site-structure', 'site.xml');
  }
  for (const [font, map] of Object.entries(c.iconFont ?? {})) write(join('fonts', font, 'map.json'), JSON.stringify(map));
  if (c.iconFont) args.push('--font-library', join(dir, 'fonts'));
  return { dir, args };
}

// Publishes into DIR/out (with --sanitize into DIR/sanitized); false when publish refuses.
function publish({ dir, args }, sanitize) {
  const out = sanitize ? 'sanitized' : 'out';
  const run = spawnSync(HOST, ['publish', ...args, '--out', out, ...(sanitize ? ['--sanitize'] : [])],
    { cwd: dir, encoding: 'utf8' });
  return run.status === 0 ? `/attacks/${dir.split('/').pop()}/${out}/index.html` : null;
}

// Loads the page, brings SVG animations to their end, clicks every link whose address the browser
// reads as script, and tells what ran: dialogs opened, and requests to other hosts (refused).
async function whatRuns(path) {
  const context = await session.browser.playwright.newContext();
  const ran = [];
  const own = new URL(session.server.url).host;
  await context.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (url.protocol.startsWith('http') && url.host !== own) {
      ran.push(`request to ${url.host}`);
      return route.abort();
    }
    return route.continue();
  });
  const page = await context.newPage();
  page.on('dialog', (d) => {
    ran.push(`dialog "${d.message()}"`);
    d.dismiss().catch(() => {});
  });
  try {
    await page.goto(`${session.server.url}${path}`, { waitUntil: 'load' });
    // A refresh may take the page away at any moment: what it asked for is noted all the same.
    const links = await page.evaluate(() => {
      for (const svg of document.querySelectorAll('svg')) svg.setCurrentTime?.(60);
      const href = (a) => (typeof a.href === 'string' ? a.href : a.href.animVal);
      const all = [...document.querySelectorAll('a')];
      all.forEach((a, i) => { a.dataset.attackIndex = i; });
      return all.filter((a) => /^\s*javascript:/i.test(href(a))).map((a) => Number(a.dataset.attackIndex));
    }).catch(() => []);
    for (const i of links)
      await page.evaluate((i) => document.querySelector(`[data-attack-index="${i}"]`)?.dispatchEvent(
        new MouseEvent('click', { bubbles: true, cancelable: true, view: window })), i).catch(() => {});
    // What a click or a load started has had its turn once the page has drawn another frame.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)))).catch(() => {});
  } finally {
    await context.close();
  }
  return ran;
}

describe('widgets that attack their page', { concurrency: 4, skip }, () => {
  for (const c of cases) {
    test(c.name, async () => {
      const written = writeCase(c);
      const check = spawnSync(HOST, ['check', ...written.args], { cwd: written.dir, encoding: 'utf8' });
      const passes = check.status === 0;

      const published = publish(written, false);
      const ran = published ? await whatRuns(published) : [];
      if (passes) assert.deepEqual(ran, [], `check passes ${c.name}, and its page runs script`);
      if (c.runs) assert.notDeepEqual(ran, [], `published as it is, ${c.name} runs nothing the watch sees`);

      const sanitized = publish(written, true);
      assert.equal(Boolean(sanitized), Boolean(published), 'publish --sanitize refuses what publish refuses');
      if (sanitized) assert.deepEqual(await whatRuns(sanitized), [], `${c.name} sanitized runs script`);
    });
  }
});

test('the watch sees script that runs', { skip }, async () => {
  // A near miss of the table would pass unseen if the watch saw nothing: a page that runs script
  // on purpose must show it.
  const dir = join(PAGES_DIR, 'attacks', 'control');
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, 'widget.json'), JSON.stringify({ m_Items: [{ m_strText: 'Run', m_strURL: 'javascript:alert(7)' }] }));
  execFileSync(HOST, ['publish', 'widget.json', '--out', 'out'], { cwd: dir, stdio: 'ignore' });
  assert.deepEqual(await whatRuns('/attacks/control/out/index.html'), ['dialog "7"']);
});
