// Pieces that run inside the page for the engines that have no native form of them: animations
// played at another rate, an element found and waited for before the pointer goes to it, a
// predicate polled until it holds.

// An init script: every animation and transition of the page plays at `rate`, delays included,
// from the frame it appears in (the events catch those that start between frames).
export function playbackRateScript(rate) {
  return `(() => {
    const rate = ${Number(rate)};
    const speed = () => { for (const a of document.getAnimations()) if (a.playbackRate !== rate) a.playbackRate = rate; };
    for (const type of ['transitionrun', 'animationstart']) addEventListener(type, speed, true);
    const frame = () => { speed(); requestAnimationFrame(frame); };
    requestAnimationFrame(frame);
  })();`;
}

// Scrolls the element of `selector` into view once it is shown, waits until its box stayed put for
// two frames (a pointer aims at where it ends up, as a person would), and gives the middle of it.
// A box larger than the window, or cut by its overflow, counts as in view when its middle is.
export function targetOf(selector) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    let last = '';
    const frame = () => {
      const el = document.querySelector(selector);
      const r = el?.getBoundingClientRect();
      if (el && r.width > 0 && r.height > 0 && getComputedStyle(el).visibility !== 'hidden') {
        const x = r.x + r.width / 2, y = r.y + r.height / 2;
        const inView = x >= 0 && y >= 0 && x < innerWidth && y < innerHeight;
        if (!inView) el.scrollIntoView({ block: 'center', inline: 'center' });
        const box = el.getBoundingClientRect();
        const key = [box.x, box.y, box.width, box.height].join();
        if (inView && key === last) {
          resolve({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
          return;
        }
        last = key;
      }
      if (performance.now() - started > 10000) reject(new Error(`${selector}: not shown or not still within 10 s`));
      else requestAnimationFrame(frame);
    };
    frame();
  });
}

// Watches for the pointer's move to (x, y) to reach the page: a driver may answer a move before
// the page has had it, and what the page then does on hover would start after the next step.
export function awaitPointerAt([x, y]) {
  window.tvPointerArrived = false;
  const seen = (e) => {
    if (Math.abs(e.clientX - x) >= 1 || Math.abs(e.clientY - y) >= 1) return;
    window.tvPointerArrived = true;
    removeEventListener('mousemove', seen, true);
  };
  addEventListener('mousemove', seen, true);
}

// The box of the element of `selector`, as a locator's boundingBox() gives it, or null.
export function boxOf(selector) {
  const el = document.querySelector(selector);
  if (!el) return null;
  const r = el.getBoundingClientRect();
  return { x: r.x, y: r.y, width: r.width, height: r.height };
}

// Adds a script element with the given text, as addScriptTag({ path }) does with the file's text.
export function addScript(text) {
  const script = document.createElement('script');
  script.textContent = text;
  (document.head || document.documentElement).append(script);
}
