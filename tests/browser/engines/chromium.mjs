// Chromium through playwright-core: the page API the tests are written against, natively.

import { chromium } from 'playwright-core';
import { isBrowserProbe } from './probe.mjs';

export const CAN = { touch: true, wheel: true, forcedColors: true, colorScheme: true, reducedMotion: true };

export async function launch() {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, args: ['--no-sandbox'] });
  return {
    // Playwright's own browser, for a suite that needs its request routing.
    playwright: browser,
    close: () => browser.close(),
    async newPage({ width, height, reducedMotion, touch, forcedColors, colorScheme, init, rate }) {
      const context = await browser.newContext({
        viewport: { width, height },
        reducedMotion: reducedMotion ? 'reduce' : 'no-preference',
        forcedColors: forcedColors ? 'active' : 'none',
        colorScheme: colorScheme ?? 'light',
        hasTouch: touch,
        isMobile: touch,
      });
      if (init) await context.addInitScript(init);
      const page = await context.newPage();
      Object.assign(page, { errors: [], consoleErrors: [], probes: [] });
      const failed = (url, what) => (isBrowserProbe(url) ? page.probes : page.errors).push(`${url} ${what}`);
      page.on('pageerror', (e) => page.errors.push(e.message));
      page.on('console', (m) => { if (m.type() === 'error') page.consoleErrors.push(m.text()); });
      page.on('requestfailed', (r) => failed(r.url(), 'failed'));
      page.on('response', (r) => { if (r.status() >= 400) failed(r.url(), r.status()); });
      page.start = async (url) => {
        await page.goto(url);
        if (rate !== 1) {
          const cdp = await context.newCDPSession(page);
          await cdp.send('Animation.enable');
          await cdp.send('Animation.setPlaybackRate', { playbackRate: rate });
        }
      };
      page.dispose = () => context.close();
      return page;
    },
  };
}
