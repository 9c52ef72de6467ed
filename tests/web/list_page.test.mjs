// The list (Смета) on the page, vemlo.html opened from disk, in a headless
// browser with real key events and taps: a list of every shape built from
// the calculator, prices in each basis, a refused edit, undo and redo, the
// list found again after a reload, the desktop's document and CSV to the
// byte both ways, a link that rebuilds the list in a fresh browser, and no
// accessibility violations in light and dark.
//   node --test list_page.test.mjs
//   (VEMLO_WEB_OUT, VEMLO_BROWSER, VEMLO_SCREENSHOTS as for page.test.mjs)

import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { browserName, launchBrowser, requireFromWeb } from './browsers.mjs';

const pageUrl = pathToFileURL(join(process.env.VEMLO_WEB_OUT, 'vemlo.html')).href;
const fixtures = join(dirname(fileURLToPath(import.meta.url)), 'fixtures');
const axeSource = readFileSync(requireFromWeb.resolve('axe-core/axe.min.js'), 'utf8');

let session;
let page;
const problems = [];

async function newPage(browser) {
  const opened = await browser.newPage();
  await opened.setViewport({ width: 1280, height: 900 });
  opened.on('pageerror', (error) => problems.push(String(error)));
  opened.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  return opened;
}

async function open(at = page, url = pageUrl) {
  await at.goto(url);
  await at.waitForFunction(() => !document.getElementById('list').hidden
    && document.querySelector('#list [data-command="undo"]'));
  // Downloads are caught as the blobs the page hands the browser.
  await at.evaluate(() => {
    globalThis.downloads = [];
    const make = URL.createObjectURL;
    URL.createObjectURL = (blob) => { globalThis.downloads.push(blob); return make(blob); };
  });
}

before(async () => {
  session = await launchBrowser();
  page = await newPage(session.browser);
  await open();
  await page.evaluate(() => localStorage.clear());
  await open();
});

after(async () => {
  await session?.close();
});

async function typeInto(id, text) {
  await page.$eval(`#${id}`, (box) => { box.focus(); box.select(); });
  await page.keyboard.press('Backspace');
  if (text) await page.keyboard.type(text);
}

async function command(key) {
  await page.click(`#list [data-command="${key}"]`);
}

function rows(at = page) {
  return at.$$eval('#list-table tbody tr:not(.spacer)', (trs) =>
    trs.map((tr) => [...tr.querySelectorAll('td[data-column]')].map((td) => td.textContent)));
}

function totals(at = page) {
  return at.$eval('#list-totals', (list) => list.textContent);
}

function said() {
  return page.evaluate(() => [document.getElementById('list-status').textContent,
    document.getElementById('list-error').textContent].join('|'));
}

// Edits a cell as a user does: a tap on it, the text typed, Enter.
async function editCell(row, column, text) {
  await page.click(`#list-table tr[data-row="${row}"] td[data-column="${column}"]`);
  const editor = `#list-table tr[data-row="${row}"] td[data-column="${column}"] input`;
  await page.waitForSelector(editor);
  await page.$eval(editor, (box) => box.select());
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

async function lastDownload() {
  return page.evaluate(async () => {
    const blob = globalThis.downloads.at(-1);
    return Array.from(new Uint8Array(await blob.arrayBuffer()));
  });
}

async function openFile(path) {
  await command('open');
  const input = await page.$('#list input[type="file"]');
  await input.uploadFile(path);
  await page.waitForFunction(() => document.getElementById('list-status').textContent
    || document.getElementById('list-error').textContent);
}

const columns = { name: 1, section: 2, length: 4, count: 5, mass: 8, price: 12, basis: 13, coating: 14, cost: 15 };

describe(`the list in ${browserName}`, () => {
  test('builds a list of every shape from the calculator, with prices in each basis', async () => {
    const pipes = [
      { shape: 0, inputs: { size: '20', wall: '2', length: '6000', count: '10' } },
      { shape: 1, inputs: { size: '40', wall: '2', radius: '3', length: '6000', count: '5' } },
      { shape: 2, inputs: { size: '60', height: '40', wall: '3', radius: '4', length: '3000', count: '12' } },
      { shape: 3, inputs: { size: '113,1', length: '2500', count: '4' } },
    ];
    await page.click('#alloy [data-value="32"]');
    for (const { shape, inputs } of pipes) {
      await page.click(`label[for="shape-${shape}"]`);
      for (const [id, text] of Object.entries(inputs)) await typeInto(id, text);
      await page.click('#add-to-list');
    }
    assert.equal((await rows()).length, 4);
    const prices = [['350', 'кг'], ['420000', 'т'], ['1250,5', 'м'], ['990', 'шт']];
    for (const [row, [price, basis]] of prices.entries()) {
      await editCell(row, columns.price, price);
      await editCell(row, columns.basis, basis);
    }
    await editCell(1, columns.coating, '85.5');
    const shown = await rows();
    assert.deepEqual(shown.map((cells) => cells[columns.basis]), ['кг', 'т', 'м', 'шт']);
    assert.equal(shown[1][columns.coating], '85,5', 'a point reads as the comma');
    assert.ok(shown.every((cells) => cells[columns.cost] !== ''), 'every priced row has its amount');
    assert.match(await totals(), /\d/);
  });

  test('refuses a text that is no number, with the reason, and changes nothing', async () => {
    const before = await rows();
    await editCell(0, columns.length, 'шесть');
    assert.match(await said(), /не число/);
    await page.keyboard.press('Escape');
    assert.deepEqual(await rows(), before);
  });

  test('an impossible pipe stays in the list as a row in error', async () => {
    await editCell(0, columns.section, '20×15');
    const [first] = await page.$$eval('#list-table tr[data-row="0"]', (trs) => trs.map((tr) => tr.className));
    assert.match(first, /invalid/);
    assert.equal((await rows())[0][columns.mass], '');
  });

  test('undo and redo from the keyboard, named by the core', async () => {
    const withError = await rows();
    await page.focus('#list-table td[tabindex="0"]');
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    assert.notEqual((await rows())[0][columns.mass], '');
    assert.match(await page.$eval('#list [data-command="redo"]', (button) => button.title), /^Повторить/);
    await page.keyboard.down('Control');
    await page.keyboard.press('y');
    await page.keyboard.up('Control');
    assert.deepEqual(await rows(), withError);
  });

  test('duplicate, move and remove act on the chosen rows', async () => {
    const before = await rows();
    await page.click('#list-table tr[data-row="2"] .choose input');
    await command('duplicate');
    let now = await rows();
    assert.equal(now.length, 5);
    assert.deepEqual(now[3].slice(1), before[2].slice(1));
    await command('moveUp');
    now = await rows();
    assert.deepEqual(now[2].slice(1), before[2].slice(1));
    await command('remove');
    assert.deepEqual((await rows()).map((cells) => cells.slice(1)), before.map((cells) => cells.slice(1)));
  });

  test('"В калькулятор" shows a row in the calculator', async () => {
    await page.click('#list-table tr[data-row="2"] .choose input');
    await command('toCalculator');
    assert.deepEqual(await page.evaluate(() => [document.querySelector('input[name="shape"]:checked').value,
      ...['size', 'height', 'wall', 'radius', 'length', 'count'].map((id) => document.getElementById(id).value)]),
    ['2', '60', '40', '3', '4', '3000', '12']);
    await page.click('#list-table tr[data-row="2"] .choose input');
  });

  test('a tap edits a cell on a phone', async () => {
    await page.setViewport({ width: 360, height: 740, hasTouch: true, isMobile: true });
    const cell = await page.$('#list-table tr[data-row="0"] td[data-column="1"]');
    await cell.tap();
    const editor = await page.waitForSelector('#list-table tr[data-row="0"] td[data-column="1"] input');
    await editor.evaluate((box) => box.select());
    await page.keyboard.type('Стойка');
    await page.keyboard.press('Enter');
    assert.equal((await rows())[0][columns.name], 'Стойка');
    await page.setViewport({ width: 1280, height: 900 });
  });

  test('keeps the list in the browser and finds it after a reload', async () => {
    const before = await rows();
    const beforeTotals = await totals();
    await new Promise((resolve) => setTimeout(resolve, 500));
    await open();
    assert.deepEqual(await rows(), before);
    assert.equal(await totals(), beforeTotals);
    assert.match(await page.$eval('#list-kept', (note) => note.textContent), /браузер/);
  });

  test("opens the desktop's document and saves and exports the desktop's bytes", async () => {
    await openFile(join(fixtures, 'list.json'));
    assert.equal(await page.$eval('#list-error', (box) => box.textContent), '');
    await command('download');
    assert.deepEqual(Buffer.from(await lastDownload()), readFileSync(join(fixtures, 'list.json')));
    await command('exportCsv');
    assert.deepEqual(Buffer.from(await lastDownload()), readFileSync(join(fixtures, 'list.csv')));
  });

  test('a file that is no list is refused with a reason, and the list stays', async () => {
    const before = await rows();
    await page.evaluate(() => { document.getElementById('list-status').textContent = ''; });
    await openFile(fileURLToPath(import.meta.url));
    assert.notEqual(await page.$eval('#list-error', (box) => box.textContent), '');
    assert.deepEqual(await rows(), before);
  });

  test('a link rebuilds the same list and totals in a fresh browser', async () => {
    const before = await rows();
    const beforeTotals = await totals();
    await command('shareLink');
    const link = await page.waitForSelector('#share-link').then((box) => box.evaluate((input) => input.value));
    assert.match(link, /#v1\.[A-Za-z0-9_-]+$/);
    const other = await launchBrowser();
    try {
      const fresh = await newPage(other.browser);
      await open(fresh, link);
      await fresh.waitForFunction(() => document.querySelectorAll('#list-table tbody tr[data-row]').length > 0);
      assert.deepEqual(await rows(fresh), before);
      assert.equal(await totals(fresh), beforeTotals);
      const broken = await newPage(other.browser);
      await open(broken, `${pageUrl}#v1.!!`);
      await broken.waitForFunction(() => document.getElementById('list-error').textContent !== '');
      assert.match(await broken.$eval('#list-error', (box) => box.textContent), /ссылк/i);
      assert.deepEqual(await rows(broken), before, 'a broken link leaves the kept list');
    } finally {
      await other.close();
    }
  });

  test('the offer dialog refuses a wrong rate and keeps the others', async () => {
    await command('offer');
    await page.waitForSelector('#offer-dialog[open]');
    await page.$eval('#offer-vat', (box) => { box.focus(); box.select(); });
    await page.keyboard.type('двадцать');
    await page.keyboard.press('Enter');
    assert.match(await page.$eval('#offer-refusal', (box) => box.textContent), /не число/);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('offer-dialog'));
  });

  test('axe-core finds no violations on the list and its dialogs, light and dark', async () => {
    // Firefox's driver has no way to choose the colour scheme.
    for (const scheme of browserName === 'chromium' ? ['light', 'dark'] : ['light']) {
      if (browserName === 'chromium') await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
      await page.evaluate(axeSource);
      const check = () => page.evaluate(async () => (await globalThis.axe.run(document)).violations
        .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target).join(', ')}`));
      assert.deepEqual(await check(), [], `the list, ${scheme}`);
      await command('offer');
      await page.waitForSelector('#offer-dialog[open]');
      assert.deepEqual(await check(), [], `the offer's dialog, ${scheme}`);
      await page.keyboard.press('Escape');
      await page.click('#list-table tr[data-row="0"] .choose input');
      await command('orderByMass');
      await page.waitForSelector('#mass-dialog[open]');
      assert.deepEqual(await check(), [], `the order by mass, ${scheme}`);
      await page.keyboard.press('Escape');
      await page.click('#list-table tr[data-row="0"] .choose input');
    }
    if (browserName === 'chromium') await page.emulateMediaFeatures([]);
  });

  test('screenshots at 360, 768 and 1280 pixels wide', async () => {
    const folder = process.env.VEMLO_SCREENSHOTS;
    mkdirSync(folder, { recursive: true });
    for (const width of [360, 768, 1280]) {
      await page.setViewport({ width, height: width === 360 ? 740 : 900, hasTouch: width === 360, isMobile: width === 360 });
      await page.$eval('#list', (list) => list.scrollIntoView());
      await page.screenshot({ path: join(folder, `${browserName}-list-${width}.png`) });
    }
    await page.setViewport({ width: 1280, height: 900 });
  });

  test('no script errors on the way', () => {
    assert.deepEqual(problems, []);
  });
});
