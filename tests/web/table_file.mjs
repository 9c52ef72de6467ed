// The calculation's test tables in tests/calc/tables, read as the native
// tests read them: tab-separated, a header naming the columns, "#" comments.

import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const tables = join(dirname(fileURLToPath(import.meta.url)), '..', 'calc', 'tables');

export function readTable(fileName) {
  const lines = readFileSync(join(tables, fileName), 'utf8').split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'));
  const header = lines.shift().split('\t');
  return lines.map((line) => {
    const fields = line.split('\t');
    if (fields.length !== header.length) throw new Error(`${fileName}: a row of ${fields.length} fields: ${line}`);
    const row = Object.fromEntries(header.map((column, i) => [column, fields[i]]));
    row.title = row.group === undefined ? row.name : `${row.group}/${row.name}`;
    return row;
  });
}

// A double in C notation, as the tables write it ("2.7", "-0", "NaN").
export function tableNumber(text) {
  const value = Number(text);
  if (Number.isNaN(value) && text !== 'NaN') throw new Error(`not a C number: ${text}`);
  return value;
}

export const shapeNames = ['Round', 'Square', 'Rectangular', 'GivenArea'];

export function pipeTexts(row) {
  return [row.main, row.height, row.wall, row.radius, row.length, row.count];
}
