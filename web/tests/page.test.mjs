// The page in headless Chromium, driven as a user drives it: the table of cases the window's
// tests run (tests/cases.json), prices under "," and ".", the order texts and the e-mail order,
// the links and their hover, the printed quote, and what the page must never do: ask another
// origin for anything, store anything, break its Content-Security-Policy or throw.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { calculatorReady, closeBlobTabs, engine, keyName, launch, loader, moduleFile, openCalculator, openedTab, otherSite, paste, serve, sharedBrowser, siteName,
  tabsOpened } from './support.mjs';

const cases = JSON.parse(readFileSync(new URL('../../tests/cases.json', import.meta.url), 'utf8'));
const core = await loader.loadCore(readFileSync(moduleFile));
const shop = {
  site: process.env.JC_SHOP_SITE ?? 'https://shop.example',
  email: process.env.JC_SHOP_ORDER_EMAIL ?? 'zakaz@shop.example',
  pages: (process.env.JC_SHOP_PAGES ?? '1,2,3,4,5').split(','),
};

const shared = sharedBrowser({ language: 'ru-RU' });

// Each test opens a fresh page, so no state carries over, and ends with no problem reported.
async function withPage(run, options) {
  const page = await openCalculator(shared.browser, options?.origin ?? shared.server.origin, options);
  await page.evaluate(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.violations.push(e.violatedDirective));
  });
  try {
    await run(page);
    assert.deepEqual(await page.evaluate(() => window.violations), [], 'Content-Security-Policy violations');
    assert.deepEqual(await page.problems(), [], 'errors in the console');
  } finally {
    await page.close();
  }
}

const value = (page, id) => page.$eval(`#${id}`, (e) => e.value);
const memo = (page) => page.$eval('#MemoDescription', (e) => e.value);
const crlf = (text) => text.replace(/\r\n/g, '\n');

async function fieldState(page, id) {
  return page.$eval(`#${id}`, (e) => ({ text: e.value, start: e.selectionStart, end: e.selectionEnd }));
}

// Replaces a field's number as a user does: select all, type.
async function typeOver(page, id, text) {
  await page.focus(`#${id}`);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type(text);
}

async function doubleClick(page, selector, x) {
  if (engine === 'webkit') return page.doubleClick(selector, x);
  const box = await (await page.$(selector)).boundingBox();
  await page.click(selector, { count: 2, offset: { x, y: box.height / 2 } });
}

async function choose(page, group, item) {
  await page.click(`label:has(> #${group}Item${item})`);
}

async function act(page, [kind, text = '', times = 1, tail = '']) {
  const withControl = async (key) => {
    await page.keyboard.down('Control');
    await page.keyboard.press(key);
    await page.keyboard.up('Control');
  };
  switch (kind) {
    case 'type':
      await page.keyboard.type(text);
      break;
    case 'paste':
      // One insertion of the whole text, as a paste makes.
      await paste(page, text.repeat(times) + tail);
      break;
    case 'backspace':
      await page.keyboard.press('Backspace');
      break;
    case 'delete':
      await page.keyboard.press('Delete');
      break;
    case 'cut':
      await withControl('KeyX');
      break;
    case 'undo':
      await withControl('KeyZ');
      break;
    default:
      throw new Error(`unknown action ${kind}`);
  }
}


describe('start', () => {
  test('defaults, title, language and the general help', () =>
    withPage(async (page) => {
      assert.equal(await page.title(), core.title);
      assert.equal(await page.$eval('html', (e) => e.lang), 'ru');
      for (const [group, item] of [['RGJournalFormat', 1], ['RGJournalOrient', 0], ['RGJournalMatPage', 0],
        ['RGJournalMatOblojka', 0]]) {
        assert.equal(await page.$eval(`input[name=${group}]:checked`, (e) => e.value), String(item), group);
      }
      assert.equal(await value(page, 'EditJournalMassPage'), '24');
      assert.equal(await value(page, 'EditJournalMass'), '100');
      assert.equal(await value(page, 'EditPrice'), '');
      assert.equal(await value(page, 'EditPriceAll'), '');
      assert.equal(await memo(page), crlf(core.generalHelp));
      assert.equal(await page.evaluate(() => document.activeElement.id), 'EditPrice');
      assert.equal(await page.$eval('#Announcement', (e) => e.getAttribute('role')), 'status');
      // Started at once, nothing is said of the start.
      assert.equal(await page.evaluate(() => document.getElementById('Loading')), null);
    }));

  test('the Tab order is the window\'s', () =>
    withPage(async (page) => {
      // The window's order; "Описание" and the footer links are keyboard stops too on the page.
      const order = ['LabelDescription', 'MemoDescription', 'ButtonPrint', 'EditPriceAll', 'TabJournal',
        'ButtonJournalCalc', 'RGJournalFormatItem1', 'RGJournalOrientItem0', 'EditJournalMassPage',
        'RGJournalMatPageItem0', 'RGJournalMatOblojkaItem0', 'EditJournalMass', 'LabelPricelist', 'LabelZakaz',
        'LabelVerkanta', 'LabelJournal', 'LabelBlank', 'LabelUdostov', 'LabelLiteratura'];
      for (const id of order) {
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.activeElement.id), id);
      }
    }));

  test('the Content-Security-Policy is strict', () =>
    withPage(async (page) => {
      const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (e) => e.content);
      assert.match(policy, /default-src 'self'/);
      // One inline script, the module's early request, allowed by its hash alone.
      const inline = await page.$$eval('script:not([src])', (all) => all.map((e) => e.textContent));
      assert.equal(inline.length, 1);
      const hash = createHash('sha256').update(inline[0]).digest('base64');
      assert.match(policy, new RegExp(`script-src 'self' 'sha256-${hash.replace(/[+/]/g, '\\$&')}' 'wasm-unsafe-eval'(;|$)`));
      assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|\*/);
      assert.equal(await page.$$eval('style, [style]', (e) => e.length), 0);
    }));
});

describe('input rules (the window\'s table)', () => {
  // WebKitGTK's editor undoes nothing in a text field, the page's or any other.
  const noUndo = engine === 'webkit' && 'WebKitGTK has no undo in text fields';
  for (const row of cases.editing) {
    test(row.name, { skip: row.actions.some(([kind]) => kind === 'undo') && noUndo }, () =>
      withPage(async (page) => {
        const id = row.field === 'sheets' ? 'EditJournalMassPage' : 'EditJournalMass';
        const upper = row.field === 'sheets' ? 300 : 10000;
        await page.$eval(`#${id}`, (e, start) => (e.value = start), row.start);
        await page.focus(`#${id}`);
        await page.$eval(`#${id}`, (e, caret) => {
          if (caret < 0) e.select();
          else e.setSelectionRange(caret, caret);
        }, row.caret);
        for (const action of row.actions) {
          await act(page, action);
          // After every single action the field holds a count within its bounds.
          const { text } = await fieldState(page, id);
          assert.match(text, /^[1-9][0-9]*$/, `after ${action[0]}: ${text.slice(0, 40)}`);
          assert.ok(Number(text) >= 1 && Number(text) <= upper, text);
        }
        assert.deepEqual(await fieldState(page, id), { text: row.result, start: row.resultCaret, end: row.resultCaret });
        if (row.field === 'sheets') assert.equal(await memo(page), core.sheetCountHint);
        else assert.equal(await memo(page), crlf(core.generalHelp));
        if (row.field === 'sheets') {
          assert.equal(await page.$eval(`#${id}`, (e) => e.getAttribute('aria-valuenow')), row.result);
        }
      }));
  }

  test('clicking the quantity field shows its hint; reaching it by keyboard does not', () =>
    withPage(async (page) => {
      await page.focus('#RGJournalMatOblojkaItem0');
      await page.keyboard.press('Tab');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'EditJournalMass');
      assert.equal(await memo(page), crlf(core.generalHelp));
      await page.click('#EditJournalMass');
      assert.equal(await memo(page), core.quantityHint);
      await page.keyboard.type('5x');
      assert.equal(await memo(page), core.quantityHint, 'typing in the quantity leaves the memo');
    }));
});

// An input method composing over the field's whole text, then committing: what the field shows
// is the repair of the committed text, as if it had been typed at once.
const compositions = [
  { name: 'zero, then 05, committed as 05', field: 'EditJournalMass', steps: ['0', '05'], commit: '05' },
  { name: 'full-width digits, committed as 15', field: 'EditJournalMass', steps: ['１', '１５'], commit: '15' },
  { name: 'letters and digits, committed as a12 (quantity)', field: 'EditJournalMass', steps: ['a', 'a1', 'a12'],
    commit: 'a12' },
  { name: 'letters and digits, committed as a12 (sheets)', field: 'EditJournalMassPage', steps: ['a', 'a1', 'a12'],
    commit: 'a12' },
  { name: 'a word, committed as a digit', field: 'EditJournalMass', steps: ['f', 'fi'], commit: '5' },
  { name: 'digits composed one by one', field: 'EditJournalMassPage', steps: ['2', '25'], commit: '250' },
  { name: 'over the bound', field: 'EditJournalMassPage', steps: ['9', '99'], commit: '999' },
];

// Composition comes from the browser's input method interface, which only Chromium's debugger drives.
describe('composition (input methods)', { skip: engine !== 'chromium' && 'no input method interface in this driver' }, () => {
  for (const row of compositions) {
    test(row.name, () =>
      withPage(async (page) => {
        await page.focus(`#${row.field}`);
        await page.$eval(`#${row.field}`, (e) => e.select());
        const session = await page.createCDPSession();
        for (const text of row.steps) {
          await session.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
        }
        await session.send('Input.insertText', { text: row.commit });
        await session.detach();
        const upper = row.field === 'EditJournalMassPage' ? core.maxSheets : core.maxQuantity;
        const expected = core.repair(row.commit, row.commit.length, upper);
        assert.deepEqual(await fieldState(page, row.field), { text: expected.text, start: expected.caret, end: expected.caret });
      }));
  }
});

describe('spinner (the window\'s table)', () => {
  for (const row of cases.spinner) {
    test(row.name, () =>
      withPage(async (page) => {
        if (row.typed) await typeOver(page, 'EditJournalMassPage', row.start);
        else await page.$eval('#EditJournalMassPage', (e, start) => (e.value = start), row.start);
        await page.focus('#EditJournalMassPage');
        for (const step of row.steps) {
          const before = await value(page, 'EditJournalMassPage');
          await page.$eval('#MemoDescription', (e) => (e.value = ''));
          if (step === 'up') await page.click('#UpDownJournaMassPageUp');
          else if (step === 'down') await page.click('#UpDownJournaMassPageDown');
          else await page.keyboard.press(step === 'key up' ? 'ArrowUp' : 'ArrowDown');
          // A step at a bound changes nothing, so it shows nothing either.
          const now = await value(page, 'EditJournalMassPage');
          assert.equal(await memo(page), now === before ? '' : core.sheetCountHint, step);
        }
        assert.equal(await value(page, 'EditJournalMassPage'), row.result);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'EditJournalMassPage');
      }));
  }

  test('a held button repeats', () =>
    withPage(async (page) => {
      const button = await page.$('#UpDownJournaMassPageUp');
      const box = await button.boundingBox();
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.mouse.down();
      await page.waitForFunction(() => Number(document.getElementById('EditJournalMassPage').value) >= 27);
      await page.mouse.up();
    }));
});

describe('choices (the window\'s table)', () => {
  const texts = {
    RGJournalFormat: core.formatTexts,
    RGJournalOrient: core.orientationTexts,
    RGJournalMatPage: core.paperTexts,
    RGJournalMatOblojka: core.coverTexts,
  };
  for (const row of cases.radioGroups) {
    test(row.name, () =>
      withPage(async (page) => {
        const before = await memo(page);
        await choose(page, row.group, row.item);
        assert.equal(await page.$eval(`input[name=${row.group}]:checked`, (e) => e.value), String(row.item));
        assert.equal(await memo(page), row.changes ? texts[row.group][row.item] : before);
      }));
  }

  test('arrow keys move the choice and show its text', () =>
    withPage(async (page) => {
      await page.focus('#RGJournalFormatItem1');
      await page.keyboard.press('ArrowDown');
      assert.equal(await memo(page), core.formatTexts[2]);
      await page.keyboard.press('ArrowUp');
      await page.keyboard.press('ArrowUp');
      assert.equal(await memo(page), core.formatTexts[0]);
    }));
});

// One action of the shared table's stale rows: choose, spin, set or calculate.
async function perform(page, [kind, a, b]) {
  if (kind === 'choose') await choose(page, a, b);
  else if (kind === 'spin') await page.click(a === 'up' ? '#UpDownJournaMassPageUp' : '#UpDownJournaMassPageDown');
  else if (kind === 'set') await typeOver(page, a === 'sheets' ? 'EditJournalMassPage' : 'EditJournalMass', b);
  else await page.click('#ButtonJournalCalc');
}

// The window's quote of a journal, its lines without their blanks (quote-text).
function windowQuoteLines({ format, orientation = 0, paper, cover, sheets, quantity }) {
  const text = execFileSync(process.env.JC_QUOTE_TEXT, [format, orientation, paper, cover, sheets, quantity, ','].map(String), {
    encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
  });
  return text.split('\n').map(normalise).filter(Boolean);
}

// The journal the page shows now.
const shownJournal = (page) => page.evaluate(() => {
  const item = (group) => Number(document.querySelector(`input[name="${group}"]:checked`).value);
  return {
    format: item('RGJournalFormat'), orientation: item('RGJournalOrient'), paper: item('RGJournalMatPage'),
    cover: item('RGJournalMatOblojka'), sheets: document.getElementById('EditJournalMassPage').value,
    quantity: document.getElementById('EditJournalMass').value,
  };
});

async function calculateJournal(page, { format, paper, cover, sheets, quantity, orientation = 0 }) {
  await choose(page, 'RGJournalFormat', format);
  await choose(page, 'RGJournalOrient', orientation);
  await choose(page, 'RGJournalMatPage', paper);
  await choose(page, 'RGJournalMatOblojka', cover);
  await typeOver(page, 'EditJournalMassPage', String(sheets));
  await typeOver(page, 'EditJournalMass', String(quantity));
  await page.click('#ButtonJournalCalc');
}

describe('a result of earlier inputs (the window\'s table)', () => {
  const described = ['EditPrice', 'EditPriceAll', 'ButtonPrint', 'LabelDescription'];
  const staleState = (page) => page.evaluate((ids) => ({
    label: !document.getElementById('LabelStale').hidden,
    text: document.getElementById('LabelStale').textContent,
    described: ids.map((id) => document.getElementById(id).getAttribute('aria-describedby').split(' ').includes('StaleHint')),
    colour: getComputedStyle(document.getElementById('EditPrice')).color,
    figures: [document.getElementById('EditPrice').value, document.getElementById('EditPriceAll').value],
  }), described);

  for (const row of cases.stale) {
    test(row.name, () =>
      withPage(async (page) => {
        const fresh = await staleState(page);
        assert.equal(fresh.label, false, 'nothing calculated, nothing stale');
        await page.click('#ButtonJournalCalc');
        const current = await staleState(page);
        for (const action of row.actions) await perform(page, action);
        const now = await staleState(page);
        const figures = now.figures;
        assert.equal(now.label, row.stale);
        assert.equal(now.text, 'Расчет для прежних данных');
        assert.deepEqual(now.described, described.map(() => row.stale));
        assert.equal(await page.$eval('#StaleHint', (e) => e.textContent), 'расчет для прежних данных');
        // The figures keep their texts, in another colour.
        assert.equal(now.colour !== current.colour, row.stale);
        await page.click('#ButtonJournalCalc');
        const again = await staleState(page);
        assert.equal(again.label, false);
        assert.deepEqual(again.described, described.map(() => false));
        if (row.stale) assert.notDeepEqual(figures, []);
      }));
  }
});

describe('a price is copied whole', () => {
  for (const [id, quantity, price] of [['EditPrice', '3', '405,73'], ['EditPriceAll', '3', '1217,2'], ['EditPriceAll', '100', '5744']]) {
    test(`a double click in ${id} selects ${price}`, () =>
      withPage(async (page) => {
        await typeOver(page, 'EditJournalMass', quantity);
        await page.click('#ButtonJournalCalc');
        assert.equal(await value(page, id), price);
        const width = await page.$eval(`#${id}`, (e) => e.getBoundingClientRect().width);
        // On the digits after the comma, and on those before it.
        for (const x of [Math.min(width - 8, 40), 6]) {
          await page.$eval(`#${id}`, (e) => e.setSelectionRange(0, 0));
          await doubleClick(page, `#${id}`, x);
          assert.deepEqual(await fieldState(page, id), { text: price, start: 0, end: price.length }, `at ${x} px`);
        }
      }));
  }
});

describe('prices (the window\'s worked results)', () => {
  for (const row of cases.prices) {
    test(`${row.name}, separator ","`, () =>
      withPage(async (page) => {
        await calculateJournal(page, row);
        assert.equal(await value(page, 'EditPrice'), row.unit);
        assert.equal(await value(page, 'EditPriceAll'), row.run);
      }));
  }

  test('the separator of the first preferred language: "." in English', async () => {
    const english = await launch({ language: 'en-US' });
    try {
      for (const row of cases.prices) {
        const page = await openCalculator(english, shared.server.origin);
        await calculateJournal(page, row);
        assert.equal(await value(page, 'EditPrice'), row.unit.replace(',', '.'), row.name);
        assert.equal(await value(page, 'EditPriceAll'), row.run.replace(',', '.'), row.name);
        assert.deepEqual(await page.problems(), []);
        await page.close();
      }
    } finally {
      await english.close();
    }
  });
});

// The second build's prices, from tests/second-tariff.csv: the window's table for it, and what the
// page and its quote say of the tariff on a clock the test sets.
describe('another shop\'s tariff (the second build)', () => {
  let other;
  before(async () => (other = await serve(otherSite)));
  after(() => other?.close());
  const withOther = (run) => withPage(run, { origin: other.origin });

  for (const row of cases.secondTariff) {
    test(row.name, () =>
      withOther(async (page) => {
        await calculateJournal(page, row);
        assert.equal(await value(page, 'EditPrice'), row.unit);
        assert.equal(await value(page, 'EditPriceAll'), row.run);
      }));
  }

  const expired = 'Цены действовали до 31.05.2026 — уточните их у нас';
  const valid = 'Цены действительны до 31.05.2026';
  for (const { name, day, notice, validity } of [
    { name: 'on the last day', day: [2026, 4, 31], notice: '', validity: valid },
    { name: 'the day after', day: [2026, 5, 1], notice: expired, validity: expired },
  ]) {
    test(`the tariff, its validity and VAT, ${name}`, () =>
      withOther(async (page) => {
        // The user's clock, as the page reads it.
        await page.evaluate((day) => {
          const fixed = new Date(...day, 10, 30).getTime();
          window.Date = class extends Date {
            constructor(...given) { super(...(given.length ? given : [fixed])); }
            static now() { return fixed; }
          };
        }, day);
        await page.click('#ButtonJournalCalc');
        assert.equal(await value(page, 'EditPriceAll'), '7645');
        const said = await page.evaluate(() => ({
          shown: !document.getElementById('LabelTariff').hidden,
          text: document.getElementById('LabelTariff').textContent,
          described: ['EditPrice', 'EditPriceAll'].map((id) => document.getElementById(id).getAttribute('aria-describedby').split(' ').includes('LabelTariff')),
        }));
        assert.deepEqual(said, { shown: Boolean(notice), text: notice, described: [Boolean(notice), Boolean(notice)] });
        await page.waitForFunction(() => document.getElementById('Announcement').textContent !== '');
        assert.equal(await page.$eval('#Announcement', (e) => e.textContent.trim()), `цена (руб) 76,45, стоимость 7645${notice ? `. ${notice}` : ''}`);

        await page.evaluate(() => (window.print = () => {}));
        await page.click('#ButtonPrint');
        const lines = await page.$$eval('#Quote .quote-line', (nodes) => nodes.map((n) => n.textContent));
        const date = `${String(day[2]).padStart(2, '0')}.${String(day[1] + 1).padStart(2, '0')}.${day[0]}`;
        const expected = [`Расчет стоимости журнала от ${date}`, 'Тариф «Весна 2026», действует с 01.03.2026', validity,
          'в т. ч. НДС 22 %: 1378,61 руб.'];
        let at = 0;
        for (const line of expected) {
          const found = lines.indexOf(line, at);
          assert.ok(found >= 0, `missing or out of order: ${line}`);
          at = found + 1;
        }
        assert.equal(lines.includes(valid), validity === valid);
      }));
  }

  // Every line the tariff adds, and the longest table of runs: still one page. WebKit's driver
  // has no print command.
  test('printed: one A4 page with the longest table of runs', { skip: engine === 'webkit' }, () =>
    withOther(async (page) => {
      await calculateJournal(page, { format: 1, paper: 0, cover: 0, sheets: 7, quantity: 1 });
      await page.evaluate(() => (window.print = () => {}));
      await page.click('#ButtonPrint');
      assert.equal(await page.$$eval('#Quote .quote-table:last-of-type tr', (rows) => rows.length), 15);
      const folder = mkdtempSync(join(tmpdir(), 'jc-quote-'));
      try {
        const pdf = join(folder, 'quote.pdf');
        writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, ...(engine === 'firefox' ? { format: 'A4' } : {}) }));
        assert.match(execFileSync('pdfinfo', [pdf], { encoding: 'utf8' }), /^Pages:\s+1$/m);
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    }));
});

describe('the calculation and the order', () => {
  test('order texts in the memo; announced once; choices afterwards keep the prices', () =>
    withPage(async (page) => {
      await page.click('#ButtonJournalCalc');
      assert.equal(await value(page, 'EditPrice'), '57,44');
      assert.equal(await value(page, 'EditPriceAll'), '5744');
      const lines = (await memo(page)).split('\n');
      assert.equal(lines.length, 7);
      assert.equal(lines[0], 'Журнал А4 формата, книжного расположения, 24 листа, газетная бумага, обложка - '
        + 'хром-эрзац - 100 штук');
      assert.equal(lines[2], 'Ориентировочная стоимость заказа - 5744 рубля');
      assert.equal(lines[4], `${core.formatTexts[1]}. ${core.orientationTexts[0]}`);
      await page.waitForFunction(() => document.getElementById('Announcement').textContent !== '');
      assert.equal(await page.$eval('#Announcement', (e) => e.textContent.trim()), 'цена (руб) 57,44, стоимость 5744');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'ButtonJournalCalc');

      await choose(page, 'RGJournalOrient', 1);
      assert.equal(await memo(page), core.orientationTexts[1]);
      assert.equal(await value(page, 'EditPrice'), '57,44');
    }));

  test('Space and Enter press the button', () =>
    withPage(async (page) => {
      for (const key of ['Space', 'Enter', 'NumpadEnter']) {
        await page.$eval('#EditPriceAll', (e) => (e.value = ''));
        await page.focus('#ButtonJournalCalc');
        await page.keyboard.press(keyName(key));
        assert.equal(await value(page, 'EditPriceAll'), '5744', key);
      }
    }));

  test('"ЗАКАЗАТЬ" does nothing before a calculation, then carries the last one', () =>
    withPage(async (page) => {
      // What the page decided, seen last; then the test stops the click itself, so no mail
      // program is asked.
      const click = () => page.$eval('#LabelZakaz', (link) => {
        let prevented = null;
        window.addEventListener('click', (event) => {
          prevented = event.defaultPrevented;
          event.preventDefault();
        }, { once: true });
        link.click();
        return prevented;
      });
      assert.equal(await click(), true, 'before any calculation the click is stopped');
      await page.click('#ButtonJournalCalc');
      await typeOver(page, 'EditJournalMass', '3');
      await page.click('#ButtonJournalCalc');
      await typeOver(page, 'EditJournalMass', '50'); // changed since, not calculated
      const expected = `mailto:${shop.email}?subject=${encode('ЖУРНАЛЫ НА ЗАКАЗ')}&body=${encode(
        'Журнал А4 формата, книжного расположения, 24 листа, газетная бумага, обложка - хром-эрзац - 3 штуки\r\n'
        + 'Ориентировочная стоимость заказа - 1217,2 рубля\r\n\r\n'
        + 'НЕ ЗАБУДЬТЕ ПРИКРЕПИТЬ РЕКВИЗИТЫ, УКАЗАТЬ КОНТАКТЫ, ОСТАВИТЬ КОММЕНТАРИЙ И ПРИСЛАТЬ ТЕХНИЧЕСКОЕ ЗАДАНИЕ')}`;
      assert.equal(await page.$eval('#LabelZakaz', (e) => e.getAttribute('href')), expected);
      assert.equal(await click(), false, 'after a calculation the link is followed');
    }));
});

// Every byte of the UTF-8 as %XX but for letters, digits and "-._~", as the window encodes.
function encode(text) {
  return encodeURIComponent(text).replace(/[!'()*]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);
}

// Where a new tab went. It may first show about:blank while it starts for the address; Firefox,
// which finds no shop's host here, then shows its error page, which names the address.
async function tabAddress(tab) {
  const went = async () => {
    const url = await tab.url();
    return url.startsWith('about:neterror') ? decodeURIComponent(new URL(url).searchParams.get('u')) : url;
  };
  for (let waited = 0; await went() === 'about:blank' && waited < 5000; waited += 50) {
    await new Promise((done) => setTimeout(done, 50));
  }
  return went();
}

describe('links', () => {
  const targets = {
    LabelPricelist: `${shop.site}/inside/verkanta/journal_price.xls`,
    LabelVerkanta: `${shop.site}/zhurnaly_blanki_i_udostovereniya_na_zakaz/?ua:${shop.pages[0]}`,
    LabelJournal: `${shop.site}/zhurnaly_po_kontrolyu_i_uchetu/?uid:${shop.pages[1]}`,
    LabelBlank: `${shop.site}/blanki/?uid:${shop.pages[2]}`,
    LabelUdostov: `${shop.site}/udostovereniya/?uid:${shop.pages[3]}`,
    LabelLiteratura: `${shop.site}/normativnaya_literatura/?uid:${shop.pages[4]}`,
  };
  for (const [id, target] of Object.entries(targets)) {
    test(`${id} opens the shop's page in a new tab`, () =>
      withPage(async (page) => {
        const link = await page.$eval(`#${id}`, (e) => ({ href: e.getAttribute('href'), target: e.target, rel: e.rel }));
        assert.deepEqual(link, { href: target, target: '_blank', rel: 'noopener' });
        const tab = await openedTab(shared.browser, () => page.click(`#${id}`));
        assert.equal(await tabAddress(tab), target);
        await (await tab.page())?.close();
      }));
  }

  test('hover: blue and underlined while the pointer is over a link', () =>
    withPage(async (page) => {
      const look = (id) => page.$eval(`#${id}`, (e) => {
        const style = getComputedStyle(e);
        return [style.color, style.textDecorationLine];
      });
      const plain = await look('LabelBlank');
      await page.hover('#LabelPricelist');
      assert.deepEqual(await look('LabelPricelist'), ['rgb(0, 0, 255)', 'underline']);
      await page.hover('#LabelZakaz');
      assert.deepEqual(await look('LabelZakaz'), ['rgb(0, 0, 255)', 'underline']);
      assert.deepEqual(await look('LabelPricelist'), plain);
      await page.hover('#MemoDescription');
      assert.deepEqual(await look('LabelZakaz'), plain);
      assert.equal(plain[1], 'none');
    }));

  test('hints where the window has them', () =>
    withPage(async (page) => {
      const titles = await page.$$eval('[title]', (all) => Object.fromEntries(all.map((e) => [e.id, e.title])));
      assert.deepEqual(Object.keys(titles).sort(), ['ButtonPrint', 'EditPrice', 'EditPriceAll', 'LabelDescription',
        'LabelPricelist', 'LabelZakaz']);
      assert.equal(titles.EditPriceAll, 'Общая стоимость заказа с максимальной  скидкой');
      // What the page's two buttons do here: it prints through the browser and opens a tab.
      assert.equal(titles.ButtonPrint, 'Нажмите, чтобы распечатать расчет');
      assert.equal(titles.LabelDescription, 'Нажмите, чтобы открыть расчет на отдельной странице');
      const described = await page.$$eval('#ButtonPrint, #LabelDescription', (all) => all.map((e) =>
        document.getElementById(e.getAttribute('aria-describedby').split(' ')[0]).textContent));
      assert.deepEqual(described, [titles.LabelDescription, titles.ButtonPrint]);
    }));
});

describe('the quote', () => {
  test('before a calculation "Распечатать" and "Описание" do nothing', () =>
    withPage(async (page) => {
      await page.evaluate(() => {
        window.printed = 0;
        window.print = () => ++window.printed;
      });
      const opened = await tabsOpened(shared.browser, async () => {
        await page.click('#ButtonPrint');
        await page.click('#LabelDescription');
      });
      assert.equal(await page.evaluate(() => window.printed), 0);
      assert.equal(opened, 0);
      assert.equal(await memo(page), crlf(core.generalHelp));
    }));

  // The window's own quote, line by line, is on the printed page: the table of runs included.
  for (const journal of [
    { name: 'А3 landscape', format: 2, paper: 1, cover: 1, sheets: 96, quantity: 7, orientation: 1 },
    { name: '96 sheets at 250', format: 1, paper: 0, cover: 0, sheets: 96, quantity: 250 },
    { name: '96 sheets at 50, where 53 cost less', format: 1, paper: 0, cover: 0, sheets: 96, quantity: 50 },
  ]) {
    test(`printed: one A4 page with the window's figures, ${journal.name}`, () =>
      withPage(async (page) => {
        await calculateJournal(page, journal);
        await page.evaluate(() => {
          window.printed = 0;
          window.print = () => {
            ++window.printed;
            window.printedTitle = document.title;
          };
        });
        await page.click('#ButtonPrint');
        assert.equal(await page.evaluate(() => window.printed), 1);
        // A print to a file is named after the journal and the moment.
        const words = `${['А5', 'А4', 'А3'][journal.format]} ${['книжн', 'альб'][journal.orientation ?? 0]} ${journal.sheets} л ${['газетная', 'офсетная'][journal.paper]} ${['хром-эрзац', 'картон'][journal.cover]}`;
        assert.match(await page.evaluate(() => window.printedTitle), new RegExp(`^Расчет ${words} ${journal.quantity} шт \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d$`));
        await page.evaluate(() => window.dispatchEvent(new Event('afterprint')));
        assert.equal(await page.title(), 'Калькулятор заказных журналов, бланков и удостоверений');
        // WebKit's driver has no print command.
        if (engine === 'webkit') return;

        const folder = mkdtempSync(join(tmpdir(), 'jc-quote-'));
        try {
          const pdf = join(folder, 'quote.pdf');
          // Firefox's driver prints on the page size it is given, not the page's own.
          writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, ...(engine === 'firefox' ? { format: 'A4' } : {}) }));
          const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
          assert.match(info, /^Pages:\s+1$/m);
          assert.match(info, /^Page size:\s+59[4-6](\.\d+)? x 84[12](\.\d+)? pts \(A4\)/m);
          const printed = normalise(execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }));
          const window = execFileSync(process.env.JC_QUOTE_TEXT, [journal.format, journal.orientation ?? 0, journal.paper, journal.cover, journal.sheets, journal.quantity, ','].map(String), {
            encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
          });
          for (const line of window.split('\n').map(normalise).filter(Boolean)) {
            assert.ok(printed.includes(line), `the printed page lacks: ${line}`);
          }
        } finally {
          rmSync(folder, { recursive: true, force: true });
        }
      }));
  }

  test('four variants printed at once have four names, each naming its choices', () =>
    withPage(async (page) => {
      await page.evaluate(() => {
        window.titles = [];
        window.print = () => {
          // As a browser does: it says it prints, then that it printed.
          window.dispatchEvent(new Event('beforeprint'));
          window.titles.push(document.title);
          window.dispatchEvent(new Event('afterprint'));
        };
      });
      const variants = [
        [{ format: 1, paper: 0, cover: 0, sheets: 96, quantity: 250 }, 'А4 книжн 96 л газетная хром-эрзац 250 шт'],
        [{ format: 1, paper: 1, cover: 0, sheets: 96, quantity: 250 }, 'А4 книжн 96 л офсетная хром-эрзац 250 шт'],
        [{ format: 1, paper: 1, cover: 1, sheets: 96, quantity: 250 }, 'А4 книжн 96 л офсетная картон 250 шт'],
        [{ format: 1, paper: 1, cover: 1, sheets: 96, quantity: 250, orientation: 1 }, 'А4 альб 96 л офсетная картон 250 шт'],
      ];
      for (const [journal] of variants) {
        await calculateJournal(page, journal);
        await page.click('#ButtonPrint');
      }
      await page.click('#ButtonPrint'); // the last once more
      const titles = await page.evaluate(() => window.titles);
      variants.forEach(([, words], i) => assert.match(titles[i], new RegExp(`^Расчет ${words} \\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d`)));
      assert.equal(new Set(titles).size, 5, titles.join('; '));
    }));

  test('"Описание" opens the same quote as a page of its own', () =>
    withPage(async (page) => {
      await page.click('#ButtonJournalCalc');
      const tab = await openedTab(shared.browser, () => page.click('#LabelDescription'));
      assert.match(await tabAddress(tab), /^blob:http:\/\/127\.0\.0\.1:\d+\//);
      const quote = await tab.page();
      await quote.waitForFunction(() => document.querySelector('.quote-table'));
      const text = await quote.evaluate(() => document.body.innerText);
      for (const piece of ['57,44 руб.', '5744 руб.', 'ваш тираж', 'Ориентировочная стоимость заказа - 5744 рубля']) {
        assert.ok(text.includes(piece), piece);
      }
      // Saved, it is named as the window names its document; read from its heading, where its focus is.
      assert.match(await quote.title(), /^Расчет А4 книжн 24 л газетная хром-эрзац 100 шт \d{4}-\d\d-\d\d \d\d-\d\d-\d\d$/);
      await quote.waitForFunction(() => document.activeElement?.matches('h1'));
      // The runs as rows of cells, a figure to a cell, as a spreadsheet takes them.
      const runs = await quote.$$eval('.quote-table', (tables) => [...tables.at(-1).rows].map((r) => [...r.cells].map((c) => c.textContent)));
      assert.deepEqual(runs[0], ['Тираж, шт.', 'Цена журнала, руб.', 'Стоимость тиража, руб.', 'Примечание']);
      assert.deepEqual(runs.find((r) => r[0] === '100'), ['100', '57,44', '5744', 'ваш тираж']);
      await quote.close();
    }));
});

// Whatever changed since the last calculation, the printed quote and "Описание" are of the journal
// the page shows, which is then calculated; the window's own quote of it is in them, line by line.
describe('what goes out is the journal shown (the window\'s table)', () => {
  for (const row of cases.stale) {
    for (const [way, id] of [['printed', 'ButtonPrint'], ['Описание', 'LabelDescription']]) {
      test(`${row.name}, ${way}`, () =>
        withPage(async (page) => {
          await page.click('#ButtonJournalCalc');
          for (const action of row.actions) await perform(page, action);
          const lines = windowQuoteLines(await shownJournal(page));
          let text;
          if (id === 'ButtonPrint') {
            await page.evaluate(() => (window.print = () => {}));
            await page.click('#ButtonPrint');
            text = await page.$eval('#Quote', (e) => e.textContent);
          } else {
            const tab = await openedTab(shared.browser, () => page.click('#LabelDescription'));
            const quote = await tab.page();
            await quote.waitForFunction(() => document.querySelector('.quote-closing'));
            text = await quote.evaluate(() => document.body.textContent);
            await quote.close();
          }
          assert.equal(await page.$eval('#LabelStale', (e) => e.hidden), true, 'calculated first');
          const shown = normalise(text);
          for (const line of lines) assert.ok(shown.includes(line), `not of the journal shown: ${line}`);
          assert.ok(shown.includes(normalise(`Ориентировочная стоимость заказа - ${await value(page, 'EditPriceAll')}`)));
        }));
    }
  }
});

describe('variants side by side', () => {
  const links = (page) => page.evaluate(() => ({
    add: document.getElementById('LabelCompareAdd').textContent,
    addable: !document.getElementById('LabelCompareAdd').disabled,
    open: document.getElementById('LabelCompare').hidden ? null : document.getElementById('LabelCompare').textContent,
  }));

  test('adding, the same journal at a second run, removing, the fifth refused, the stale state', () =>
    withPage(async (page) => {
      assert.deepEqual(await links(page), { add: 'В сравнение', addable: false, open: null });
      const a4 = { format: 1, paper: 0, cover: 0, sheets: 96, quantity: 300 };
      await calculateJournal(page, a4);
      await page.click('#LabelCompareAdd');
      assert.deepEqual(await links(page), { add: 'Убрать из сравнения', addable: true, open: 'Сравнение (1)' });
      // Said in the next frame, as every announcement is.
      await page.waitForFunction(() => document.getElementById('Announcement').textContent !== '');
      assert.equal(await page.$eval('#Announcement', (e) => e.textContent.trim()), 'Добавлено в сравнение. В сравнении 1 журнал.');
      // Stale: nothing goes in until the journal shown is calculated.
      await typeOver(page, 'EditJournalMass', '3000');
      assert.equal((await links(page)).addable, false);
      await page.click('#ButtonJournalCalc');
      assert.deepEqual(await links(page), { add: 'В сравнение', addable: true, open: 'Сравнение (1)' });
      await page.click('#LabelCompareAdd');
      assert.deepEqual(await links(page), { add: 'Убрать из сравнения', addable: true, open: 'Сравнение (1)' });
      // Removed where it was added.
      await page.click('#LabelCompareAdd');
      assert.deepEqual(await links(page), { add: 'В сравнение', addable: true, open: null });
      for (const sheets of [10, 11, 12, 13]) {
        await calculateJournal(page, { ...a4, sheets });
        await page.click('#LabelCompareAdd');
      }
      assert.equal((await links(page)).open, 'Сравнение (4)');
      await calculateJournal(page, { ...a4, sheets: 14 });
      await page.click('#LabelCompareAdd');
      assert.deepEqual(await links(page), { add: 'В сравнение', addable: true, open: 'Сравнение (4)' });
      assert.match(await memo(page), /^В сравнении уже 4 журнала/);
    }));

  test('the comparison\'s table, cell by cell, as the core gives it (three journals)', () =>
    withPage(async (page) => {
      const journals = [
        { format: 1, orientation: 0, paper: 0, cover: 0, sheets: 96, quantities: [300, 3000] },
        { format: 1, orientation: 0, paper: 1, cover: 0, sheets: 96, quantities: [300] },
        { format: 0, orientation: 1, paper: 0, cover: 1, sheets: 12, quantities: [100] },
      ];
      for (const journal of journals) {
        for (const quantity of journal.quantities) {
          await calculateJournal(page, { ...journal, quantity });
          await page.click('#LabelCompareAdd');
        }
      }
      const tab = await openedTab(shared.browser, () => page.click('#LabelCompare'));
      const comparison = await tab.page();
      await comparison.waitForFunction(() => document.querySelector('.quote-table'));
      const rows = await comparison.$eval('.quote-table', (table) => [...table.rows].map((r) => [...r.cells].map((c) => c.textContent)));
      const title = await comparison.title();
      await comparison.close();
      const expected = execFileSync(process.env.JC_QUOTE_TEXT, ['--compare', ',',
        ...journals.map((j) => [j.format, j.orientation, j.paper, j.cover, j.sheets, ...j.quantities].join(','))], {
        encoding: 'utf8', env: { ...process.env, QT_QPA_PLATFORM: 'offscreen' },
      }).split('\n').filter(Boolean).map((line) => line.split('\t'));
      assert.deepEqual(rows, expected);
      assert.equal(rows.length, 12); // two heading rows, the usual runs, 300 and 3000
      assert.match(title, /^Сравнение 3 журналов \d{4}-\d\d-\d\d \d\d-\d\d-\d\d$/);
    }));
});

// Without its blanks, so that a line wrapped elsewhere on the page still matches.
function normalise(text) {
  return text.replace(/\s+/g, '');
}

// What a screen reader is given, as the window gives it: the accessibility tree where the driver
// reads it (Chromium's), the page's own descriptions elsewhere; and each status heard once.
describe('heard as the window is', () => {
  // The name and description a screen reader reads of an element.
  async function heard(page, id) {
    if (engine === 'chromium') {
      const node = await page.accessibility.snapshot({ root: await page.$(`#${id}`), interestingOnly: false });
      return { name: node?.name ?? '', description: node?.description ?? '' };
    }
    return page.$eval(`#${id}`, (e) => {
      const texts = (attribute) => (e.getAttribute(attribute) ?? '').split(' ').filter(Boolean)
        .map((ref) => document.getElementById(ref)?.textContent.trim() ?? '').join(' ');
      return { name: e.getAttribute('aria-label') ?? (texts('aria-labelledby') || e.textContent.trim()),
        description: texts('aria-describedby') || (e.title ?? '') };
    });
  }
  // Every text the page's announcements put up, from here on.
  const listen = (page) => page.evaluate(() => {
    const listening = Boolean(window.said);
    window.said = [];
    if (listening) return;
    for (const status of document.querySelectorAll('[role=status]')) {
      new MutationObserver(() => status.textContent && window.said.push(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
    }
  });
  const saidSince = async (page) => {
    await new Promise((done) => setTimeout(done, 400));
    return page.evaluate(() => window.said);
  };
  const stopMail = (page) => page.evaluate(() => window.addEventListener('click', (event) => event.preventDefault(), true));
  const stale = 'расчет для прежних данных';
  const rows = [
    ['a stale result: the link, the order to copy and "ЗАКАЗАТЬ" say so', async (page) => {
      await page.click('#ButtonJournalCalc');
      await stopMail(page);
      await page.click('#LabelZakaz');
      await typeOver(page, 'EditJournalMassPage', '96');
      for (const id of ['LinkToCalculation', 'CopyOrder']) assert.match((await heard(page, id)).description, new RegExp(stale), id);
      assert.match((await heard(page, 'LabelZakaz')).description, new RegExp(core.staleOrderHint));
      await page.click('#ButtonJournalCalc');
      for (const id of ['LinkToCalculation', 'LabelZakaz']) assert.doesNotMatch((await heard(page, id)).description, /прежних|последнего/, id);
    }],
    ['a stale result: the link is to the journal the form shows, calculated first', async (page) => {
      await page.evaluate(() => {
        window.copied = [];
        navigator.clipboard.writeText = async (text) => window.copied.push(text);
      });
      await page.click('#ButtonJournalCalc');
      await typeOver(page, 'EditJournalMassPage', '96');
      await page.click('#LinkToCalculation');
      await page.waitForFunction(() => window.copied.length === 1);
      const link = new URL(await page.evaluate(() => window.copied[0]));
      assert.equal(link.searchParams.get(core.presets.sheets), '96');
      assert.equal(await page.$eval('#LabelStale', (e) => e.hidden), true);
      assert.notEqual(await value(page, 'EditPrice'), '57,44');
    }],
    ['a repair is said with the field\'s hint, once', async (page) => {
      await listen(page);
      await typeOver(page, 'EditJournalMassPage', '0');
      assert.deepEqual((await saidSince(page)).map((t) => t.trim()), [core.repairAnnouncement('1', core.sheetCountHint)]);
      await listen(page);
      await typeOver(page, 'EditJournalMass', '5x');
      assert.deepEqual((await saidSince(page)).map((t) => t.trim()), [core.repairAnnouncement('5', core.quantityHint)]);
      // Typing that the rules keep, and a step of the spinner, are not repairs.
      await listen(page);
      await typeOver(page, 'EditJournalMass', '250');
      await page.focus('#EditJournalMassPage');
      await page.keyboard.press('ArrowUp');
      assert.deepEqual(await saidSince(page), []);
    }],
    ['a second "Рассчитать" is said again, as a change the browser passes on', async (page) => {
      await listen(page);
      await page.click('#ButtonJournalCalc');
      await page.waitForFunction(() => window.said.length === 1);
      await page.click('#ButtonJournalCalc');
      const said = await saidSince(page);
      assert.equal(said.length, 2);
      assert.equal(said[0].trim(), said[1].trim());
      assert.notEqual(said[0], said[1]);
    }],
    ['"ЗАКАЗАТЬ" before a calculation says there is nothing to order yet', async (page) => {
      await listen(page);
      await stopMail(page);
      await page.click('#LabelZakaz');
      assert.deepEqual((await saidSince(page)).map((t) => t.trim()), [core.nothingToOrderText]);
    }],
    ['one "Описание": the memo; the button names the calculation', async (page) => {
      assert.equal((await heard(page, 'MemoDescription')).name, 'Описание');
      assert.equal((await heard(page, 'LabelDescription')).name, 'Описание расчета');
      if (engine === 'chromium') {
        const named = [];
        const walk = (node) => {
          if (node.name === 'Описание') named.push(node.role);
          node.children?.forEach(walk);
        };
        walk(await page.accessibility.snapshot({ interestingOnly: true }));
        assert.deepEqual(named, ['textbox']);
      }
    }],
    ['the memo is read from its first line', async (page) => {
      await choose(page, 'RGJournalMatPage', 1);
      await page.click('#ButtonJournalCalc');
      assert.deepEqual(await page.$eval('#MemoDescription', (e) => [e.selectionStart, e.selectionEnd, e.scrollTop]), [0, 0, 0]);
    }],
    ['the page, in a frame too, is named by its title', async (page) => {
      assert.equal((await heard(page, 'Form1')).name, core.title);
    }],
  ];
  for (const [name, run] of rows) test(name, () => withPage(run));
});

describe('keeps nothing and asks no one', () => {
  test('only its own files are requested; nothing is stored', async () => {
    const own = await serve();
    const page = await shared.browser.newPage();
    try {
      const foreign = [];
      // WebDriver cannot stop a request: there the server's own list below stands alone.
      if (!shared.browser.webdriver) {
        await page.setRequestInterception(true);
        page.on('request', (request) => {
          const url = new URL(request.url());
          if (url.origin !== own.origin && url.protocol !== 'blob:' && url.protocol !== 'data:') {
            foreign.push(request.url());
            request.abort();
          } else {
            request.continue();
          }
        });
      }
      await page.goto(`${own.origin}/`, { waitUntil: 'networkidle0' });
      await calculatorReady(page);
      // Each of the page's files fetched once in its load, the module too; WebKit asks for the icon
      // when it gets round to it, which may be after the calculator is ready.
      await page.waitForFunction((icon) => performance.getEntriesByType('resource').some((e) => e.name.endsWith(icon)),
        { timeout: 3000 }, siteName('icon', 'svg')).catch(() => {});
      const fetched = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
      assert.deepEqual(fetched.sort(), [['calculator', 'css'], ['calculator', 'mjs'], ['core', 'mjs'], ['core', 'wasm'],
        ['icon', 'svg'], ['theme', 'mjs']].map(([base, extension]) => `/${siteName(base, extension)}`).sort());
      await page.click('#ButtonJournalCalc');
      await page.click('#LabelDescription');
      await new Promise((done) => setTimeout(done, 300));
      const stored = await page.evaluate(async () => ({
        cookie: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        databases: (await indexedDB.databases()).length,
        caches: (await caches.keys()).length,
      }));
      assert.deepEqual(stored, { cookie: '', local: 0, session: 0, databases: 0, caches: 0 });
      assert.deepEqual(foreign, []);
      assert.deepEqual([...new Set(own.requests)].sort(), ['/', ...[['calculator', 'css'], ['calculator', 'mjs'],
        ['core', 'mjs'], ['core', 'wasm'], ['icon', 'svg'], ['theme', 'mjs']].map(([base, extension]) => `/${siteName(base, extension)}`)]
        .sort());
    } finally {
      await closeBlobTabs(shared.browser);
      await page.close();
      await own.close();
    }
  });
});
