// WebKitGTK through WebKitWebDriver, behind the part of playwright's page API that the tests use.
// A driver serves one session at a time, so every page has its own X display, driver and browser;
// the display keeps each window's focus its own. WebDriver has no init scripts, routes or network
// events: a server of the page's own supplies them (server.mjs). Reduced motion is the GTK
// setting the engine follows, given to the browser through its settings file.

import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, writeFileSync, existsSync, readdirSync } from 'node:fs';
import { readFile, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { addScript, boxOf, playbackRateScript, targetOf } from './in-page.mjs';
import { splitCombo, webdriverKey } from './keys.mjs';
import { moveSeen } from './pointer.mjs';
import { ERROR_PATH, globPattern } from './server.mjs';
import { command, WebDriverSession } from './webdriver.mjs';

// What the engine's driver cannot give a page, and why.
export const CANNOT = {
  touch: 'WebKitWebDriver has no touch input: a touch pointer arrives as a mouse, with no touch events',
  wheel: 'WebKitWebDriver takes wheel actions but the page neither scrolls nor gets a wheel event',
  forcedColors: 'WebKitGTK has no forced-colours mode',
  colorScheme: 'the WebKit pages have no colour-scheme setting',
};

function miniBrowser() {
  if (process.env.WEBKIT_BROWSER) return process.env.WEBKIT_BROWSER;
  for (const lib of ['/usr/lib', ...readdirSync('/usr/lib').filter((d) => d.includes('-linux-')).map((d) => `/usr/lib/${d}`)]) {
    for (const dir of existsSync(lib) ? readdirSync(lib).filter((d) => d.startsWith('webkit2gtk-')) : []) {
      const path = join(lib, dir, 'MiniBrowser');
      if (existsSync(path)) return path;
    }
  }
  throw new Error('WebKitGTK MiniBrowser not found (scripts/setup installs webkit2gtk-driver)');
}

// A GTK settings folder per motion preference, made once per process.
const settingsDirs = new Map();
function settingsFor(reducedMotion) {
  if (!settingsDirs.has(reducedMotion)) {
    const dir = mkdtempSync(join(tmpdir(), 'tv-webkit-'));
    mkdirSync(join(dir, 'gtk-3.0'));
    writeFileSync(join(dir, 'gtk-3.0', 'settings.ini'), `[Settings]\ngtk-enable-animations=${reducedMotion ? 'false' : 'true'}\n`);
    settingsDirs.set(reducedMotion, dir);
  }
  return settingsDirs.get(reducedMotion);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => { const { port } = s.address(); s.close(() => resolve(port)); });
  });
}

// An X server of the window's size on a display number it picks itself, so that pages started at
// once never race for one, with a window manager (full screen, focus) on it.
function startDisplay({ width, height }) {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let text = '';
    xvfb.once('error', reject);
    xvfb.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (!text.includes('\n')) return;
      const display = `:${text.trim()}`;
      const wm = spawn('openbox', ['--startup', 'echo ready'], { env: { ...process.env, DISPLAY: display }, stdio: ['ignore', 'pipe', 'ignore'] });
      const stop = () => { wm.kill(); xvfb.kill(); };
      wm.once('error', (e) => { stop(); reject(e); });
      wm.stdout.on('data', (o) => { if (String(o).includes('ready')) resolve({ display, stop }); });
    });
  });
}

async function startDriver(env) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: 'ignore' });
  const base = `http://127.0.0.1:${port}`;
  for (let i = 0; i < 200; ++i) {
    try {
      await command(base, 'GET', '/status');
      return { base, stop: () => driver.kill() };
    } catch {
      await new Promise((r) => setTimeout(r, 25));
    }
  }
  driver.kill();
  throw new Error('WebKitWebDriver did not answer');
}

// Script errors, failed loads of the page's own resources and console errors, reported to its server at once
// (a synchronous request, so that none is lost to a navigation).
function errorReporter() {
  return `(() => {
    const report = (message, kind = 'error') => {
      try { const x = new XMLHttpRequest(); x.open('POST', '${ERROR_PATH}', false); x.send(JSON.stringify({ kind, message })); } catch {}
    };
    const consoleError = console.error;
    console.error = function (...args) { report(args.map(String).join(' '), 'console'); return consoleError.apply(this, args); };
    addEventListener('error', (e) => {
      if (e instanceof ErrorEvent) report(e.message);
      else if (e.target && e.target !== window) report((e.target.currentSrc || e.target.src || e.target.href) + ' failed');
    }, true);
    addEventListener('unhandledrejection', (e) => report(String(e.reason && e.reason.message || e.reason)));
  })();`;
}

export async function launch(server) {
  return {
    close: async () => {},
    newPage: (options) => new WebKitPage(server, options).open(),
  };
}

class WebKitPage {
  #server;
  #options;
  #scope = null;
  #display = null;
  #driver = null;
  #session = null;
  #pointer = { x: 0, y: 0 };

  constructor(server, options) {
    this.#server = server;
    this.#options = options;
    this.mouse = {
      move: (x, y) => moveSeen(this, this.#pointer, x, y, () => this.#pointerActions([this.#moveTo(x, y)])),
      click: (x, y) => this.#pointerActions([this.#moveTo(x, y), { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }]),
      down: ({ button = 'left' } = {}) => this.#pointerActions([{ type: 'pointerDown', button: BUTTONS[button] }]),
      up: ({ button = 'left' } = {}) => this.#pointerActions([{ type: 'pointerUp', button: BUTTONS[button] }]),
      wheel: () => { throw new Error(CANNOT.wheel); },
    };
    this.keyboard = {
      press: (combo) => {
        const { modifiers, key } = splitCombo(combo);
        const held = modifiers.map(webdriverKey);
        const k = webdriverKey(key);
        return this.#keys([...held.map((value) => ({ type: 'keyDown', value })), { type: 'keyDown', value: k },
          { type: 'keyUp', value: k }, ...held.reverse().map((value) => ({ type: 'keyUp', value }))]);
      },
      down: (key) => this.#keys([{ type: 'keyDown', value: webdriverKey(key) }]),
      up: (key) => this.#keys([{ type: 'keyUp', value: webdriverKey(key) }]),
      type: (text) => this.#keys([...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }])),
    };
  }

  get errors() { return this.#scope.errors; }
  get consoleErrors() { return this.#scope.consoleErrors; }

  async open() {
    const { init, rate, reducedMotion, forcedColors, colorScheme, touch } = this.#options;
    if (forcedColors) throw new Error(CANNOT.forcedColors);
    if (colorScheme && colorScheme !== 'light') throw new Error(CANNOT.colorScheme);
    if (touch) throw new Error(CANNOT.touch);
    this.#scope = await this.#server.scoped();
    this.#scope.scripts.push(errorReporter());
    if (rate !== 1) this.#scope.scripts.push(playbackRateScript(rate));
    if (init) this.#scope.scripts.push(`(${init})();`);
    this.#display = await startDisplay(this.#options);
    const env = { ...process.env, DISPLAY: this.#display.display, XDG_CONFIG_HOME: settingsFor(!!reducedMotion), GTK_THEME: 'Adwaita' };
    this.#driver = await startDriver(env);
    this.#session = await WebDriverSession.create(this.#driver.base, {
      'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation', '--full-screen'] },
    });
    this.#pointer = { x: 0, y: 0 };
    // No script timeout: the driver would arm it with the page's own setTimeout, which a case may
    // hold or run early (watchLongTimers). waitForFunction keeps a limit of its own.
    await this.#session.send('POST', '/timeouts', { script: null, pageLoad: 60000 });
    await this.setViewportSize(this.#options);
    return this;
  }

  async dispose() {
    await this.#session?.delete().catch(() => {});
    this.#driver?.stop();
    this.#display?.stop();
    await this.#scope?.close();
  }

  // Addresses on the shared server are served by this page's own.
  #local(url) {
    return url.startsWith(this.#server.url) ? this.#scope.url + url.slice(this.#server.url.length) : url;
  }

  start(url) { return this.goto(url); }
  goto(url) { return this.#session.send('POST', '/url', { url: this.#local(url) }); }
  reload() { return this.#session.send('POST', '/refresh', {}); }
  url() { return this.#session.send('GET', '/url'); }
  evaluate(fn, arg) { return this.#session.execute(fn, arg === undefined ? [] : [arg]); }

  waitForFunction(fn, arg, { timeout = 30000 } = {}) {
    return this.#session.execute(`const fn = (${fn}); const arg = arguments[0];
      return new Promise((resolve, reject) => {
        const start = performance.now();
        const tick = () => {
          let v;
          try { v = fn(arg); } catch (e) { reject(e); return; }
          if (v) resolve(true);
          else if (performance.now() - start > ${Number(timeout)}) reject(new Error('waitForFunction: timed out after ${Number(timeout)} ms'));
          else requestAnimationFrame(tick);
        };
        tick();
      });`, [arg ?? null]);
  }

  async screenshot({ path } = {}) {
    const png = Buffer.from(await this.#session.send('GET', '/screenshot'), 'base64');
    if (path) await writeFile(path, png);
    return png;
  }

  focus(selector) { return this.evaluate((s) => { document.querySelector(s).focus(); }, selector); }
  async click(selector) {
    const { x, y } = await this.evaluate(targetOf, selector);
    await this.mouse.click(x, y);
  }
  tap() { throw new Error(CANNOT.touch); }
  locator(selector) { return { boundingBox: () => this.evaluate(boxOf, selector) }; }
  async addScriptTag({ path, content }) { await this.evaluate(addScript, content ?? await readFile(path, 'utf8')); }

  on(event, fn) {
    if (event !== 'request') throw new Error(`WebKit pages report no "${event}" events`);
    this.#scope.requestListeners.push(fn);
  }
  route(glob, handler) { this.#scope.routes.push({ pattern: globPattern(glob), handler }); }

  // The browser's window keeps its bar and a width of its own below some 500 px; in full screen on
  // a display of the page's size the page has the whole display.
  async setViewportSize({ width, height }) {
    if (width !== this.#options.width || height !== this.#options.height)
      throw new Error('a WebKit page keeps the size it was opened with');
    await this.#session.send('POST', '/window/fullscreen', {});
    // The window manager answers in its own time.
    await this.waitForFunction(([w, h]) => innerWidth === w && innerHeight === h, [width, height], { timeout: 10000 })
      .catch(async () => {
        const inner = await this.evaluate(() => [innerWidth, innerHeight]);
        throw new Error(`WebKit page is ${inner.join('x')}, not ${width}x${height}`);
      });
  }

  async emulateMedia({ reducedMotion, forcedColors, colorScheme } = {}) {
    if (forcedColors === 'active') throw new Error(CANNOT.forcedColors);
    if (colorScheme && colorScheme !== 'light') throw new Error(CANNOT.colorScheme);
    if (reducedMotion === undefined || (reducedMotion === 'reduce') === !!this.#options.reducedMotion) return;
    // The setting is read when the browser starts: the page starts again with it, at its address.
    const url = await this.url();
    const { scripts, routes, requestListeners, errors, consoleErrors } = this.#scope;
    await this.#session.delete().catch(() => {});
    this.#driver.stop();
    this.#display.stop();
    await this.#scope.close();
    this.#options = { ...this.#options, reducedMotion: reducedMotion === 'reduce' };
    await this.open();
    Object.assign(this.#scope, { scripts, routes, requestListeners, errors, consoleErrors });
    if (url && !url.startsWith('about:')) await this.#session.send('POST', '/url', { url: this.#scope.url + new URL(url).pathname });
  }

  #moveTo(x, y) {
    this.#pointer = { x: Math.round(x), y: Math.round(y) };
    return { type: 'pointerMove', ...this.#pointer, origin: 'viewport', duration: 0 };
  }
  #pointerActions(actions) {
    return this.#session.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions }]);
  }
  #keys(actions) {
    return this.#session.actions([{ type: 'key', id: 'keyboard', actions }]);
  }
}

const BUTTONS = { left: 0, middle: 1, right: 2 };
