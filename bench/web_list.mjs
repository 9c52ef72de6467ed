// The page's list at ten thousand rows, in headless Chromium (not run by
// ./test): adding a pipe, editing a cell, a change of price that recomputes
// the totals, and the CSV export each at most 100 ms, from the tap to the
// page drawn again. The list is opened from a document of the test fixture's
// rows repeated.
// Usage: node bench/web_list.mjs build

import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from '../tests/web/browsers.mjs';

const build = resolve(process.argv[2] ?? 'build');
const rows = 10000;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The fixture's positions repeated up to `rows`, in the document's own form.
function longDocument() {
  const fixture = JSON.parse(readFileSync(new URL('../tests/web/fixtures/list.json', import.meta.url), 'utf8'));
  const positions = Array.from({ length: rows }, (_, i) => fixture.positions[i % fixture.positions.length]);
  return JSON.stringify({ ...fixture, positions });
}

// Milliseconds from the action to the next frame after it.
async function timed(page, act) {
  return page.evaluate(async (source) => {
    const start = performance.now();
    await new Function(`return (async () => { ${source} })()`)();
    await new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)));
    return performance.now() - start;
  }, act);
}

const folder = mkdtempSync(join(tmpdir(), 'vemlo-list-'));
const file = join(folder, 'long.json');
writeFileSync(file, longDocument());
const session = await launchBrowser();
try {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  await page.goto(pathToFileURL(join(build, 'web', 'vemlo.html')).href);
  await page.waitForSelector('#list [data-command="open"]');
  await page.evaluate(() => { URL.createObjectURL = () => 'blob:none'; });
  await page.click('#list [data-command="open"]');
  await (await page.$('#list input[type="file"]')).uploadFile(file);
  await page.waitForFunction((count) => document.getElementById('list-table').getAttribute('aria-rowcount') === String(count + 1), { timeout: 60000 }, rows);
  await page.evaluate(() => {
    for (const [id, text] of [['size', '20'], ['wall', '2'], ['length', '6000'], ['count', '3']]) {
      document.getElementById(id).value = text;
      document.getElementById(id).dispatchEvent(new Event('input'));
    }
  });
  const actions = {
    'add a pipe': "document.getElementById('add-to-list').click();",
    'edit a cell (count)': `
      document.querySelector('#list-table tr[data-row="0"] td[data-column="5"]').click();
      const box = document.querySelector('#list-table td input');
      box.value = String(1 + Math.floor(Math.random() * 50));
      box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));`,
    'a price changed, totals recomputed': `
      document.querySelector('#list-table tr[data-row="1"] td[data-column="12"]').click();
      const box = document.querySelector('#list-table td input');
      box.value = String(300 + Math.floor(Math.random() * 100));
      box.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));`,
    'export CSV': "document.querySelector('#list [data-command=\"exportCsv\"]').click();",
  };
  for (const [what, act] of Object.entries(actions)) {
    const times = [];
    for (let run = 0; run < 9; ++run) times.push(await timed(page, act));
    const value = median(times);
    console.log(`${what.padEnd(40)} ${value.toFixed(0).padStart(6)} ms (target 100 ms) ${value <= 100 ? 'met' : 'MISSED'}`);
  }
} finally {
  await session.close();
  rmSync(folder, { recursive: true, force: true });
}
