// The page's core prices every journal the window can describe exactly as the native build does:
// a digest of every unit and run price in hundredths, per format, paper and cover, made by the
// WebAssembly module in Node and by the native program.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { instantiate } from '../core.mjs';
import { buildDir } from './support.mjs';

test('36,000,000 prices: the module and the native build agree', async () => {
  const nativeTool = process.env.JC_PRICE_DIGEST;
  assert.ok(nativeTool, 'JC_PRICE_DIGEST names the native digest program');
  const native = execFileSync(nativeTool, { encoding: 'utf8' }).trim().split('\n');
  const digest = (await instantiate(readFileSync(join(buildDir, 'web-test', 'digest.wasm')))).exports;
  digest._initialize();
  assert.equal(native.length, 12);
  for (const line of native) {
    const [format, paper, cover, expected] = line.split(' ');
    const low = digest.jc_digest(Number(format), Number(paper), Number(cover)) >>> 0;
    const high = digest.jc_digest_high() >>> 0;
    const made = high.toString(16).padStart(8, '0') + low.toString(16).padStart(8, '0');
    assert.equal(made, expected, `format ${format}, paper ${paper}, cover ${cover}`);
  }
});
