// Shared pieces of the page tests: a local server for the published pages, Chromium, and readers
// of what the menu shows.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

export const PAGES_DIR = process.env.PAGES_DIR;
export const SCREENSHOT_DIR = process.env.SCREENSHOT_DIR;
if (!PAGES_DIR || !SCREENSHOT_DIR)
  throw new Error('PAGES_DIR and SCREENSHOT_DIR must name the published pages and the screenshot folder');

// Longest animation of each step, with some room: columns arrive within 1.2 s, sub-items within
// 1.6 s, and the close handler drops "open" after 1.3 s.
export const OPEN_MS = 1800;
export const UNFOLD_MS = 2200;
export const CLOSE_MS = 1900;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.ttf': 'font/ttf', '.pdf': 'application/pdf',
};

// Serves the published pages on the loopback address only, on a free port.
export async function startServer() {
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (path.includes('..')) {
      res.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(join(PAGES_DIR, path));
      res.writeHead(200, { 'content-type': TYPES[extname(path)] ?? 'application/octet-stream' }).end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((r) => server.close(r)) };
}

export function launch() {
  return chromium.launch({ executablePath: process.env.CHROMIUM, args: ['--no-sandbox'] });
}

export async function openPage(browser, url, width) {
  const page = await browser.newPage({ viewport: { width, height: 800 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('requestfailed', (r) => errors.push(`${r.url()} failed`));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.url()} ${r.status()}`); });
  await page.goto(url);
  page.errors = errors;
  return page;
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
      classes: [...ul.classList].sort(),
      display: getComputedStyle(ul).display,
      box: box(ul),
      items,
      close: { display: getComputedStyle(close).display, box: box(close) },
      window: { w: innerWidth, h: innerHeight },
    };
  }, id);
}

export const wait = (ms) => new Promise((r) => setTimeout(r, ms));
