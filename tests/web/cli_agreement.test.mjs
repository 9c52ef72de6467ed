// computePipe gives what `vemlo-calc --json` gives for the same inputs: the
// pipe table's rows through both, with the alloy named as the command takes
// it, and the names and faults that only the module's callers can give.
//   node --test cli_agreement.test.mjs
//   (VEMLO_WEB_MODULE: the module's vemlo.js; VEMLO_CALC: the vemlo-calc program)

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { readTable } from './table_file.mjs';

const core = await import(pathToFileURL(process.env.VEMLO_WEB_MODULE));

const options = { shape: '--shape', size: '--size', height: '--height', wall: '--wall', radius: '--radius',
  length: '--length', count: '--count', alloy: '--alloy', decimals: '--decimals' };

function vemloCalc(inputs) {
  const args = ['--json'];
  for (const [name, value] of Object.entries(inputs)) {
    if (value !== undefined) args.push(`${options[name]}=${value}`);
  }
  let out;
  try {
    out = execFileSync(process.env.VEMLO_CALC, args, { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
  } catch (failed) {
    out = failed.stdout; // exit status 1: the inputs describe no pipe
  }
  return JSON.parse(out);
}

// Alloys of the table's densities; no alloy where it has none.
const alloyOfDensity = { '2.7': '1010 (АД00)', '2.71': 'АД0', NaN: '' };

describe('computePipe agrees with vemlo-calc --json', () => {
  for (const row of readTable('pipe_results.tsv')) {
    const alloy = alloyOfDensity[row.density];
    if (alloy === undefined) continue;
    test(row.title, () => {
      const inputs = { shape: row.shape.toLowerCase().replace('givenarea', 'area'), size: row.main,
        height: row.height, wall: row.wall, radius: row.radius, length: row.length, count: row.count, alloy,
        decimals: row.decimals };
      assert.deepEqual(core.computePipe(inputs), vemloCalc(inputs));
    });
  }

  const cases = [
    ['a shape by its Russian name, in capitals', { shape: 'Квадратная', size: '40', wall: '2', radius: '3', length: '6000', count: '10', alloy: '1560', decimals: '3' }],
    ['a shape by its number, an alloy by its letters', { shape: '2', size: '60', height: '40', wall: '3', radius: '4', length: '6000', count: '5', alloy: 'амг6', decimals: '2' }],
    ['the given area, which has no lateral area', { shape: 'площадь', size: '150,5', length: '6000', count: '2', alloy: 'Д16', decimals: '1' }],
    ['the given area without a length', { shape: '3', size: '150,5', count: '2', alloy: 'Д16', decimals: '1' }],
    ['no alloy', { shape: '0', size: '20', wall: '2', length: '1000', count: '1', decimals: '2' }],
    ['decimals not given are none', { shape: '0', size: '20', wall: '2', length: '1000', count: '1', alloy: '1560' }],
    ['one alloy under two densities', { shape: '0', size: '20', wall: '2', length: '1000', count: '1', alloy: '1201', decimals: '5' }],
    ['a negative area', { shape: 'площадь', size: '-100', length: '1000', count: '1', alloy: '1560', decimals: '3' }],
    ['a negative diameter', { shape: '0', size: '-20', wall: '2', length: '1000', count: '1', alloy: '1560', decimals: '2' }],
  ];
  for (const [title, inputs] of cases)
    test(title, () => assert.deepEqual(core.computePipe(inputs), vemloCalc(inputs)));
});

// Where the command refuses its options, the module answers with a reason.
describe('computePipe says why it has no pipe to compute', () => {
  const pipe = { size: '20', wall: '2', length: '1000', count: '1', alloy: '1560', decimals: '2' };
  const cases = [
    ['no shape', { ...pipe }, { lateralArea: '', mass: '', error: 'Не задана форма сечения' }],
    ['an unknown shape', { ...pipe, shape: 'овальная' }, { lateralArea: '', mass: '', error: 'Неизвестная форма сечения «овальная»' }],
    ['an unknown alloy', { ...pipe, shape: 0, alloy: 'сталь' }, { lateralArea: '', mass: '', error: 'Неизвестный сплав «сталь»' }],
    ['an unknown alloy for the given area', { ...pipe, shape: 3, alloy: 'сталь' }, { lateralArea: null, mass: '', error: 'Неизвестный сплав «сталь»' }],
  ];
  for (const [title, inputs, expected] of cases)
    test(title, () => assert.deepEqual(core.computePipe(inputs), expected));
});

test('the alloy list is the command\'s', () => {
  const lines = execFileSync(process.env.VEMLO_CALC, ['--alloys'], { encoding: 'utf8' }).trimEnd().split('\n');
  const fromModule = core.alloys.map((alloy, position) =>
    [position, alloy.listText, alloy.first, alloy.second, alloy.densityText].join('\t'));
  assert.deepEqual(fromModule, lines);
});

// The page passes the list's position; "1201" is listed twice, at two densities.
test('an alloy by its position computes as its list text', () => {
  const pipe = { shape: 0, size: '20', wall: '2', length: '1000', count: '1', decimals: '5' };
  core.alloys.forEach((alloy, position) => assert.deepEqual(core.computePipe({ ...pipe, alloyPosition: position }),
    core.computePipe({ ...pipe, alloy: alloy.listText }), alloy.listText));
});
