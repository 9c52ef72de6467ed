// The list core in the browser's module, under node: it reads and writes the
// desktop's document and CSV file to the byte (fixtures/, which the native
// test SharedFixture checks against the desktop's core), takes edits and
// undoes them as the list window does, and carries a list in a link.
//   node --test list.test.mjs   (VEMLO_WEB_MODULE: the module's vemlo.js)

import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

const moduleDir = dirname(process.env.VEMLO_WEB_MODULE);
const core = await import(pathToFileURL(join(moduleDir, 'vemlo.js')));
const lists = await import(pathToFileURL(join(moduleDir, 'list.js')));
const { List } = lists;

const fixtures = join(dirname(fileURLToPath(import.meta.url)), 'fixtures');
const fixture = (name) => new Uint8Array(readFileSync(join(fixtures, name)));

const column = (title) => lists.columns.findIndex((entry) => entry.title === title);
const [Name, Section, Length, Count, Mass, Price, Cost] = ['Позиция', 'Сечение', 'Длина, мм', 'Кол-во, шт',
  'Масса, кг', 'Цена, руб', 'Стоимость, руб'].map(column);

// The fixture's list, held as the page would after reading it back.
function fixtureList() {
  const list = new List();
  assert.equal(list.restore(fixture('list.json')), null);
  return list;
}

const round = { shape: 0, alloy: core.findAlloy('1560'), inputs: ['20', '', '2', '', '6000', '10'], decimals: '3' };

describe("the desktop's files", () => {
  test('a document is written back byte for byte', () => {
    assert.deepEqual(fixtureList().documentBytes(), fixture('list.json'));
  });

  test("the export is the desktop's CSV file exactly", () => {
    assert.deepEqual(fixtureList().csvBytes(), fixture('list.csv'));
  });

  test("the CSV file imports the document's rows", () => {
    const imported = new List();
    const result = imported.importCsv(fixture('list.csv'), 'list.csv');
    assert.equal(result.error, null);
    assert.match(result.message, /^Из list\.csv: /);
    assert.deepEqual(imported.rows(), fixtureList().rows());
    assert.equal(imported.undoText, 'Отменить импорт list.csv');
  });

  test('bytes that are no list are refused with the reason, and nothing changes', () => {
    const list = fixtureList();
    const before = list.documentBytes();
    const garbage = new TextEncoder().encode('{"format": "другое"}');
    const opened = list.open(garbage, 'заказ.json');
    assert.match(opened.error, /^Файл заказ\.json не прочитан: \S/);
    assert.match(list.restore(garbage), /\S/);
    assert.match(list.importCsv(new Uint8Array([0, 1, 2, 3]), 'x.csv').error, /^Файл x\.csv не прочитан: \S/);
    assert.deepEqual(list.documentBytes(), before);
    assert.equal(list.undoText, '');
  });
});

describe('a typed cell is taken as the list window takes it', () => {
  const taken = [
    ['a length with thousands and a point', Length, '6 000.5', '6000,5'],
    ['a price with trailing zeros', Price, '1 250.50', '1250,5'],
    ['a section with points', Section, '25.4×1.5', 'Ø25,4×1,5'],
  ];
  for (const [title, at, typed, shown] of taken) {
    test(title, () => {
      const list = fixtureList();
      assert.deepEqual(list.setCell(0, at, typed), { error: null, note: '' });
      assert.equal(list.rows(0, 1)[0].cells[at], shown);
    });
  }

  const refused = [
    ['a length that is no number', Length, 'три', '«три» — не число'],
    ['an alloy the catalogue lacks', column('Сплав'), 'АМг99', core.computePipe({ shape: 0, alloy: 'АМг99' }).error],
    ['a computed cell', Mass, '12', '«Масса, кг» вычисляется и не правится'],
  ];
  for (const [title, at, typed, reason] of refused) {
    test(`${title} is refused with the reason, and nothing changes`, () => {
      const list = fixtureList();
      const before = list.documentBytes();
      assert.deepEqual(list.setCell(0, at, typed), { error: reason, note: '' });
      assert.deepEqual(list.documentBytes(), before);
      assert.equal(list.undoText, '');
    });
  }

  test('a comma before three digits is noted', () => {
    const list = fixtureList();
    const edit = list.setCell(0, Length, '1,200');
    assert.equal(edit.error, null);
    assert.match(edit.note, /^«1,200» прочитано как 1,2/);
  });
});

describe('changes are undone and redone by name', () => {
  test('each step back gives the list before it, and a new change drops the steps ahead', () => {
    const list = new List();
    const states = [list.documentBytes()];
    assert.deepEqual(list.add(round), { error: null, message: 'Добавлено в смету: позиция 1' });
    states.push(list.documentBytes());
    list.setCell(0, Count, '12');
    states.push(list.documentBytes());
    assert.equal(list.duplicate([0]), 1);
    states.push(list.documentBytes());
    assert.equal(list.remove([0]), true);
    states.push(list.documentBytes());

    const names = ['удаление', 'дублирование', 'изменение: Кол-во, шт', 'добавление'];
    for (const [i, name] of names.entries()) {
      assert.equal(list.undoText, `Отменить ${name}`);
      assert.equal(list.undo(), true);
      assert.deepEqual(list.documentBytes(), states[states.length - 2 - i]);
    }
    assert.equal(list.undo(), false);
    assert.equal(list.redoText, 'Повторить добавление');
    list.redo();
    list.redo();
    assert.deepEqual(list.documentBytes(), states[2]);
    list.setCell(0, Name, 'Стойка');
    assert.equal(list.redoText, '');
  });

  test('the last hundred steps are kept', () => {
    const list = new List();
    list.add(round);
    for (let i = 1; i <= 100; ++i) list.setCell(0, Name, `Стойка ${i}`);
    let steps = 0;
    while (list.undo()) ++steps;
    assert.equal(steps, 100);
    assert.equal(list.rows(0, 1)[0].cells[Name], '');
    list.dispose();
  });
});

describe('the calculator and the list', () => {
  test('a pipe without results is not added, and says why', () => {
    const list = new List();
    const result = list.add({ ...round, inputs: ['20', '', '', '', '6000', '10'] });
    assert.match(result.error, /^Не добавлено в смету: \S/);
    assert.equal(list.rowCount, 0);
  });

  test('a row goes back to the calculator as it came', () => {
    const list = new List();
    list.add(round);
    assert.deepEqual(list.toCalculator(0), round);
  });

  test('an order by mass puts the count in the row, one step back', () => {
    const list = new List();
    list.add(round);
    const order = list.massOrder(0, '0,5 т', '6000');
    assert.equal(order.found, true);
    assert.equal(list.applyMassOrder(0, '0,5 т', '6000'), null);
    assert.equal(list.rows(0, 1)[0].cells[Count], order.pieces);
    assert.equal(list.undoText, 'Отменить подбор по массе');
    assert.match(list.applyMassOrder(0, 'много', '6000'), /\S/);
  });

  test('rows move one place as a block, and not past the ends', () => {
    const list = fixtureList();
    const names = () => list.rows().map((row) => row.cells[Name]);
    const before = names();
    assert.equal(list.move([0], -1), false);
    assert.equal(list.move([0, 1], 1), true);
    assert.deepEqual(names(), [before[2], before[0], before[1], ...before.slice(3)]);
  });
});

test('the calculator still computes once a long list has grown the memory', () => {
  const pipe = { shape: 1, size: '40', wall: '2', radius: '3', length: '6000', count: '10', alloy: '1560', decimals: '3' };
  const before = core.computePipe(pipe);
  const [header, ...records] = new TextDecoder().decode(fixture('list.csv')).split('\r\n');
  const rows = records.slice(0, 5).join('\r\n');
  const csv = new TextEncoder().encode(`${header}\r\n${Array(10000).fill(rows).join('\r\n')}\r\n`);
  const list = new List();
  assert.equal(list.importCsv(csv, 'long.csv').error, null);
  assert.equal(list.rowCount, 50000);
  assert.deepEqual(core.computePipe(pipe), before);
  list.dispose();
});

describe('the list leaves the page', () => {
  test('selected rows copy with the titles; the whole list with its totals', () => {
    const list = fixtureList();
    const one = list.copy([0]).text.split('\n');
    assert.equal(one[0].split('\t')[Cost], 'Стоимость, руб');
    assert.equal(one[1].split('\t')[Name], list.rows(0, 1)[0].cells[Name]);
    assert.equal(one.length, 3);
    const all = list.copy([...Array(list.rowCount).keys()]);
    const lastLine = all.text.trimEnd().split('\n').at(-1).split('\t');
    const lastTotal = list.totals().offerLines.at(-1);
    assert.deepEqual([lastLine[Name], lastLine[Cost]], [lastTotal.label, lastTotal.amount]);
    assert.match(all.html, /<table/);
  });

  test('a link carries the document and gives it back byte for byte', async () => {
    const bytes = fixture('list.json');
    const hash = await lists.encodeShareLink(bytes);
    assert.match(hash, /^#v1\.[A-Za-z0-9_-]+$/);
    assert.deepEqual(await lists.decodeShareLink(`https://example.org/vemlo.html${hash}`), { bytes });
    const list = new List();
    assert.deepEqual(await list.openShareLink(hash), { error: null, message: '' });
    assert.deepEqual(list.documentBytes(), bytes);
  });

  test('a link that does not decode says so in Russian', async () => {
    const broken = { error: core.coreModule.shareLinkBroken };
    assert.match(broken.error, /^Ссылка не открыта/);
    for (const hash of ['', '#v2.AAAA', '#v1.!!', '#v1.AAAA'])
      assert.deepEqual(await lists.decodeShareLink(hash), broken, hash);
    const notAList = await lists.encodeShareLink(new TextEncoder().encode('[1, 2]'));
    assert.match((await new List().openShareLink(notAList)).error, /^Смета по ссылке не прочитана: \S/);
  });

  test('a link too long for a messenger asks for the file', () => {
    assert.equal(lists.shareLinkError('x'.repeat(lists.shareLinkLimit)), null);
    assert.match(lists.shareLinkError('x'.repeat(lists.shareLinkLimit + 1)), /отправьте файл/);
  });
});
