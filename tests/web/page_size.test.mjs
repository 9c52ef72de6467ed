// The page travels as one file, the core inside: it stays under 400 KB.
//   node --test page_size.test.mjs   (VEMLO_WEB_OUT: the page's build folder)

import assert from 'node:assert/strict';
import { statSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';

const Limit = 400 * 1024;

test('the one-file page stays under 400 KB', () => {
  const size = statSync(join(process.env.VEMLO_WEB_OUT, 'vemlo.html')).size;
  assert.ok(size < Limit, `vemlo.html is ${size} bytes`);
});
