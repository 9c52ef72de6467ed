// The hosting folder: served over HTTP, the page installs its service worker,
// and after that first visit it opens and computes with the server gone; a
// new build replaces it, also where the host lets browsers cache the page.
//   node --test site.test.mjs   (VEMLO_WEB_OUT, VEMLO_BROWSER as for page.test.mjs)

import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import { after, before, test } from 'node:test';
import { browserName, launchBrowser } from './browsers.mjs';

const site = join(process.env.VEMLO_WEB_OUT, 'site');
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json' };

// rewrite(path, body) may change what is served, as a new build would;
// headers are added to every answer.
function serve({ rewrite = (path, body) => body, headers = {} } = {}) {
  const server = createServer(async (request, response) => {
    const path = normalize(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '') || 'index.html';
    try {
      const body = rewrite(path, await readFile(join(site, path)));
      response.writeHead(200, { 'Content-Type': types[extname(path)] ?? 'application/octet-stream', ...headers });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

let session;
before(async () => { session = await launchBrowser(); });
after(async () => { await session?.close(); });

test(`the hosted page works offline after the first visit in ${browserName}`, async () => {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const page = await session.browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });

  await page.goto(url);
  const manifest = await page.$eval('link[rel="manifest"]', (link) => link.href);
  assert.equal(JSON.parse(await (await fetch(manifest)).text()).lang, 'ru');
  await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === 'activated');
  await page.evaluate(() => localStorage.setItem('vemlo.calculator',
    JSON.stringify({ shape: 0, size: '20', wall: '2', length: '1000', count: '1', alloy: '0', decimals: '2' })));

  await new Promise((resolve) => server.close(resolve));
  server.closeAllConnections();
  await page.reload();
  await page.waitForFunction(() => document.getElementById('mass')?.value === '0,31');
  assert.deepEqual(problems, []);
});

// The host lets browsers keep every file for an hour, as many do. A new build
// (another page, another cache name in its worker) must still reach the
// worker's cache whole, not the page the browser kept under the new name.
test(`a new build replaces the kept page on a host that allows caching in ${browserName}`, async () => {
  let build = 'first';
  const rewrite = (path, body) => {
    if (build === 'first') return body;
    if (path === 'service_worker.js') return String(body).replace(/const cacheName = '[^']*'/, "const cacheName = 'vemlo-second'");
    if (path === 'index.html') return String(body).replace('</body>', '<p id="build">second</p></body>');
    return body;
  };
  const server = await serve({ rewrite, headers: { 'Cache-Control': 'max-age=3600' } });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const page = await session.browser.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(async () => (await navigator.serviceWorker.ready).active?.state === 'activated');
    build = 'second';
    await page.reload();
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    await page.waitForFunction(async () => (await caches.keys()).join() === 'vemlo-second', { polling: 100 });

    await new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    await page.reload();
    await page.waitForFunction(() => document.getElementById('mass') !== null);
    assert.equal(await page.evaluate(() => document.getElementById('build')?.textContent ?? 'first'), 'second');
  } finally {
    if (server.listening) server.close();
    await page.close();
  }
});
