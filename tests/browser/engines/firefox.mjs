// Firefox over WebDriver BiDi through puppeteer-core, behind the part of playwright's page API
// that the tests use. The media a page is opened with (reduced motion, forced colours, colour
// scheme) are preferences of the whole browser there, so there is one browser per set of them;
// each page is a window of its own in a context of its own (a background tab would not paint).

import puppeteer from 'puppeteer-core';
import { readFile } from 'node:fs/promises';
import { addScript, boxOf, playbackRateScript, targetOf } from './in-page.mjs';
import { splitCombo } from './keys.mjs';
import { moveSeen } from './pointer.mjs';
import { globPattern } from './server.mjs';

// Forced colours are not emulated by the BiDi session's media commands; the browser's own colour
// override is the real thing, with the system colours set per scheme.
export const CANNOT = {};

function prefsFor({ reducedMotion, forcedColors, colorScheme }) {
  const dark = colorScheme === 'dark';
  return {
    'ui.prefersReducedMotion': reducedMotion ? 1 : 0,
    'layout.css.prefers-color-scheme.content-override': dark ? 0 : 1,
    'browser.display.document_color_use': forcedColors ? 2 : 0,
    'browser.display.use_system_colors': false,
    'browser.display.foreground_color': dark ? '#ffffff' : '#000000',
    'browser.display.background_color': dark ? '#000000' : '#ffffff',
    // Pages of many windows at once paint and run their timers as a single one would.
    'dom.min_background_timeout_value': 4,
    'browser.sessionstore.resume_from_crash': false,
    // A tap is a touch and its release, however long a busy machine keeps them apart: past these
    // times the browser takes it for a press and hold and makes no click.
    'apz.max_tap_time': 30000,
    'ui.click_hold_context_menus.delay': 30000,
  };
}

// A page takes a browser of its media that has no other page, or starts one; it gives the browser
// back when it closes. Windows of one browser side by side take focus from each other (a field
// focused by a key press in one loses :focus-visible when another window opens), so each browser
// shows one page at a time, and the browsers are as many as the pages open at once.
export async function launch() {
  const idle = new Map();
  const all = [];
  const take = (media) => {
    const key = JSON.stringify([!!media.reducedMotion, !!media.forcedColors, media.colorScheme ?? 'light']);
    const free = idle.get(key) ?? [];
    idle.set(key, free);
    const browser = free.pop() ?? puppeteer.launch({
      browser: 'firefox', executablePath: process.env.FIREFOX, headless: true, extraPrefsFirefox: prefsFor(media),
    });
    if (!all.includes(browser)) all.push(browser);
    return { browser, give: () => free.push(browser) };
  };
  return {
    close: async () => { for (const b of all) await (await b).close(); },
    newPage: (options) => new FirefoxPage(take, options).open(),
  };
}

class FirefoxPage {
  #take;
  #options;
  #lease = null;
  #context = null;
  #page = null;
  #routes = [];
  #listeners = [];
  #intercepting = false;
  #pointer = { x: 0, y: 0 };

  constructor(take, options) {
    this.#take = take;
    this.#options = options;
    this.errors = [];
    this.consoleErrors = [];
    this.mouse = {
      move: async (x, y, o) => {
        this.#pointer = await moveSeen(this, this.#pointer, x, y, () => this.#page.mouse.move(x, y, o));
      },
      click: (x, y, o) => this.#clickAt(x, y, o),
      down: (o) => this.#page.mouse.down(o),
      up: (o) => this.#page.mouse.up(o),
      wheel: (deltaX, deltaY) => this.#page.mouse.wheel({ deltaX, deltaY }),
    };
    this.keyboard = {
      press: async (combo) => {
        const { modifiers, key } = splitCombo(combo);
        for (const m of modifiers) await this.#page.keyboard.down(m);
        await this.#page.keyboard.press(key);
        for (const m of modifiers.reverse()) await this.#page.keyboard.up(m);
      },
      down: (key) => this.#page.keyboard.down(key),
      up: (key) => this.#page.keyboard.up(key),
      type: (text) => this.#page.keyboard.type(text),
    };
  }

  async open() {
    const { width, height, touch, init, rate } = this.#options;
    this.#lease = this.#take(this.#options);
    const browser = await this.#lease.browser;
    this.#context = await browser.createBrowserContext();
    const page = this.#page = await this.#context.newPage({ type: 'window' });
    this.#pointer = { x: 0, y: 0 };
    await page.setViewport({ width, height, hasTouch: !!touch });
    if (rate !== 1) await page.evaluateOnNewDocument(playbackRateScript(rate));
    if (init) await page.evaluateOnNewDocument(init);
    const failed = (url, what) => this.errors.push(`${url} ${what}`);
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') this.consoleErrors.push(m.text()); });
    page.on('requestfailed', (r) => failed(r.url(), 'failed'));
    page.on('response', (r) => { if (r.status() >= 400) failed(r.url(), r.status()); });
    for (const [event, fn] of this.#listeners) page.on(event, fn);
    if (this.#routes.length) await this.#intercept();
    return this;
  }

  async dispose() {
    await this.#context?.close();
    this.#context = null;
    this.#lease?.give();
    this.#lease = null;
  }

  start(url) { return this.goto(url); }
  goto(url) { return this.#page.goto(url, { waitUntil: 'load' }); }
  reload() { return this.#page.reload({ waitUntil: 'load' }); }
  url() { return this.#page.url(); }
  evaluate(fn, arg) { return arg === undefined ? this.#page.evaluate(fn) : this.#page.evaluate(fn, arg); }
  waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    return this.#page.waitForFunction(fn, { polling: 'raf', timeout }, ...(arg === undefined ? [] : [arg]));
  }
  screenshot({ path } = {}) { return this.#page.screenshot(path ? { path } : {}); }
  focus(selector) { return this.#page.focus(selector); }
  async click(selector) {
    const { x, y } = await this.evaluate(targetOf, selector);
    await this.#clickAt(x, y);
  }
  // Nothing promises that the pointer's actions are answered only once their click has reached the
  // page, and a wait on the page that follows would see it idle and end early: a click is over once
  // the page has had it, or has been left for the page its link leads to.
  async #clickAt(x, y, options) {
    await this.evaluate(() => {
      window.tvClicked = false;
      addEventListener('click', () => { window.tvClicked = true; }, { capture: true, once: true });
    });
    await this.#page.mouse.click(x, y, options);
    this.#pointer = { x: Math.round(x), y: Math.round(y) };
    await this.waitForFunction(() => window.tvClicked !== false, undefined, { timeout: 30000 })
      .catch((e) => { throw new Error(`the click at ${x},${y} did not reach the page within 30 s: ${e.message}`); });
  }
  // The browser makes the click of a tap after the touch has ended, in its own time: the tap is
  // over when that click has reached the page.
  async tap(selector) {
    const { x, y } = await this.evaluate(targetOf, selector);
    await this.evaluate(() => {
      window.tvTapped = false;
      addEventListener('click', () => { window.tvTapped = true; }, { capture: true, once: true });
    });
    await this.#page.touchscreen.tap(x, y);
    await this.waitForFunction(() => window.tvTapped, undefined, { timeout: 30000 })
      .catch(() => { throw new Error(`the tap on ${selector} made no click within 30 s`); });
  }
  locator(selector) { return { boundingBox: () => this.evaluate(boxOf, selector) }; }
  async addScriptTag({ path, content }) { await this.evaluate(addScript, content ?? await readFile(path, 'utf8')); }
  setViewportSize({ width, height }) {
    this.#options = { ...this.#options, width, height };
    return this.#page.setViewport({ width, height, hasTouch: !!this.#options.touch });
  }
  on(event, fn) {
    this.#listeners.push([event, fn]);
    this.#page.on(event, fn);
  }

  // The media are the browser's: the page moves to a browser that has them and loads its
  // address again there, with its init scripts, routes and listeners.
  async emulateMedia({ reducedMotion, forcedColors, colorScheme } = {}) {
    const url = this.#page.url();
    const next = { ...this.#options };
    if (reducedMotion !== undefined) next.reducedMotion = reducedMotion === 'reduce';
    if (forcedColors !== undefined) next.forcedColors = forcedColors === 'active';
    if (colorScheme !== undefined) next.colorScheme = colorScheme;
    await this.dispose();
    this.#options = next;
    this.#intercepting = false;
    await this.open();
    if (url && url !== 'about:blank') await this.goto(url);
  }

  async route(glob, handler) {
    this.#routes.push({ pattern: globPattern(glob), handler });
    await this.#intercept();
  }

  async #intercept() {
    if (this.#intercepting) return;
    this.#intercepting = true;
    await this.#page.setRequestInterception(true);
    this.#page.on('request', async (request) => {
      const route = this.#routes.find((r) => r.pattern.test(request.url()));
      if (!route) {
        await request.continue();
        return;
      }
      let handled = false;
      await route.handler({
        request: () => request,
        fetch: async () => {
          const r = await fetch(request.url());
          const body = Buffer.from(await r.arrayBuffer());
          return { status: () => r.status, text: async () => body.toString('utf8'), body: async () => body };
        },
        fulfill: async ({ status = 200, body = '', contentType = 'text/plain' }) => {
          handled = true;
          await request.respond({ status, contentType, body });
        },
        continue: async () => { handled = true; await request.continue(); },
      });
      if (!handled) await request.continue();
    });
  }
}
