// Shared pieces of the page tests: a local server for the published pages, the browser engine that
// ENGINE names (engines/), pages in contexts of their own (so that cases run side by side), waits
// on what the page does rather than on the clock, and readers of what the menu shows.

import { after, before } from 'node:test';
import { createRequire } from 'node:module';
import { appendFile } from 'node:fs/promises';
import { availableParallelism } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { CANNOT, ENGINE, launchEngine } from './engines/index.mjs';
import { startServer as startPagesServer } from './engines/server.mjs';

export { CANNOT, ENGINE };

// The pinned front-end assets as the build knows them, or the ones this driver comes from.
export const ASSETS_DIR = process.env.ASSETS_DIR ||
  join(dirname(createRequire(import.meta.url).resolve('playwright-core/package.json')), '..');
export const PAGES_DIR = process.env.PAGES_DIR;
export const SCREENSHOT_DIR = process.env.SCREENSHOT_DIR;
// Where each page's time in a slot and waiting for one is noted, to find the slow cases.
const CASE_TIMES = process.env.FIGURES_DIR && join(process.env.FIGURES_DIR, 'case-times.jsonl');
if (!PAGES_DIR || !SCREENSHOT_DIR)
  throw new Error('PAGES_DIR and SCREENSHOT_DIR must name the published pages and the screenshot folder');

// Pages of one test file open at once; the runner also runs the files side by side. Cases run
// concurrently and wait here for a page of their own.
export const JOBS = Number(process.env.BROWSER_JOBS) || Math.max(2, Math.min(8, availableParallelism() >> 1));
let free = JOBS;
const waiting = [];
async function acquire() {
  if (free > 0) {
    --free;
    return;
  }
  await new Promise((resolve) => waiting.push(resolve));
}
function release() {
  const next = waiting.shift();
  if (next) next();
  else ++free;
}

// The window sizes every visitor is tried at.
export const SIZES = [
  { width: 1280, height: 800 }, { width: 768, height: 1024 }, { width: 600, height: 800 }, { width: 375, height: 667 },
];

// Serves the published pages on the loopback address only, on a free port.
export const startServer = () => startPagesServer(PAGES_DIR);

export const launch = (server) => launchEngine(server);

// One server and one browser for the cases of a test file: started before them, closed after them.
export function sharedBrowser() {
  const session = {};
  before(async () => {
    session.server = await startServer();
    session.browser = await launch(session.server);
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}

// The rate at which a page plays its animations and transitions for a case about where things
// end up rather than how they get there: every animation still runs through to its end, in a tenth
// of the time. The widget's timers keep the clock; cases about moments in an animation and about
// timing play at the normal rate.
export const FAST = 10;

// A page in a fresh context: its own window size, media (motion, forced colours, colour scheme),
// input devices and rate of animation; init is a script that runs before the page's own. page.errors collects script errors
// and failed loads; page.done() closes it all, and so does the end of the test t, passed or failed.
export async function openPage(t, browser, url, width,
  { height = 800, reducedMotion = false, touch = false, forcedColors = false, colorScheme, init, rate = 1 } = {}) {
  const queued = performance.now();
  await acquire();
  const started = performance.now();
  let page;
  try {
    page = await browser.newPage({ width, height, reducedMotion, touch, forcedColors, colorScheme, init, rate });
  } catch (e) {
    release();
    throw e;
  }
  let open = true;
  page.done = async () => {
    if (!open) return;
    open = false;
    await page.dispose();
    release();
    if (CASE_TIMES)
      await appendFile(CASE_TIMES, JSON.stringify({ engine: ENGINE, file: basename(process.argv[1] ?? ''), test: t.name,
        queued: Math.round(started - queued), ran: Math.round(performance.now() - started) }) + '\n');
  };
  t.after(page.done);
  try {
    await page.start(url);
    await scriptsReady(page);
  } catch (e) {
    await page.done();
    throw e;
  }
  for (const name of ['goto', 'reload']) {
    const navigate = page[name].bind(page);
    page[name] = async (...args) => {
      const answer = await navigate(...args);
      await scriptsReady(page);
      return answer;
    };
  }
  return page;
}

// Waits until the page's ready handlers have run. jQuery 3 runs them in a task of its own, which
// may come after the load a navigation waits for; the widget binds its clicks there, and a click
// before them would be lost. A handler added now runs after those the page added.
export function scriptsReady(page) {
  return page.evaluate(() => new Promise((resolve) => {
    if (typeof window.jQuery !== 'function') resolve();
    else window.jQuery(() => setTimeout(resolve, 0));
  }));
}

// Waits until no animation or transition of the page is running, and the boxes of its list items
// stayed put from one frame to the next (WebKit may report a finished animation a frame before the
// boxes have their final place).
export async function settled(page) {
  await page.evaluate(() => { window.tvRest = { frames: 0, boxes: '' }; });
  return page.waitForFunction(() => {
    const boxes = [...document.querySelectorAll('li')].map((li) => {
      const r = li.getBoundingClientRect();
      return `${r.x},${r.y},${r.width},${r.height}`;
    }).join(';');
    const idle = document.getAnimations().every((a) => a.playState !== 'running') && boxes === window.tvRest.boxes;
    window.tvRest = { frames: idle ? window.tvRest.frames + 1 : 0, boxes };
    return window.tvRest.frames >= 2;
  });
}

// Waits until the widget's close timer has taken the overlay away.
export function closedDown(page, id) {
  return page.waitForFunction((id) => !document.getElementById(id).classList.contains('open'), id);
}

// Everything a person sees of one widget: the overlay, its columns, the close button.
export function menuState(page, id) {
  return page.evaluate((id) => {
    const box = (el) => { const r = el.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; };
    const ul = document.getElementById(id);
    const close = document.getElementById(`${id}-close`);
    const items = [...ul.querySelectorAll(':scope > li.menu-link')].map((li) => ({
      box: box(li),
      colour: getComputedStyle(li).backgroundColor,
      active: li.classList.contains('active'),
      subItems: [...li.querySelectorAll('.sub-item')].map((s) => ({
        display: getComputedStyle(s).display, box: box(s), opacity: Number(getComputedStyle(s).opacity),
      })),
    }));
    return {
      // The page layer's own classes say how it lays the menu out, not what state it is in.
      classes: [...ul.classList].filter((c) => !c.startsWith('tv-')).sort(),
      display: getComputedStyle(ul).display,
      box: box(ul),
      items,
      close: { display: getComputedStyle(close).display, box: box(close) },
      window: { w: innerWidth, h: innerHeight },
    };
  }, id);
}

// An init script for openPage: keeps count of the page's timers of a second or more (the widget's
// close timer) that have neither run nor been cancelled. After holdLongTimers() such timers wait
// for runLongTimers() instead of the clock, so that a case decides what happens before one runs out
// however slow the machine is.
export function watchLongTimers() {
  const pending = new Map();
  const set = window.setTimeout, clear = window.clearTimeout;
  let held = false;
  let nextHeld = -1;
  window.setTimeout = function (fn, ms, ...args) {
    if (!(ms >= 1000) || typeof fn !== 'function') return set.call(this, fn, ms, ...args);
    const run = () => { if (pending.delete(id)) fn(...args); };
    const id = held ? nextHeld-- : set.call(this, run, ms);
    pending.set(id, run);
    return id;
  };
  window.clearTimeout = function (id) {
    pending.delete(id);
    return clear.call(this, id);
  };
  window.longTimersPending = () => pending.size;
  window.holdLongTimers = () => { held = true; };
  window.runLongTimers = () => {
    held = false;
    for (const [id, run] of [...pending]) if (id < 0) run();
  };
}

// Waits until every such timer has run or been cancelled: whatever a close timer would do to the
// page has been done by then, and a cancelled one ends the wait at once.
export function longTimersDone(page) {
  return page.waitForFunction(() => window.longTimersPending() === 0);
}

// A pause that is itself the case (a click at a given moment of an animation), never a wait for
// something to happen.
export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// True when the list has members and every one passes: an empty list would pass any test.
export const allOf = (list, predicate) => list.length > 0 && list.every(predicate);

// Turns the mouse wheel and waits until the page has handled it and drawn two frames, by when a
// scroll it caused is visible in scrollY.
export async function wheelAndSettle(page, dx, dy) {
  await page.evaluate(() => {
    window.__wheelHandled = new Promise((resolve) => addEventListener('wheel',
      () => requestAnimationFrame(() => requestAnimationFrame(resolve)), { once: true, capture: true }));
  });
  await page.mouse.wheel(dx, dy);
  await page.evaluate(() => window.__wheelHandled);
}
