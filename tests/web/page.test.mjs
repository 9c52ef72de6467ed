// The calculator's page, vemlo.html opened from disk, in a headless browser
// with real key events: the window's boxes and keystroke rules, pastes and
// input methods, the core's digits and reasons, the alloy behind a result,
// what a screen reader hears, a phone's screen, a browser without script or
// WebAssembly, the kept inputs, no network, no console errors and no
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
  await page.waitForFunction(() => document.querySelectorAll('#alloy [role="option"]').length === 82);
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

// The position that the alloy list shows selected.
function selectedAlloy() {
  return page.$eval('#alloy', (list) => list.querySelector('[aria-selected="true"]')?.dataset.value ?? '');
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
        document.getElementById('alloy-value').value = alloy;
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

  // Copied from the search box, which takes any text, and pasted with the keys
  // into a pipe that is otherwise whole: a paste goes in as a typed number
  // reads, not filtered key by key into another number, and what is still no
  // number the core explains.
  test('a paste goes in as a typed number reads it', async () => {
    await openAfresh();
    const pipe = { size: '20', wall: '2', length: '1000', count: '1' };
    for (const [id, text] of Object.entries(pipe)) await typeInto(id, text);
    await typeInto('alloy-search', '1010');
    const shortcut = async (key, command) => {
      await page.keyboard.down('Control');
      await page.keyboard.press(key, { commands: [command] }); // Chromium's editing command
      await page.keyboard.up('Control');
    };
    const pastes = [
      ['size', 'Ø20×2', 'Ø20×2', 'Диаметр не задан числом'],
      ['size', '1 234.5 мм', '1234,5мм', 'Диаметр не задан числом'],
      ['size', '6 000.5', '6000,5', ''],
      ['length', '6 000,5', '6000,5', ''],
      ['count', '3,5 шт.', '3,5шт,', 'Количество труб не задано числом'],
      ['count', '1,5', '1,5', ''],
    ];
    for (const [id, pasted, kept, reason] of pastes) {
      await typeInto('alloy-search', pasted);
      await shortcut('a', 'selectAll');
      await shortcut('c', 'copy');
      await typeInto(id, '');
      await shortcut('v', 'paste');
      assert.deepEqual([await page.$eval(`#${id}`, (box) => box.value), (await shown()).reason], [kept, reason], pasted);
      await typeInto(id, pipe[id]);
    }
  });

  // Chromium's protocol composes a text as an input method does; Firefox's
  // has no such command.
  test('a text composed by an input method goes in as a paste does', { skip: browserName !== 'chromium' }, async () => {
    await openAfresh();
    const session = await page.createCDPSession();
    try {
      for (const [id, composed, kept] of [['size', '6 000.5', '6000,5'], ['count', '1.5', '1,5'], ['length', '١٢', '١٢']]) {
        await typeInto(id, '');
        await session.send('Input.imeSetComposition', { text: composed, selectionStart: composed.length, selectionEnd: composed.length });
        await session.send('Input.insertText', { text: composed });
        assert.equal(await page.$eval(`#${id}`, (box) => box.value), kept, composed);
      }
    } finally {
      await session.detach();
    }
  });

  test('a refused key says why beside its box, until a key is taken', async () => {
    await openAfresh();
    const hint = (id) => page.$eval(`#${id}`, (box) => {
      const hint = document.getElementById(box.getAttribute('aria-describedby'));
      return { value: box.value, hint: hint.textContent, live: hint.getAttribute('aria-live'), shown: hint.getBoundingClientRect().height > 0 };
    });
    const refusals = [
      ['length', '6000', '.', 'Длина — целое число миллиметров, без запятой'],
      ['count', '1', ',', 'Количество труб — целое число, без запятой'],
      ['wall', '2', 'x', 'В размеры вводятся цифры и запятая'],
    ];
    for (const [id, before, key, why] of refusals) {
      await typeInto(id, before);
      await page.keyboard.type(key);
      assert.deepEqual(await hint(id), { value: before, hint: why, live: 'polite', shown: true }, `${before}${key}`);
      await page.keyboard.type('0');
      assert.equal((await hint(id)).hint, '', `${before}${key}0`);
    }
  });

  test('an alloy is found by either designation', async () => {
    await openAfresh();
    for (const [search, listed] of [['1560', '1560 (АМг6)'], ['амг6', 'АМг6 (1560)'], ['Д16', 'Д16 (1160)'], ['амг1', 'AMг1 (1510)']]) {
      await typeInto('alloy-search', search);
      const selected = await page.$eval('#alloy', (list) => list.querySelector('[aria-selected="true"]')?.textContent ?? '');
      assert.ok(selected.startsWith(`${listed} — `), `${search}: ${selected}`);
    }
    await typeInto('alloy-search', 'В95');
    const visible = await page.$$eval('#alloy [role="option"]', (options) => options.filter((o) => !o.hidden).map((o) => o.dataset.value));
    assert.deepEqual(visible, ['35', '70', '71', '72', '73', '74']);
  });

  // A mass means nothing without its alloy: the result names it, and a search
  // that hides it, or hides every alloy, says so.
  test('the result names its alloy, also when a search hides it', async () => {
    await openAfresh();
    for (const [id, text] of Object.entries({ size: '20', wall: '2', length: '1000' })) await typeInto(id, text);
    const state = () => page.evaluate(() => ({
      mass: document.getElementById('mass').value,
      alloy: document.getElementById('result-alloy').textContent,
      search: document.getElementById('alloy-search-status').textContent,
    }));
    await typeInto('alloy-search', '1560');
    const alloy = 'Сплав 1560 (АМг6), плотность 2,64 г/см³';
    assert.deepEqual(await state(), { mass: '0,3', alloy, search: '' });
    const searches = [
      ['АК', 'Поиск скрыл выбранный сплав 1560 (АМг6): масса считается по нему'],
      ['xyz', 'Ни один сплав не подходит к «xyz»; масса считается по сплаву 1560 (АМг6)'],
      ['', ''],
    ];
    for (const [search, said] of searches) {
      await typeInto('alloy-search', search);
      assert.deepEqual(await state(), { mass: '0,3', alloy, search: said }, search);
    }
    assert.equal(await page.$eval('#alloy-search-status', (status) => status.getAttribute('aria-live')), 'polite');
  });

  // The boxes are no live regions: a screen reader would read a bare number at
  // every key. One region says the results with their names once typing pauses.
  test('the results are announced with their names once typing pauses', async () => {
    await openAfresh();
    await typeInto('alloy-search', '1010');
    for (const [id, text] of Object.entries({ size: '20', wall: '2' })) await typeInto(id, text);
    await page.$eval('#announcement', (region) => {
      globalThis.announced = [];
      new MutationObserver(() => globalThis.announced.push(region.textContent))
        .observe(region, { childList: true, characterData: true, subtree: true });
    });
    await typeInto('length', '1000');
    await page.waitForFunction(() => globalThis.announced.length > 0);
    await new Promise((resolve) => setTimeout(resolve, 1000)); // nothing more comes
    assert.deepEqual(await page.evaluate(() => globalThis.announced), ['Масса 0,31 кг, боковая поверхность 62831,85 мм²']);
    const regions = await page.$$eval('#announcement, #reason, output', (elements) =>
      elements.map((e) => `${e.id}: ${e.getAttribute('role') ?? ''} ${e.getAttribute('aria-live') ?? ''}`));
    assert.deepEqual(regions, ['lateral-area:  off', 'mass:  off', 'reason:  ', 'announcement:  polite']);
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

  test('without a pipe the page says why, in the core\'s words, once something is typed', async () => {
    await openAfresh();
    assert.equal((await shown()).reason, '');
    await chooseShape(1);
    await chooseShape(0);
    assert.equal((await shown()).reason, '');
    await typeInto('wall', '2');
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
    assert.equal(await selectedAlloy(), '46');

    await page.click('#clear');
    const values = await page.$$eval('.inputs input', (boxes) => boxes.map((box) => box.value));
    assert.deepEqual(values, ['', '', '', '', '', '1']);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'size');
    assert.equal(await selectedAlloy(), '46');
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

  // A tab of its own, so that what it changes in the browser stays there.
  async function inNewTab(prepare, check) {
    const tab = await session.browser.newPage();
    try {
      await prepare(tab);
      await tab.goto(pageUrl);
      return await check(tab);
    } finally {
      await tab.close();
    }
  }

  const noticeShown = (tab, selector) => tab.$eval(selector, (notice) => ({
    text: notice.textContent,
    shown: notice.getBoundingClientRect().height > 0,
    form: document.getElementById('calculator').getBoundingClientRect().height > 0,
  }));

  test('without WebAssembly the page says so instead of showing a dead form', async () => {
    const notice = await inNewTab(
      (tab) => tab.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; }),
      async (tab) => {
        await tab.waitForFunction(() => !document.getElementById('no-core').hidden);
        return noticeShown(tab, '#no-core');
      });
    assert.ok(notice.text.startsWith('Калькулятор не запустился'), notice.text);
    assert.deepEqual([notice.shown, notice.form], [true, false]);
  });

  // Puppeteer turns script off only in Chromium.
  test('without script the page says so', { skip: browserName !== 'chromium' }, async () => {
    const notice = await inNewTab((tab) => tab.setJavaScriptEnabled(false), (tab) => noticeShown(tab, 'noscript > p'));
    assert.ok(notice.text.includes('без JavaScript не работает'), notice.text);
    assert.deepEqual([notice.shown, notice.form], [true, false]);
  });

  // A phone draws a select as a one-line picker, and its keyboard covers half
  // the screen: the alloys are a list of their own, and the results stay at
  // the screen's foot above the box being typed in.
  test('on a phone the results stay in view while typing, and the alloys stay a list', async () => {
    const phone = { width: 360, height: 740, ...(browserName === 'chromium' ? { isMobile: true, hasTouch: true, deviceScaleFactor: 2 } : {}) };
    await inNewTab((tab) => tab.setViewport(phone), async (tab) => {
      await tab.evaluate(() => localStorage.clear());
      await tab.reload();
      await tab.waitForFunction(() => document.querySelectorAll('#alloy [role="option"]').length === 82);
      const inView = () => tab.evaluate(() => {
        const box = document.activeElement.getBoundingClientRect();
        const results = document.querySelector('.results').getBoundingClientRect();
        const mass = document.getElementById('mass').getBoundingClientRect();
        return { box: box.top >= 0 && box.bottom <= results.top, mass: mass.top >= 0 && mass.bottom <= innerHeight };
      });
      await tab.type('#alloy-search', '1010');
      for (const [id, text] of Object.entries({ size: '20', wall: '2', length: '1000', count: '3' })) {
        await tab.$eval(`#${id}`, (box) => { box.focus(); box.select(); });
        await tab.keyboard.type(text);
        assert.deepEqual(await inView(), { box: true, mass: true }, id);
      }
      assert.equal(await tab.$eval('#mass', (mass) => mass.value), '0,92');
      mkdirSync(process.env.VEMLO_SCREENSHOTS, { recursive: true });
      await tab.screenshot({ path: join(process.env.VEMLO_SCREENSHOTS, `${browserName}-360-typing.png`) });

      const list = await tab.$eval('#alloy', (list) => ({ tag: list.tagName, role: list.getAttribute('role'), rows: Math.round(list.clientHeight / list.querySelector('[role="option"]').offsetHeight) }));
      assert.deepEqual([list.tag, list.role, list.rows >= 5], ['DIV', 'listbox', true]);
      await tab.$eval('#alloy-search', (search) => { search.value = ''; });
      await tab.type('#alloy-search', 'АМг');
      const option = await tab.$('#alloy [role="option"]:not([hidden]) ~ [role="option"]:not([hidden])');
      await (browserName === 'chromium' ? option.tap() : option.click());
      const selected = () => tab.$eval('#alloy', (list) => {
        const option = list.querySelector('[aria-selected="true"]');
        return { text: option.textContent, active: list.getAttribute('aria-activedescendant') === option.id };
      });
      const tapped = await option.evaluate((element) => element.textContent);
      assert.deepEqual(await selected(), { text: tapped, active: true });
      assert.ok((await tab.$eval('#result-alloy', (alloy) => alloy.textContent)).includes(tapped.split(' — ')[0]));

      // The keys of a select, over the entries the search left.
      const shown = await tab.$$eval('#alloy [role="option"]:not([hidden])', (options) => options.map((o) => o.textContent));
      await tab.focus('#alloy');
      for (const [key, at] of [['Home', 0], ['ArrowDown', 1], ['ArrowUp', 0], ['End', shown.length - 1], ['PageUp', shown.length - 9]]) {
        await tab.keyboard.press(key);
        assert.deepEqual(await selected(), { text: shown[at], active: true }, key);
      }
    });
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
    // The page's own messages and the list's selection, read against their
    // backgrounds.
    await typeInto('alloy-search', '1560');
    await typeInto('size', '150');
    await page.keyboard.type('x');
    await typeInto('alloy-search', 'xyz');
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
      await typeInto('alloy-search', '1560');
      await typeInto('size', '20');
      await page.keyboard.type('x');
      await typeInto('alloy-search', 'АК');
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
