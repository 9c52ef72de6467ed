// The core's number and pipe tables, run against the WebAssembly module
// under node: every text must be the native build's, to the last digit.
//   node --test core_tables.test.mjs   (VEMLO_WEB_MODULE: the module's vemlo.js)

import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { pipeTexts, readTable, shapeNames, tableNumber } from './table_file.mjs';

const core = await import(pathToFileURL(process.env.VEMLO_WEB_MODULE));

describe('NumberFromText reads the nearest double or refuses', () => {
  for (const row of readTable('number_from_text.tsv')) {
    test(row.title, () => {
      const value = core.numberFromText(row.text);
      if (row.value === 'refused') assert.equal(value, null);
      else assert.ok(Object.is(value, tableNumber(row.value)), `${value} for ${row.text}`);
    });
  }
});

describe('TextFromNumber writes fifteen significant digits', () => {
  for (const row of readTable('text_from_number.tsv')) {
    test(row.title, () => assert.equal(core.textFromNumber(tableNumber(row.value)), row.text));
  }
});

describe('RoundToDecimals adds a half and truncates, or fails', () => {
  for (const row of readTable('round_to_decimals.tsv')) {
    test(row.title, () => {
      const result = core.roundToDecimals(tableNumber(row.value), row.decimals);
      if (row.result === 'fails') assert.equal(result, null);
      // As the native test compares: a zero of either sign is zero.
      else assert.ok(result === tableNumber(row.result), `${result} for ${row.value}`);
    });
  }
});

function evaluate(row) {
  return core.evaluatePipe(shapeNames.indexOf(row.shape), tableNumber(row.density), pipeTexts(row), row.decimals);
}

describe('ComputePipe gives both result texts', () => {
  for (const row of readTable('pipe_results.tsv')) {
    test(row.title, () => {
      const result = evaluate(row);
      assert.equal(result.lateralArea, row.lateralArea === 'kept' ? null : row.lateralArea);
      assert.equal(result.mass, row.mass);
      assert.equal(result.error === '', row.mass !== '');
    });
  }
});

describe('EvaluatePipe names the first failing step in Russian', () => {
  for (const row of readTable('pipe_faults.tsv')) {
    test(row.title, () => {
      const result = evaluate(row);
      assert.deepEqual(result, { lateralArea: '', mass: '', error: row.reason });
    });
  }
});
