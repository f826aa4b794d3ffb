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
export function targetOf(selector) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    let last = '';
    const frame = () => {
      const el = document.querySelector(selector);
      const r = el?.getBoundingClientRect();
      if (el && r.width > 0 && r.height > 0 && getComputedStyle(el).visibility !== 'hidden') {
        const inView = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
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
