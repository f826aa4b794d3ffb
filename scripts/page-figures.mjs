// Figures of the published page, measured in Chromium and written to FIGURES.md beside the page
// tests' own output: findings of axe-core by rule, the keyboard walk, page weight and the time from
// a click to a fully open menu. Run it after the page tests (`ctest -R browser`), which leave the
// pages, the axe findings and the walk in BUILD/tests/browser.
// Usage: node scripts/page-figures.mjs BUILD_DIR
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdir, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const build = resolve(process.argv[2] ?? 'build');
const src = resolve(new URL('..', import.meta.url).pathname);
const suite = join(build, 'tests', 'browser');
const figures = join(suite, 'figures');
const pages = join(figures, 'pages');
// What the page tests noted in Chromium (each engine's run has a folder of its own).
const noted = join(figures, 'chromium');
const RUNS = 5;

// The widget alone as a page would carry it without the host: its own text, jQuery 1.11.1, and
// (below) its fonts as TTF. The sample and the Font Awesome widget, as the page tests publish them.
async function publishAlone() {
  const host = join(build, 'bin', 'qvxhost');
  const fixtures = join(src, 'tests', 'browser', 'fixtures');
  await rm(pages, { recursive: true, force: true });
  const run = (args) => execFileSync(host, args, { cwd: fixtures, env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' } });
  run(['new', join(figures, 'sample.json')]);
  run(['publish', join(figures, 'sample.json'), '--out', join(pages, 'sample'), '--plain', '--jquery-legacy']);
  run(['publish', 'fa.json', '--id', 'menu', '--title', 'One menu', '--rect', '48x48',
    '--site-structure', join(src, 'examples', 'site.xml'), '--breakpoint', '480',
    '--publish-folder', 'pdf=files', '--publish-folder', 'js=js', '--publish-folder', 'css=css',
    '--publish-folder', 'ttf=fonts', '--out', join(pages, 'single'), '--plain', '--jquery-legacy']);
}

function serve(roots) {
  const server = createServer(async (req, res) => {
    const [, root, ...rest] = decodeURIComponent(new URL(req.url, 'http://x').pathname).split('/');
    const path = normalize(rest.join('/'));
    if (!roots[root] || path.startsWith('..')) return res.writeHead(403).end();
    try {
      res.writeHead(200, { 'content-type': { '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript' }[extname(path)] ?? 'application/octet-stream' })
        .end(await readFile(join(roots[root], path)));
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((r) => server.listen(0, '127.0.0.1', () => r({ server, url: `http://127.0.0.1:${server.address().port}` })));
}

const kind = (path) => ({ '.html': 'HTML', '.css': 'CSS', '.js': 'JS', '.woff2': 'fonts', '.ttf': 'fonts', '.woff': 'fonts' })[extname(path)] ?? 'other';
const kb = (n) => (n / 1024).toFixed(1);

// What the browser fetches for the page with the menu open and one entry unfolded, so that every
// font the menu shows has loaded. Without WOFF2 the page's font rules fall back to the TTF files.
async function weigh(browser, url, { ttf = false } = {}) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  if (ttf) await page.route('**/*.woff2', (route) => route.fulfill({ status: 404, body: '' }));
  const bodies = [];
  page.on('response', (r) => { if (r.status() === 200) bodies.push(r.body().then((b) => ({ path: new URL(r.url()).pathname, b }))); });
  await page.goto(url);
  await page.click('#menu-button');
  await page.click('#menu > li.sub > .text-item');
  await page.evaluate(() => document.fonts.ready);
  await page.waitForLoadState('networkidle');
  const sums = {};
  for (const { path, b } of await Promise.all(bodies)) {
    const k = kind(path);
    sums[k] ??= { raw: 0, gzip: 0, files: [] };
    sums[k].raw += b.length;
    sums[k].gzip += gzipSync(b).length;
    sums[k].files.push(path.split('/').pop());
  }
  await context.close();
  return sums;
}

// From the click to the first frame at which nothing moves and every entry has its full size and
// final opacity; the median of RUNS, each in a fresh page, one at a time.
async function openTime(browser, url, width, reducedMotion) {
  const times = [];
  for (let i = 0; i < RUNS; ++i) {
    const context = await browser.newContext({ viewport: { width, height: 800 }, reducedMotion: reducedMotion ? 'reduce' : 'no-preference' });
    const page = await context.newPage();
    await page.goto(url);
    times.push(await page.evaluate(() => new Promise((done) => {
      const ul = document.getElementById('menu');
      const trigger = document.getElementById('menu-button');
      const open = () => ul.classList.contains('open') && document.getAnimations().every((a) => a.playState !== 'running') &&
        [...ul.children].every((li) => li.getBoundingClientRect().height > 20 &&
          Number(getComputedStyle(li.querySelector('.text-item')).opacity) >= 0.3);
      trigger.addEventListener('click', () => {
        const start = performance.now();
        const frame = () => (open() || performance.now() - start > 10000 ? done(performance.now() - start) : requestAnimationFrame(frame));
        requestAnimationFrame(frame);
      }, { once: true });
      trigger.click();
    })));
    await context.close();
  }
  times.sort((a, b) => a - b);
  return { median: Math.round(times[RUNS >> 1]), min: Math.round(times[0]), max: Math.round(times[RUNS - 1]) };
}

// The same keys on a page, each press with what it left: focus, the trigger's aria-expanded, the
// menu's state, the scroll position and the address. The page is made long enough to scroll.
async function walk(browser, url, keys) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(() => document.body.append(Object.assign(document.createElement('div'), { style: 'height: 3000px' })));
  const rows = ['| step | key | focus | trigger aria-expanded | menu | scrollY | address ends |', '| --- | --- | --- | --- | --- | --- | --- |'];
  for (const [n, key] of keys.entries()) {
    await page.keyboard.press(key);
    // Until a smooth scroll has come to rest: the same position over a few frames.
    await page.evaluate(() => new Promise((done) => {
      let last = -1, same = 0;
      const frame = () => (scrollY === last && ++same >= 3 ? done() : (same = scrollY === last ? same : 0, last = scrollY, requestAnimationFrame(frame)));
      requestAnimationFrame(frame);
    }));
    const s = await page.evaluate(() => {
      const a = document.activeElement;
      const ul = document.getElementById('menu');
      return {
        focus: a === document.body ? 'body' : a.id || `${a.tagName.toLowerCase()} "${a.textContent.trim().slice(0, 20)}"`,
        expanded: document.getElementById('menu-button').getAttribute('aria-expanded') ?? '(none)',
        menu: ul.classList.contains('close') ? 'closing' : ul.classList.contains('open') ? 'open' : 'closed',
        scrollY: Math.round(scrollY), hash: location.hash || '-',
      };
    });
    rows.push(`| ${n + 1} | ${key === ' ' ? 'Space' : key} | ${s.focus} | ${s.expanded} | ${s.menu} | ${s.scrollY} | ${s.hash} |`);
  }
  await context.close();
  return rows.join('\n');
}

// axe findings of the page tests, by rule: impact, and nodes summed over the states and widths.
async function axeTable() {
  const rows = (await readFile(join(noted, 'axe.jsonl'), 'utf8')).trim().split('\n').map((l) => JSON.parse(l));
  const widgets = ['sample', 'single', 'material', 'many', 'long'];
  const names = { sample: 'sample', single: 'Font Awesome', material: 'Material Icons', many: '12 items', long: 'long texts' };
  const out = ['| widget | states | --plain (before) | layer (after) |', '| --- | --- | --- | --- |'];
  for (const w of widgets) {
    const cell = (variant) => {
      const rules = {};
      for (const r of rows.filter((r) => r.widget === w && r.variant === variant))
        for (const f of r.found) {
          rules[f.id] ??= { impact: f.impact, nodes: 0, states: new Set() };
          rules[f.id].nodes += f.nodes;
          rules[f.id].states.add(r.state);
        }
      const list = Object.entries(rules).map(([id, v]) => `${id} (${v.impact}, ${v.nodes} nodes: ${[...v.states].join('/')})`);
      return list.length ? list.join('; ') : 'none';
    };
    const runs = rows.filter((r) => r.widget === w && r.variant === 'layer').length;
    out.push(`| ${names[w]} | ${runs} runs | ${cell('plain')} | ${cell('layer')} |`);
  }
  return out.join('\n');
}

const { server, url } = await serve({ alone: pages, plain: join(suite, 'pages', 'plain'), layer: join(suite, 'pages', 'layer') });
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: ['--no-sandbox'] });
try {
  await publishAlone();
  const report = ['# Page figures', '', `Measured ${new Date().toISOString()} by scripts/page-figures.mjs.`, '',
    '## axe-core findings by rule (closed, open, unfolded at 1280 and 375 px; page-structure rules aside)', '', await axeTable(), ''];

  report.push('## Page weight (menu open, one entry unfolded; KiB, gzip at zlib\'s default level)', '',
    '| widget | page | HTML raw/gz | CSS raw/gz | JS raw/gz | fonts raw/gz | total raw/gz | fonts fetched |',
    '| --- | --- | --- | --- | --- | --- | --- | --- |');
  for (const [widget, name] of [['sample', 'sample'], ['single', 'Font Awesome']]) {
    for (const [label, root, ttf] of [['widget alone (jQuery 1.11.1, TTF)', 'alone', true], ['--plain', 'plain', false], ['with the layer', 'layer', false]]) {
      const sums = await weigh(browser, `${url}/${root}/${widget}/index.html`, { ttf });
      const cell = (k) => (sums[k] ? `${kb(sums[k].raw)} / ${kb(sums[k].gzip)}` : '0');
      const total = Object.values(sums).reduce((t, s) => ({ raw: t.raw + s.raw, gzip: t.gzip + s.gzip }), { raw: 0, gzip: 0 });
      report.push(`| ${name} | ${label} | ${cell('HTML')} | ${cell('CSS')} | ${cell('JS')} | ${cell('fonts')} | ${kb(total.raw)} / ${kb(total.gzip)} | ${sums.fonts?.files.join(', ') ?? '-'} |`);
    }
  }

  report.push('', `## From a click to fully open (sample, ms, median of ${RUNS} with min-max)`, '',
    '| page | width | no preference | reduced motion |', '| --- | --- | --- | --- |');
  for (const [label, root] of [['--plain', 'plain'], ['with the layer', 'layer']])
    for (const width of [1280, 375]) {
      const cells = [];
      for (const reduced of [false, true]) {
        const t = await openTime(browser, `${url}/${root}/sample/index.html`, width, reduced);
        cells.push(`${t.median} (${t.min}-${t.max})`);
      }
      report.push(`| ${label} | ${width} | ${cells.join(' | ')} |`);
    }

  report.push('', '## Keyboard walk before: the same first keys on the sample with --plain', '',
    await walk(browser, `${url}/plain/sample/index.html`, ['Tab', ' ', 'Enter', 'Tab', 'Tab', 'Enter', 'Escape', 'Tab']));
  report.push('', '## Keyboard walk after (sample, with the layer; written by the page tests)', '');
  for (const file of (await readdir(noted)).filter((f) => f.startsWith('keyboard-walk-')).sort())
    report.push(`### ${file.slice('keyboard-walk-'.length, -3)}`, '', (await readFile(join(noted, file), 'utf8')).trim(), '');

  await mkdir(figures, { recursive: true });
  await writeFile(join(figures, 'FIGURES.md'), report.join('\n') + '\n');
  console.log(report.join('\n'));
} finally {
  await browser.close();
  server.close();
}
