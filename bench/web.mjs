// The calculator in the browser against its targets (not run by ./test):
//   the single file at most 400 KB;
//   from navigation to the first result on screen at most 300 ms in headless
//   Chromium (the inputs of a returning visitor, kept in localStorage);
//   the calculation through the WebAssembly module at most twice the native
//   ComputePipe (bench/calc_bench.cpp, the same five pipes);
//   and, without a target, the list in the module: a 10 000-row CSV import,
//   its document written and read, its CSV export and one edit.
// Usage: node bench/web.mjs build

import { execFileSync } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchBrowser } from '../tests/web/browsers.mjs';

const build = resolve(process.argv[2] ?? 'build');
const page = join(build, 'web', 'vemlo.html');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const report = (what, value, unit, target) =>
  console.log(`${what.padEnd(44)} ${value.toFixed(unit === 'KB' ? 1 : 0).padStart(8)} ${unit.padEnd(3)} (target ${target} ${unit}) ${value <= target ? 'met' : 'MISSED'}`);

function fileSize() {
  report('vemlo.html', statSync(page).size / 1024, 'KB', 400);
}

// performance.now() counts from the navigation's start; the time is taken at
// the first frame after the mass box is filled.
async function firstResult(runs = 15) {
  const session = await launchBrowser();
  try {
    const url = pathToFileURL(page).href;
    const setup = await session.browser.newPage();
    await setup.goto(url);
    await setup.evaluate(() => localStorage.setItem('vemlo.calculator', JSON.stringify(
      { shape: 1, size: '40', wall: '2', radius: '3', length: '6000', count: '10', alloy: '32', decimals: '3' })));
    await setup.close();
    const times = [];
    for (let run = 0; run < runs; ++run) {
      const tab = await session.browser.newPage();
      await tab.evaluateOnNewDocument(() => {
        const watch = new MutationObserver(() => {
          if (document.getElementById('mass')?.value) {
            watch.disconnect();
            requestAnimationFrame(() => { globalThis.firstResult = performance.now(); });
          }
        });
        watch.observe(document, { subtree: true, childList: true, characterData: true });
      });
      await tab.goto(url);
      await tab.waitForFunction(() => globalThis.firstResult !== undefined);
      times.push(await tab.evaluate(() => globalThis.firstResult));
      await tab.close();
    }
    report(`first result in Chromium (median of ${runs})`, median(times), 'ms', 300);
  } finally {
    await session.close();
  }
}

const pipes = [
  ['Round', 0, 2.7, ['20', '', '2', '', '1000', '1'], '2'],
  ['Square', 1, 2.7, ['40', '', '2', '3', '6000', '10'], '3'],
  ['Rectangular', 2, 2.71, ['60', '40', '3', '4', '6000', '5'], '2'],
  ['GivenArea', 3, 2.7, ['150,5', '', '', '', '6000', '2'], '1'],
  ['InvalidWall', 0, 2.7, ['20', '', '10,5', '', '1000', '1'], '2'],
];

function nativeTimes() {
  const out = execFileSync(join(build, 'bench', 'calc_bench'),
    ['--benchmark_filter=ComputePipe', '--benchmark_format=json', '--benchmark_repetitions=5',
      '--benchmark_report_aggregates_only=true'], { encoding: 'utf8' });
  const times = {};
  for (const entry of JSON.parse(out).benchmarks) {
    if (entry.aggregate_name === 'median') times[entry.run_name.split('/')[1]] = entry.real_time;
  }
  return times;
}

async function webTimes() {
  const { evaluatePipe } = await import(pathToFileURL(join(build, 'web', 'module', 'vemlo.js')));
  const times = {};
  for (const [name, shape, density, texts, decimals] of pipes) {
    const rounds = [];
    for (let round = 0; round < 7; ++round) {
      const count = 200000;
      const start = performance.now();
      for (let i = 0; i < count; ++i) evaluatePipe(shape, density, texts, decimals);
      rounds.push(((performance.now() - start) * 1e6) / count);
    }
    times[name] = median(rounds.slice(2)); // after the compiler's tiers have settled
  }
  return times;
}

// A 10 000-row list, as bench/estimate_bench.cpp takes one: the five rows of
// the web tests' fixture repeated.
async function listTimes() {
  const { List } = await import(pathToFileURL(join(build, 'web', 'module', 'list.js')));
  const fixture = readFileSync(new URL('../tests/web/fixtures/list.csv', import.meta.url), 'utf8');
  const [header, ...records] = fixture.split('\r\n');
  const rows = records.slice(0, 5).join('\r\n');
  const csv = new TextEncoder().encode(`${header}\r\n${Array(2000).fill(rows).join('\r\n')}\r\n`);
  const time = (what, action, runs = 7) => {
    const times = [];
    for (let run = 0; run < runs; ++run) {
      const start = performance.now();
      action(run);
      times.push(performance.now() - start);
    }
    console.log(`list of 10 000 rows: ${what.padEnd(30)} ${median(times).toFixed(1).padStart(8)} ms`);
  };
  const list = new List();
  time('CSV import', () => {
    list.newList();
    list.importCsv(csv, 'bench.csv');
  });
  const document = list.documentBytes();
  time('document written', () => list.documentBytes());
  time('document read', () => list.restore(document));
  time('CSV export', () => list.csvBytes());
  time('one cell edited', (run) => list.setCell(5000, 5, String(10 + run)));
  list.dispose();
}

fileSize();
await firstResult();
const native = nativeTimes();
const web = await webTimes();
for (const [name] of pipes) {
  console.log(`ComputePipe/${name.padEnd(12)} native ${native[name].toFixed(0).padStart(5)} ns, ` +
    `WebAssembly under node ${web[name].toFixed(0).padStart(5)} ns: ${(web[name] / native[name]).toFixed(2)}x (target 2x)`);
}
await listTimes();
