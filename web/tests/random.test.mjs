// A seeded run of random keys, pastes and clicks through the page, with the core's invariants
// checked after every step: both fields a plain count within bounds, the spin button's value the
// field's, and after every calculation the prices and the memo the core's for what the page shows.
// JC_RANDOM_SEED=N replays one run; a failure names the seed and the step.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { loader, moduleFile, openCalculator, paste, sharedBrowser } from './support.mjs';

const core = await loader.loadCore(readFileSync(moduleFile));
const seeds = process.env.JC_RANDOM_SEED ? [Number(process.env.JC_RANDOM_SEED)] : [1, 2, 3];
const steps = Number(process.env.JC_RANDOM_STEPS ?? 120);

// mulberry32: small, fast and the same everywhere.
function random(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const pieces = ['0', '1', '5', '9', '00', '300', '10000', '2147483648', 'a', 'Я', 'x', '$', '-', '+', ' ', ',', '.',
  '\u200f', '\u0663', '\uff15', '\u{1F4D2}', '\t', '0x1F'];

const shared = sharedBrowser();

for (const seed of seeds) {
  test(`seed ${seed}: ${steps} random steps`, async () => {
    const next = random(seed);
    const pick = (list) => list[Math.floor(next() * list.length)];
    const text = (length) => Array.from({ length }, () => pick(pieces)).join('');
    const width = next() < 0.5 ? 1280 : 360;
    const page = await openCalculator(shared.browser, shared.server.origin, { width, height: 800 });
    const fields = ['EditJournalMassPage', 'EditJournalMass'];
    const groups = { RGJournalFormat: 3, RGJournalOrient: 2, RGJournalMatPage: 2, RGJournalMatOblojka: 2 };

    const actions = [
      async () => {
        const id = pick(fields);
        await page.focus(`#${id}`);
        const r = next();
        await page.$eval(`#${id}`, (e, r) => {
          const a = Math.floor(r * (e.value.length + 1));
          e.setSelectionRange(Math.min(a, e.value.length), e.value.length);
        }, r);
        return `focus ${id}`;
      },
      async () => {
        const typed = text(1 + Math.floor(next() * 3));
        await page.keyboard.type(typed);
        return `type ${JSON.stringify(typed)}`;
      },
      async () => {
        const pasted = next() < 0.05 ? 'z'.repeat(10000) : text(Math.floor(next() * 8));
        if (pasted) await paste(page, pasted);
        return `paste ${JSON.stringify(pasted.slice(0, 30))} (${pasted.length})`;
      },
      async () => {
        const key = pick(['Backspace', 'Delete', 'ArrowUp', 'ArrowDown', 'Home', 'End', 'ArrowLeft']);
        await page.keyboard.press(key);
        return `key ${key}`;
      },
      async () => {
        const id = pick(['UpDownJournaMassPageUp', 'UpDownJournaMassPageDown']);
        await page.click(`#${id}`);
        return `click ${id}`;
      },
      async () => {
        const [group, count] = pick(Object.entries(groups));
        const item = Math.floor(next() * count);
        await page.click(`label:has(> #${group}Item${item})`);
        return `choose ${group} ${item}`;
      },
      async () => {
        await page.click('#ButtonJournalCalc');
        return 'calculate';
      },
    ];

    const checkFields = async (where) => {
      const state = await page.evaluate(() => ({
        sheets: document.getElementById('EditJournalMassPage').value,
        quantity: document.getElementById('EditJournalMass').value,
        now: document.getElementById('EditJournalMassPage').getAttribute('aria-valuenow'),
      }));
      for (const [name, upper] of [['sheets', 300], ['quantity', 10000]]) {
        assert.match(state[name], /^[1-9][0-9]*$/, `${where}: ${name} ${state[name].slice(0, 40)}`);
        assert.ok(Number(state[name]) <= upper, `${where}: ${name} ${state[name]}`);
      }
      assert.equal(state.now, state.sheets, `${where}: the spin button's value`);
      return state;
    };

    for (let step = 1; step <= steps; ++step) {
      const done = await pick(actions)();
      // What a step leaves for the next frame (the caret scrolled into sight, say) is done before
      // the next one, as between a person's actions: a busy machine may otherwise scroll under a
      // click already aimed.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const where = `seed ${seed}, step ${step} (${done})`;
      const state = await checkFields(where);
      if (done !== 'calculate') continue;
      const shown = await page.evaluate(() => {
        const checked = (name) => Number(document.querySelector(`input[name=${name}]:checked`).value);
        return {
          format: checked('RGJournalFormat'),
          orientation: checked('RGJournalOrient'),
          paper: checked('RGJournalMatPage'),
          cover: checked('RGJournalMatOblojka'),
          unit: document.getElementById('EditPrice').value,
          run: document.getElementById('EditPriceAll').value,
          memo: document.getElementById('MemoDescription').value,
        };
      });
      const expected = core.calculate({ ...shown, sheets: state.sheets, quantity: state.quantity, separator: ',',
        date: new Date() });
      assert.equal(shown.unit, expected.unitText, where);
      assert.equal(shown.run, expected.runText, where);
      assert.equal(shown.memo, expected.memo.replace(/\r\n/g, '\n'), where);
    }
    assert.deepEqual(await page.problems(), [], `seed ${seed}: errors in the console`);
    await page.close();
  });
}
