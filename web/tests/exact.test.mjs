// The page's core prices every journal the window can describe exactly as the native and the
// Windows builds do: the digest of every unit and run price in hundredths, per format, paper and
// cover, made by the WebAssembly module in Node, against the table the window's tests check
// (tests/cases.json), for the calculator's own tariff and for the second build's.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { buildDir, loader, moduleFile, otherSite } from './support.mjs';

const { Core, instantiate } = loader;
const cases = JSON.parse(readFileSync(new URL('../../tests/cases.json', import.meta.url), 'utf8'));

for (const [tariff, build] of [['data/tariff.csv', buildDir], ['tests/second-tariff.csv', dirname(otherSite)]]) {
  test(`36,000,000 prices of ${tariff}: the module and the native builds agree`, async () => {
    const rows = cases.digests.filter((row) => row.tariff === tariff);
    assert.equal(rows.length, 12);
    const digest = (await instantiate(readFileSync(join(build, 'web-test', 'digest.wasm')))).exports;
    digest._initialize();
    for (const { format, paper, cover, digest: expected } of rows) {
      const low = digest.jc_digest(format, paper, cover) >>> 0;
      const high = digest.jc_digest_high() >>> 0;
      const made = high.toString(16).padStart(8, '0') + low.toString(16).padStart(8, '0');
      assert.equal(made, expected, `format ${format}, paper ${paper}, cover ${cover}`);
    }
  });
}

// Arguments no page sends, but anything in the browser can: each call answers nothing or a repair,
// never runs without end or traps, and the instance prices the defaults after twenty rounds.
test('hostile calls leave the module usable', async () => {
  const instance = await instantiate(readFileSync(moduleFile));
  const core = new Core(instance);
  const x = instance.exports;
  const most = 2 ** 31 - 1;
  const least = -(2 ** 31);
  const write = (text) => {
    const at = x.jc_input(text.length);
    new Uint16Array(x.memory.buffer, at, text.length).set([...text].map((c) => c.charCodeAt(0)));
    return text.length;
  };
  const calls = {
    'upper bound 0': () => x.jc_repair(write('5'), 1, 0),
    'upper bound -5, emptied': () => x.jc_repair(write(''), 0, -5),
    'lowest upper bound': () => x.jc_repair(write('abc'), 3, least),
    'highest upper bound': () => x.jc_repair(write('2147483647'), 10, most),
    'caret far outside': () => x.jc_repair(write('24'), most, 300) + x.jc_repair(write('24'), least, 300),
    'claimed length longer than the input': () => x.jc_repair(most, 0, 300),
    'negative length': () => x.jc_repair(-1, 0, 300) + x.jc_step(least, 1),
    'negative room': () => x.jc_input(-1),
    'huge room': () => x.jc_input(most),
    'direction 7 and the least': () => x.jc_step(write('24'), 7) + x.jc_step(write('24'), least),
    'items outside the tables': () =>
      x.jc_calculate(3, 0, 0, 0, write('24100,'), 0, 0, 2026, 12, 17) + x.jc_calculate(1, -1, 0, 0, 2, 3, 1, 2026, 12, 17),
    'a date no calendar has': () => x.jc_calculate(1, 0, 0, 0, write('24100,'), 3, 1, 0, 13, 40),
    '31 February': () => x.jc_calculate(1, 0, 0, 0, write('24100,'), 3, 1, 2026, 2, 31),
    '29 February of a common year': () => x.jc_calculate(1, 0, 0, 0, write('24100,'), 3, 1, 2025, 2, 29),
    '31 April': () => x.jc_calculate(1, 0, 0, 0, write('24100,'), 3, 1, 2026, 4, 31),
    '29 February of a leap year': () => x.jc_calculate(1, 0, 0, 0, write('24100,'), 3, 1, 2024, 2, 29),
    'more room than three fields take': () => (x.jc_input(4 * 32768 + 1) === 0 ? 0 : 1) + (x.jc_input(3 * 32768) === 0 ? 0 : 2),
    'lengths of the least': () => x.jc_calculate(1, 0, 0, 0, least, least, least, 2026, 12, 17),
  };
  const answers = {
    'items outside the tables': 0,
    'a date no calendar has': 0,
    '31 February': 0,
    '29 February of a common year': 0,
    '31 April': 0,
    '29 February of a leap year': 1,
    'more room than three fields take': 2,
    'negative room': 0,
    'huge room': 0,
    'direction 7 and the least': 0,
  };
  for (let round = 0; round < 20; ++round) {
    for (const [name, call] of Object.entries(calls)) {
      const answer = call();
      if (name in answers) assert.equal(answer, answers[name], name);
    }
  }
  assert.deepEqual(core.repair('5', 1, 0), { text: '1', caret: 0 });
  const defaults = { format: 1, orientation: 0, paper: 0, cover: 0, sheets: '24', quantity: '100', separator: ',',
    date: new Date(2026, 11, 17) };
  const priced = core.calculate(defaults);
  assert.equal(priced.unitText, '57,44');
  assert.equal(priced.runText, '5744');
  assert.equal(core.repair('x'.repeat(2 ** 17 + 1), 0, 300), null, 'longer than the core takes');
  assert.equal(core.calculate(defaults).unitText, '57,44');
});
