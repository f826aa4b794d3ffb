// The local server of the published pages, on the loopback address only. An engine without
// init scripts, request routing or network events of its own gets a server of its own per page
// (scoped()): it puts the page's init scripts at the top of every HTML page it serves, answers
// the page's routes, and tells the page's listeners of every request and every failed one.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { isBrowserProbe } from './probe.mjs';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.ttf': 'font/ttf', '.woff2': 'font/woff2', '.pdf': 'application/pdf',
};

// Where a scoped page reports its script errors and console errors, as JSON { kind, message };
// never served from the pages folder.
export const ERROR_PATH = '/__page-error';

// A glob of the kind page.route() takes ("**/index.html") as a pattern over whole URLs.
export function globPattern(glob) {
  const text = glob.replace(/[.+^${}()|[\]\\?]/g, '\\$&').replace(/\*\*/g, '\u0000').replace(/\*/g, '[^/]*')
    .replace(/\u0000/g, '.*');
  return new RegExp(`^${text}$`);
}

async function readPage(pagesDir, pathname) {
  const path = normalize(decodeURIComponent(pathname));
  if (path.includes('..')) return { status: 403, body: Buffer.alloc(0) };
  try {
    return { status: 200, body: await readFile(join(pagesDir, path)), type: TYPES[extname(path)] ?? 'application/octet-stream' };
  } catch {
    return { status: 404, body: Buffer.alloc(0) };
  }
}

// The init scripts go right after <head>, before anything of the page's own, so that they run
// first without changing how the page is parsed.
function withScripts(html, scripts) {
  if (!scripts.length) return html;
  const tags = scripts.map((s) => `<script>${s.replace(/<\/script/gi, '<\\/script')}</script>`).join('');
  const head = /<head(\s[^>]*)?>/i.exec(html);
  return head ? html.slice(0, head.index + head[0].length) + tags + html.slice(head.index + head[0].length)
    : tags + html;
}

function listen(handler) {
  const server = createServer(handler);
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}`,
    close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); }),
  })));
}

async function scopedServer(pagesDir) {
  const scope = { scripts: [], routes: [], requestListeners: [], errors: [], consoleErrors: [], probes: [] };
  const answer = async (req) => {
    const url = new URL(req.url, 'http://x');
    const original = () => readPage(pagesDir, url.pathname);
    const full = `${scope.url}${req.url}`;
    for (const { pattern, handler } of scope.routes) {
      if (!pattern.test(full)) continue;
      let answered = null;
      await handler({
        request: () => ({ url: () => full }),
        fetch: async () => {
          const r = await original();
          return { status: () => r.status, text: async () => r.body.toString('utf8'), body: async () => r.body };
        },
        fulfill: async ({ status = 200, body = '', contentType = 'text/plain' }) => {
          answered = { status, body: Buffer.isBuffer(body) ? body : Buffer.from(String(body)), type: contentType };
        },
        continue: async () => { answered = await original(); },
      });
      if (answered) return answered;
    }
    return original();
  };
  const server = await listen(async (req, res) => {
    if (req.url === ERROR_PATH && req.method === 'POST') {
      let text = '';
      for await (const chunk of req) text += chunk;
      const { kind, message } = JSON.parse(text);
      (kind === 'console' ? scope.consoleErrors : scope.errors).push(message);
      res.writeHead(204).end();
      return;
    }
    const full = `${scope.url}${req.url}`;
    for (const listener of scope.requestListeners) listener({ url: () => full, method: () => req.method });
    const r = await answer(req);
    if (r.status >= 400) (isBrowserProbe(full) ? scope.probes : scope.errors).push(`${full} ${r.status}`);
    let body = r.body;
    if (/^text\/html/.test(r.type ?? '')) body = Buffer.from(withScripts(body.toString('utf8'), scope.scripts));
    res.writeHead(r.status, r.type ? { 'content-type': r.type } : {}).end(body);
  });
  scope.url = server.url;
  scope.close = server.close;
  return scope;
}

export async function startServer(pagesDir) {
  const server = await listen(async (req, res) => {
    const r = await readPage(pagesDir, new URL(req.url, 'http://x').pathname);
    res.writeHead(r.status, r.type ? { 'content-type': r.type } : {}).end(r.body);
  });
  return { ...server, scoped: () => scopedServer(pagesDir) };
}
