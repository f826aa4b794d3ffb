// Pointer moves that are over once the page has had them, for the drivers that answer a move
// before the page has had it (what the page then does on hover would start after the next step).

import { awaitPointerAt } from './in-page.mjs';

// Moves the pointer from `from` to (x, y) with `send`, and waits for the page's mousemove there.
// A move to where the pointer is makes no event, and is skipped. Gives where the pointer is.
export async function moveSeen(page, from, x, y, send) {
  const to = { x: Math.round(x), y: Math.round(y) };
  if (to.x === from.x && to.y === from.y) return to;
  await page.evaluate(awaitPointerAt, [to.x, to.y]);
  await send();
  await page.waitForFunction(() => window.tvPointerArrived, undefined, { timeout: 30000 })
    .catch((e) => { throw new Error(`the pointer's move to ${to.x},${to.y} did not reach the page within 30 s: ${e.message}`); });
  return to;
}
