// The calculator's page, vemlo.html opened from disk, in a headless browser
// with real key events: the window's boxes and keystroke rules, the core's
// digits and reasons, the kept inputs, no network, no console errors and no
// accessibility violations; screenshots go to build/screenshots.
//   node --test page.test.mjs
//   (VEMLO_WEB_OUT: the built web folder; VEMLO_BROWSER: chromium or firefox;
//    VEMLO_SCREENSHOTS: where the screenshots go)

import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { browserName, launchBrowser, requireFromWeb } from './browsers.mjs';
import { readTable, shapeNames } from './table_file.mjs';

const pageUrl = pathToFileURL(join(process.env.VEMLO_WEB_OUT, 'vemlo.html')).href;
const axeSource = readFileSync(requireFromWeb.resolve('axe-core/axe.min.js'), 'utf8');

let session;
let page;
const consoleProblems = [];
const networkRequests = [];

before(async () => {
  session = await launchBrowser();
  page = await session.browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warn') consoleProblems.push(message.text());
  });
  page.on('pageerror', (error) => consoleProblems.push(String(error)));
  page.on('request', (request) => {
    if (!/^(file|data|blob|about):/.test(request.url())) networkRequests.push(request.url());
  });
});

after(async () => {
  await session?.close();
});

async function open() {
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.getElementById('alloy').options.length === 82);
}

// A first visit: nothing kept from before.
async function openAfresh() {
  await open();
  await page.evaluate(() => localStorage.clear());
  await open();
}

async function typeInto(id, text) {
  await page.$eval(`#${id}`, (box) => { box.focus(); box.select(); });
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
}

async function chooseShape(shape) {
  await page.click(`label[for="shape-${shape}"]`);
}

// By the arrow keys: the list holds none, then 0 to 15.
async function chooseDecimals(decimals) {
  await page.focus('#decimals');
  await page.keyboard.press('Home');
  for (let step = 0; step <= Number(decimals); ++step) await page.keyboard.press('ArrowDown');
}

function shown() {
  return page.evaluate(() => {
    const visible = (element) => !element.closest('.field').hidden;
    return {
      boxes: [...document.querySelectorAll('.inputs input')].filter(visible).map((box) => box.labels[0].textContent),
      lateralArea: visible(document.getElementById('lateral-area')) ? document.getElementById('lateral-area').value : null,
      mass: document.getElementById('mass').value,
      reason: document.getElementById('reason').textContent,
    };
  });
}

const windowBoxes = [
  ['Диаметр, мм', 'Стенка, мм', 'Длина, мм', 'Количество труб'],
  ['Сторона, мм', 'Стенка, мм', 'Радиус, мм', 'Длина, мм', 'Количество труб'],
  ['Ширина, мм', 'Высота, мм', 'Стенка, мм', 'Радиус, мм', 'Длина, мм', 'Количество труб'],
  ['Площадь сеч., мм.кв.', 'Длина, мм', 'Количество труб'],
];

describe(`the page in ${browserName}`, () => {
  test('each shape shows the window\'s boxes and computes what is typed', async () => {
    await openAfresh();
    const pipes = [
      { shape: 0, texts: { size: '20', wall: '2', length: '1000', count: '1' }, alloy: '1010', decimals: '2', lateralArea: '62831,85', mass: '0,31' },
      { shape: 1, texts: { size: '40', wall: '2', radius: '3', length: '6000', count: '10' }, alloy: '1010', decimals: '3', lateralArea: '9290973,355', mass: '48,136' },
      { shape: 2, texts: { size: '60', height: '40', wall: '3', radius: '1', length: '6000', count: '5' }, alloy: 'АД0', decimals: '2', lateralArea: '5948495,56', mass: '45,79' },
      { shape: 3, texts: { size: '150,5', length: '6000', count: '2' }, alloy: '1010', decimals: '1', lateralArea: null, mass: '4,9' },
    ];
    for (const pipe of pipes) {
      await chooseShape(pipe.shape);
      for (const [id, text] of Object.entries(pipe.texts)) await typeInto(id, text);
      await typeInto('alloy-search', pipe.alloy);
      await chooseDecimals(pipe.decimals);
      assert.deepEqual(await shown(), { boxes: windowBoxes[pipe.shape], lateralArea: pipe.lateralArea, mass: pipe.mass, reason: '' });
    }
  });

  // The rows whose texts the page can hold: its decimals are 0 to 15 or none,
  // and its alloys carry the densities 2,7 and 2,71, or none is chosen.
  test('every row of the pipe table gives the native texts', async () => {
    await openAfresh();
    const alloyOfDensity = { '2.7': '0', '2.71': '2', NaN: '' };
    const decimalsChoices = ['', ...Array.from({ length: 16 }, (_, n) => String(n))];
    const rows = readTable('pipe_results.tsv')
      .filter((row) => row.density in alloyOfDensity && decimalsChoices.includes(row.decimals));
    assert.ok(rows.length > 25);
    for (const row of rows) {
      const result = await page.evaluate((shape, texts, alloy, decimals) => {
        const form = document.getElementById('calculator');
        form.elements.shape.value = String(shape);
        form.elements.shape[shape].dispatchEvent(new Event('change', { bubbles: true }));
        for (const [id, text] of Object.entries(texts)) document.getElementById(id).value = text;
        document.getElementById('alloy').value = alloy;
        document.getElementById('decimals').value = decimals;
        document.getElementById('size').dispatchEvent(new Event('input', { bubbles: true }));
        return [document.getElementById('lateral-area').value, document.getElementById('mass').value];
      }, shapeNames.indexOf(row.shape), { size: row.main, height: row.height, wall: row.wall, radius: row.radius,
        length: row.length, count: row.count }, alloyOfDensity[row.density], row.decimals);
      const lateralArea = row.lateralArea === 'kept' ? '' : row.lateralArea;
      assert.deepEqual(result, [lateralArea, row.mass], row.title);
    }
  });

  test('the boxes take what the window\'s boxes take; a point becomes the comma', async () => {
    await openAfresh();
    await chooseShape(2);
    const typed = 'a1.5,-e 2б';
    const expected = { size: '1,5,2', height: '1,5,2', wall: '1,5,2', radius: '1,5,2', length: '152', count: '152' };
    for (const id of Object.keys(expected)) await typeInto(id, typed);
    const values = await page.evaluate((ids) => ids.map((id) => document.getElementById(id).value), Object.keys(expected));
    assert.deepEqual(values, Object.values(expected));
  });

  test('a refused key leaves a selected text in place', async () => {
    await typeInto('wall', '12');
    await page.$eval('#wall', (box) => box.setSelectionRange(0, 1));
    await page.keyboard.type('x');
    assert.equal(await page.$eval('#wall', (box) => box.value), '12');
    await page.keyboard.type('.');
    assert.equal(await page.$eval('#wall', (box) => box.value), ',2');
  });

  // Copied from the search box, which takes any text, and pasted with the keys.
  test('a paste is filtered as typing is', async () => {
    await openAfresh();
    const shortcut = async (key, command) => {
      await page.keyboard.down('Control');
      await page.keyboard.press(key, { commands: [command] }); // Chromium's editing command
      await page.keyboard.up('Control');
    };
    for (const [id, pasted, kept] of [['size', '1 234.5 мм', '1234,5'], ['count', '3,5 шт.', '35']]) {
      await typeInto('alloy-search', pasted);
      await shortcut('a', 'selectAll');
      await shortcut('c', 'copy');
      await typeInto(id, '');
      await shortcut('v', 'paste');
      assert.equal(await page.$eval(`#${id}`, (box) => box.value), kept);
    }
  });

  test('an alloy is found by either designation', async () => {
    await openAfresh();
    for (const [search, listed] of [['1560', '1560 (АМг6)'], ['амг6', 'АМг6 (1560)'], ['Д16', 'Д16 (1160)'], ['амг1', 'AMг1 (1510)']]) {
      await typeInto('alloy-search', search);
      const selected = await page.$eval('#alloy', (list) => list.selectedOptions[0]?.textContent ?? '');
      assert.ok(selected.startsWith(`${listed} — `), `${search}: ${selected}`);
    }
    await typeInto('alloy-search', 'В95');
    const visible = await page.$$eval('#alloy option', (options) => options.filter((o) => !o.hidden).map((o) => o.value));
    assert.deepEqual(visible, ['35', '70', '71', '72', '73', '74']);
  });

  test('the decimals round the results, and none is a reason', async () => {
    await openAfresh();
    for (const [id, text] of Object.entries({ size: '20', wall: '2', length: '1000' })) await typeInto(id, text);
    await typeInto('alloy-search', '1010');
    await chooseDecimals('4');
    assert.deepEqual((await shown()).mass, '0,3054');
    await chooseDecimals('0');
    assert.deepEqual([(await shown()).lateralArea, (await shown()).mass], ['62832', '0']);
    await page.select('#decimals', '');
    assert.deepEqual(await shown(), { boxes: windowBoxes[0], lateralArea: '', mass: '', reason: 'Число знаков после запятой не задано числом' });
  });

  test('without a pipe the page says why, in the core\'s words', async () => {
    await openAfresh();
    assert.equal((await shown()).reason, 'Диаметр не задан числом');
    for (const [id, text] of Object.entries({ size: '20', wall: '2', length: '1000' })) await typeInto(id, text);
    assert.equal((await shown()).reason, 'Не выбран сплав');
    await typeInto('alloy-search', '1560');
    await typeInto('wall', '10,5');
    assert.deepEqual(await shown(), { boxes: windowBoxes[0], lateralArea: '', mass: '', reason: 'Стенка больше половины диаметра' });
  });

  test('the inputs come back after a reload, and the clear button empties them', async () => {
    await openAfresh();
    await chooseShape(1);
    for (const [id, text] of Object.entries({ size: '40', wall: '2', radius: '3', length: '6000', count: '10' })) await typeInto(id, text);
    await typeInto('alloy-search', 'АД31');
    await chooseDecimals('3');
    const before = await shown();
    assert.equal(before.reason, '');
    await open();
    assert.deepEqual(await shown(), before);
    assert.equal(await page.$eval('#alloy', (list) => list.value), '46');

    await page.click('#clear');
    const values = await page.$$eval('.inputs input', (boxes) => boxes.map((box) => box.value));
    assert.deepEqual(values, ['', '', '', '', '', '1']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'size');
    assert.equal(await page.$eval('#alloy', (list) => list.value), '46');
    assert.equal(await page.$eval('#decimals', (list) => list.value), '3');
  });

  test('the keyboard alone chooses the shape', async () => {
    await openAfresh();
    await page.focus('#shape-0');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    assert.deepEqual((await shown()).boxes, windowBoxes[2]);
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'size');
  });

  test('opened from disk it needs no network', async () => {
    networkRequests.length = 0;
    await page.setRequestInterception(true);
    const refuse = (request) => (/^(file|data|blob):/.test(request.url()) ? request.continue() : request.abort());
    page.on('request', refuse);
    try {
      await openAfresh();
      for (const [id, text] of Object.entries({ size: '20', wall: '2', length: '1000' })) await typeInto(id, text);
      await typeInto('alloy-search', '1010');
      await chooseDecimals('2');
      assert.equal((await shown()).mass, '0,31');
    } finally {
      page.off('request', refuse);
      await page.setRequestInterception(false);
    }
    assert.deepEqual(networkRequests, []);
  });

  test('axe-core finds no accessibility violations', async () => {
    await openAfresh();
    await page.evaluate(axeSource);
    const violations = async () => page.evaluate(async () => {
      const results = await globalThis.axe.run(document);
      return results.violations.map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(' ')}`);
    });
    assert.deepEqual(await violations(), []);
    await chooseShape(3);
    await page.click('.about summary');
    assert.deepEqual(await violations(), []);
  });

  test('screenshots at 360, 768 and 1280 pixels wide', async () => {
    const folder = process.env.VEMLO_SCREENSHOTS;
    mkdirSync(folder, { recursive: true });
    await openAfresh();
    for (const [id, text] of Object.entries({ size: '20', wall: '2', length: '1000' })) await typeInto(id, text);
    await typeInto('alloy-search', '1560');
    for (const width of [360, 768, 1280]) {
      await page.setViewport({ width, height: 800 });
      const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
      assert.ok(overflow <= 0, `the page is ${overflow} px wider than ${width} px`);
      await page.screenshot({ path: join(folder, `${browserName}-${width}.png`), fullPage: true });
    }
    await page.setViewport({ width: 1280, height: 900 });
  });

  // Only Chromium lets a test choose the system's colour scheme.
  test('the dark scheme is readable', { skip: browserName !== 'chromium' }, async () => {
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
    try {
      await open();
      await page.setViewport({ width: 360, height: 800 });
      await page.screenshot({ path: join(process.env.VEMLO_SCREENSHOTS, `${browserName}-360-dark.png`), fullPage: true });
      await page.evaluate(axeSource);
      const violations = await page.evaluate(async () => (await globalThis.axe.run(document)).violations.map((v) => v.id));
      assert.deepEqual(violations, []);
    } finally {
      await page.emulateMediaFeatures([]);
      await page.setViewport({ width: 1280, height: 900 });
    }
  });

  test('nothing went to the console', () => {
    assert.deepEqual(consoleProblems, []);
  });
});
