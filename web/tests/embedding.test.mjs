// The page as a shop's pages use it, in every engine: presets by link (its own address, the
// frame's src, the shop's page's address through embed.js), the link to a calculation, which
// reopens the same prices, the shop's colours, the events the shop's page hears, and the order's
// address and text for a visitor whose click opened no mail program.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { calculatorReady, closeBlobTabs, contentFrame, engine, launch, loader, moduleFile, openedTab, serve, siteDir, tabsOpened,
  violations } from './support.mjs';
import { documentedBlock } from './servers.mjs';

const core = await loader.loadCore(readFileSync(moduleFile));
const email = process.env.JC_SHOP_ORDER_EMAIL ?? 'zakaz@shop.example';

// The calculator at the root of one origin; the shop's pages at that origin and at another
// (localhost, as a subdomain of the shop's is), each page registered by the test that opens it.
const hostPages = new Map();
const answer = (path) => (hostPages.has(path) ? { type: 'text/html; charset=utf-8', body: hostPages.get(path) } : null);
let site;
let other;
let browser;
before(async () => {
  site = await serve(siteDir, answer);
  other = await serve(siteDir, answer);
  other.origin = other.origin.replace('127.0.0.1', 'localhost');
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await site?.close();
  await other?.close();
});

const origins = { 'the same origin': () => site, 'another origin': () => other };
// A site the calculator does not know (browsers take any *.localhost for this machine).
const foreign = () => ({ origin: other.origin.replace('localhost', 'foreign.localhost') });

// A shop's page with the lines of docs/web.md, the calculator's address and the frame's attributes as
// given; it writes down every event it hears on the frame.
let pageCount = 0;
function hostPage({ at = 'the same origin', src = '/', attributes = '', query = '', above = 0, names = null, late = false,
  style = '' } = {}) {
  const host = at === 'a foreign site' ? foreign() : origins[at]();
  const calculator = host === site ? '' : site.origin;
  const path = `/shop-${++pageCount}.html`;
  let snippet = documentedBlock('embed snippet')
    .replace('/calculator/embed.js', `${calculator}/embed.js`)
    .replace('src="/calculator/"', `src="${calculator}${src}"${attributes ? ` ${attributes}` : ''}`);
  // The embed script left for the test to add, as a tag manager adds it late.
  if (late) snippet = snippet.split('\n').slice(1).join('\n');
  // Frames the shop named, one after another: the script's line once, the frame's for each.
  if (names) {
    const [script, ...frame] = snippet.split('\n');
    snippet = [script, ...names.map((name) => frame.join('\n').replace('data-journal-calculator', `data-journal-calculator="${name}"`))]
      .join('\n');
  }
  hostPages.set(path, `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>Магазин</title>
<link rel="icon" href="data:,">${style ? `<style>${style}</style>` : ''}</head><body><h1>Журналы на заказ</h1>
<script>
  window.heard = [];
  for (const name of ['ready', 'calculated', 'print', 'description', 'order']) {
    document.addEventListener('journal-calculator:' + name, (e) =>
      window.heard.push({ type: e.type, detail: e.detail, frame: e.target.tagName }));
  }
</script>
${above ? `<div style="height: ${above}px">Описание товара</div>` : ''}
${snippet}
<div style="height: 2000px"></div>
</body></html>`);
  return `${host.origin}${path}${query}`;
}

async function open(url, by = browser) {
  const page = await by.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  // What the console says, a frame of the same origin's included (puppeteer hears no other's).
  page.messages = [];
  if (!by.webdriver) page.on('console', (message) => page.messages.push(message.text()));
  await page.goto(url, ...(by.webdriver ? [] : [{ waitUntil: 'load' }]));
  return page;
}

// A shop's page and the calculator in its frame, ready.
async function openFramed(options) {
  const page = await open(hostPage(options));
  const frame = await contentFrame(page, 'iframe[data-journal-calculator]');
  await calculatorReady(frame);
  return { page, frame };
}

async function openStandalone(query = '') {
  const page = await open(`${site.origin}/${query}`);
  await calculatorReady(page);
  return page;
}

// What the calculator shows: the checked item of each group, both counts and both figures.
function shown(view) {
  return view.evaluate(() => {
    const item = (group) => Number(document.querySelector(`input[name="${group}"]:checked`).value);
    const value = (id) => document.getElementById(id).value;
    return {
      format: item('RGJournalFormat'), orientation: item('RGJournalOrient'), paper: item('RGJournalMatPage'),
      cover: item('RGJournalMatOblojka'), sheets: value('EditJournalMassPage'), quantity: value('EditJournalMass'),
      unit: value('EditPrice'), run: value('EditPriceAll'),
    };
  });
}

// The same choices priced by the core itself, as the page must show them.
function priced(choices) {
  const result = core.calculate({ ...choices, separator: ',', date: new Date() });
  return { ...choices, unit: result.unitText, run: result.runText };
}
const defaults = { format: 1, orientation: 0, paper: 0, cover: 0, sheets: '24', quantity: '100' };

// The clipboard as the test sees it: what the page wrote to it, or a refusal.
function stubClipboard(view, refuse = false) {
  return view.evaluate((refuse) => {
    window.copied = null;
    Object.defineProperty(navigator, 'clipboard', {
      configurable: true,
      value: {
        writeText: async (text) => {
          if (refuse) throw new DOMException('refused by the test', 'NotAllowedError');
          window.copied = text;
        },
      },
    });
  }, refuse);
}

// A click on "ЗАКАЗАТЬ" whose mail program never opens: the frame stays where it is.
function keepOrderFromNavigating(view) {
  return view.evaluate(() => window.addEventListener('click', (event) => {
    if (event.target.closest('#LabelZakaz')) event.preventDefault();
  }, true));
}

// A guest in the shop's page: the frame never takes the focus nor scrolls the page, however far
// down it stands and whenever it loads (standalone, the first focus is the page's tests').
describe('never the focus, never the scroll', () => {
  const settle = () => new Promise((done) => setTimeout(done, 1200));
  const host = (page) => page.evaluate(() => ({ scrolled: Math.round(window.scrollY), focused: document.activeElement.tagName }));
  for (const row of [
    { name: 'a frame 1400 px down', above: 1400, at: 'the same origin' },
    { name: 'a frame 1400 px down, another origin', above: 1400, at: 'another origin' },
    { name: 'a lazy frame 8000 px down, while the visitor scrolls', above: 8000, at: 'another origin', lazy: true },
  ]) {
    test(row.name, async () => {
      const page = await open(hostPage({ at: row.at, above: row.above, attributes: row.lazy ? 'loading="lazy"' : '' }));
      try {
        let expected = 0;
        if (row.lazy) {
          // Scrolled by the visitor until the frame's top is in sight, when every engine loads it.
          expected = row.above - 700;
          await page.evaluate((y) => window.scrollTo(0, y), expected);
        }
        // Watched from the shop's page alone (a driver that enters the frame may give it the focus).
        await page.waitForFunction(() => window.heard.some((e) => e.type === 'journal-calculator:ready'), { timeout: 20000 });
        await settle();
        assert.deepEqual(await host(page), { scrolled: expected, focused: 'BODY' });
        const frame = await contentFrame(page, 'iframe[data-journal-calculator]');
        if (!browser.webdriver) assert.equal(await frame.evaluate(() => document.hasFocus() && document.activeElement.id), false);
        // Scrolled by the visitor to the button and pressed: the calculation leaves the page where it is.
        await frame.$eval('#ButtonJournalCalc', (button) => button.scrollIntoView({ block: 'center' }));
        await settle();
        const before = (await host(page)).scrolled;
        // Pressed from the script, so that no driver scrolls on its own to press.
        await frame.$eval('#ButtonJournalCalc', (button) => button.click());
        await settle();
        assert.equal(await frame.$eval('#EditPrice', (e) => e.value), '57,44');
        assert.equal((await host(page)).scrolled, before);
      } finally {
        await page.close();
      }
    });
  }
});

// Framed by a site that is not the shop's (a server without the policy header lets any site frame
// it), the calculator works for the visitor but hears nothing of the page and tells it nothing.
describe('trusted only by the shop', { skip: engine === 'webkit' && 'WebKitGTK finds no *.localhost host' }, () => {
  test('a foreign site\'s page gets no address, presets, colours or events', async () => {
    const page = await open(hostPage({ at: 'a foreign site', query: '?jc-format=A3&jc-sheets=96',
      attributes: 'data-background="#000000" data-text="#ffffff"' }));
    try {
      const frame = await contentFrame(page, 'iframe[data-journal-calculator]');
      await calculatorReady(frame);
      await frame.evaluate(() => new Promise((done) => setTimeout(done, 1500)));
      assert.deepEqual(await shown(frame), { ...defaults, unit: '', run: '' }, 'no presets');
      assert.notEqual(await frame.evaluate(() => getComputedStyle(document.body).backgroundColor), 'rgb(0, 0, 0)', 'no colours');
      await stubClipboard(frame);
      // Pressed from the script: the themed frame stays out of sight until embed.js gives up
      // waiting for a ready that never comes.
      await frame.$eval('#ButtonJournalCalc', (button) => button.click());
      await frame.$eval('#LinkToCalculation', (button) => button.click());
      await frame.waitForFunction(() => document.getElementById('LinkCopied').textContent !== '');
      const link = new URL(await frame.evaluate(() => window.copied));
      assert.equal(`${link.origin}${link.pathname}`, `${site.origin}/`, 'the link leads to the calculator itself');
      assert.deepEqual(await page.evaluate(() => window.heard), [], 'no events');
    } finally {
      await page.close();
    }
  });
});

// A shop's own rule that holds the frame's height cuts the calculator: the page's developer is told.
test('a host rule that holds the frame\'s height is said in the console', async (t) => {
  if (browser.webdriver) return t.skip('the console of the host page is heard through puppeteer only');
  const { page } = await openFramed({ style: 'iframe { height: auto !important }' });
  try {
    await page.waitForFunction(() => document.querySelector('iframe').getAttribute('data-journal-calculator-warned'));
    assert.ok(page.messages.some((m) => /keeps the calculator's frame \d+ px high where it needs \d+ px/.test(m)), page.messages.join('\n'));
  } finally {
    await page.close();
  }
});

// The visitor's own input wins over the shop's page's presets, however late they come; a page that
// moves to another product without a load brings its presets while the form is untouched, and the
// link follows the page's address.
describe('the visitor\'s input wins', () => {
  test('embed.js run late, after the visitor\'s own calculation', async () => {
    const page = await open(hostPage({ at: 'another origin', late: true, query: '?jc-format=A5&jc-copies=100' }));
    try {
      const frame = await contentFrame(page, 'iframe[data-journal-calculator]');
      await calculatorReady(frame);
      await frame.evaluate(() => {
        const field = document.getElementById('EditJournalMass');
        field.value = '777';
        field.dispatchEvent(new Event('input', { bubbles: true }));
      });
      await frame.click('#ButtonJournalCalc');
      await page.evaluate((source) => {
        const script = document.createElement('script');
        script.src = source;
        document.head.append(script);
      }, `${site.origin}/embed.js`);
      await page.waitForFunction(() => window.heard.some((e) => e.type === 'journal-calculator:ready'));
      await keepOrderFromNavigating(frame);
      await frame.click('#LabelZakaz');
      await page.waitForFunction(() => window.heard.some((e) => e.type === 'journal-calculator:order'));
      assert.deepEqual(await shown(frame), priced({ ...defaults, quantity: '777' }));
      const order = await page.evaluate(() => window.heard.find((e) => e.type === 'journal-calculator:order').detail);
      assert.deepEqual([order.format, order.copies], ['A4', '777']);
    } finally {
      await page.close();
    }
  });

  test('a single-page shop moves to another product', async () => {
    const { page, frame } = await openFramed({ at: 'another origin', query: '?product=7&jc-format=A3' });
    try {
      await frame.waitForFunction(() => document.getElementById('EditPrice').value !== '');
      assert.deepEqual(await shown(frame), priced({ ...defaults, format: 2 }));
      // Untouched: the new product's presets alone.
      await page.evaluate(() => history.pushState({}, '', '?product=8&jc-cover=cardboard'));
      await frame.waitForFunction(() => document.getElementById('RGJournalMatOblojkaItem1').checked);
      assert.deepEqual(await shown(frame), priced({ ...defaults, cover: 1 }));
      // Touched: what the visitor chose stays; the link leads to the page the visitor is on.
      await frame.click('#RGJournalMatPageItem1');
      await frame.click('#ButtonJournalCalc');
      await page.evaluate(() => history.pushState({}, '', '?product=9&jc-format=A5'));
      await page.evaluate(() => new Promise((done) => setTimeout(done, 300)));
      assert.deepEqual(await shown(frame), priced({ ...defaults, cover: 1, paper: 1 }));
      await stubClipboard(frame);
      await frame.click('#LinkToCalculation');
      await frame.waitForFunction(() => document.getElementById('LinkCopied').textContent !== '');
      const link = new URL(await frame.evaluate(() => window.copied));
      assert.deepEqual([link.searchParams.get('product'), link.searchParams.get('jc-format'), link.searchParams.get('jc-paper')],
        ['9', 'A4', 'offset']);
    } finally {
      await page.close();
    }
  });
});

describe('presets by link', () => {
  for (const row of [
    { name: 'every choice by name', query: '?format=A3&orientation=landscape&sheets=96&paper=offset&cover=cardboard&copies=250',
      expected: { format: 2, orientation: 1, paper: 1, cover: 1, sheets: '96', quantity: '250' },
      note: 'Параметры из ссылки: format=A3, orientation=landscape, paper=offset, cover=cardboard, sheets=96, copies=250.' },
    { name: 'names of items in any case, the format\'s letter Cyrillic', query: '?format=%D0%B05&orientation=Landscape&paper=OFFSET',
      expected: { ...defaults, format: 0, orientation: 1, paper: 1 },
      note: 'Параметры из ссылки: format=а5, orientation=Landscape, paper=OFFSET.' },
    // A number only as plain digits within its field's bounds: anything else is refused, and said.
    { name: 'a number refused: 0x1F', query: '?sheets=0x1F', expected: null,
      note: 'Параметры из ссылки: ничего не задано; не приняты: sheets=0x1F.' },
    { name: 'a number refused: over the bound', query: '?sheets=999&copies=999', expected: { ...defaults, quantity: '999' },
      note: 'Параметры из ссылки: copies=999; не приняты: sheets=999.' },
    { name: 'a number refused: letters', query: '?copies=abc', expected: null,
      note: 'Параметры из ссылки: ничего не задано; не приняты: copies=abc.' },
    { name: 'a number refused: beyond 32 bits', query: '?copies=10000000000', expected: null,
      note: 'Параметры из ссылки: ничего не задано; не приняты: copies=10000000000.' },
    { name: 'a number refused: a fraction, an exponent, a second parameter inside', query: '?sheets=1.5&copies=5;copies=500&format=A5',
      expected: { ...defaults, format: 0 }, note: 'Параметры из ссылки: format=A5; не приняты: sheets=1.5, copies=5;copies=500.' },
    { name: 'a number refused: an exponent', query: '?sheets=1e3', expected: null,
      note: 'Параметры из ссылки: ничего не задано; не приняты: sheets=1e3.' },
    { name: 'a number with blanks around it', query: '?sheets=%2096%20', expected: { ...defaults, sheets: '96' },
      note: 'Параметры из ссылки: sheets= 96 .' },
    { name: 'an unknown value beside a known choice', query: '?format=A6&cover=leather&sheets=48', expected: { ...defaults, sheets: '48' },
      note: 'Параметры из ссылки: sheets=48; не приняты: format=A6, cover=leather.' },
    { name: 'unknown names and values only: not priced', query: '?Format=A3&size=A3&format=A6&orientation=', expected: null,
      note: 'Параметры из ссылки: ничего не задано; не приняты: format=A6, orientation=.' },
    { name: 'script-like values, shown nowhere as markup',
      query: `?format=${encodeURIComponent('<img src=x onerror=alert(1)>')}&sheets=${encodeURIComponent('<img src=x onerror=alert(1)>')}`
        + `&copies=${encodeURIComponent('javascript:alert(1)')}`,
      expected: null, note: 'Параметры из ссылки: ничего не задано; не приняты: format=<img src=x onerror=alert(1)>, '
        + 'sheets=<img src=x onerror=alert(1)>, copies=javascript:alert(1).' },
  ]) {
    test(`${row.name}, priced on opening where it sets anything`, async () => {
      const page = await openStandalone(row.query);
      try {
        if (row.expected) await page.waitForFunction(() => document.getElementById('EditPrice').value !== '');
        assert.deepEqual(await shown(page), row.expected ? priced(row.expected) : { ...defaults, unit: '', run: '' });
        // What the link set and refused, in words: as text, never as markup.
        assert.equal(await page.$eval('#PresetNote', (e) => (e.hidden ? null : e.textContent)), row.note ?? null);
        const markup = await page.evaluate(() => ({ images: document.images.length,
          handlers: document.querySelectorAll('[onerror]').length, scriptLinks: document.querySelectorAll('a[href^="javascript:"]').length }));
        assert.deepEqual(markup, { images: 0, handlers: 0, scriptLinks: 0 });
      } finally {
        await page.close();
      }
    });
  }

  for (const row of [
    { name: 'in the frame\'s src', src: '/?format=A3&sheets=96', expected: { ...defaults, format: 2, sheets: '96' } },
    { name: 'in the shop\'s page\'s address, namespaced, beside the shop\'s own parameters',
      query: '?jc-format=A3&jc-sheets=96&format=A5&sheets=10&jc-colour=red', expected: { ...defaults, format: 2, sheets: '96' },
      note: 'Параметры из ссылки: jc-format=A3, jc-sheets=96; не приняты: jc-colour=red.' },
    { name: 'in the shop\'s page\'s address over the frame\'s src', src: '/?format=A5&sheets=10&cover=cardboard',
      query: '?jc-format=A3&jc-sheets=96', expected: { ...defaults, format: 2, sheets: '96', cover: 1 } },
  ]) {
    for (const at of Object.keys(origins)) {
      test(`${row.name}, ${at}`, async () => {
        const { page, frame } = await openFramed({ at, src: row.src, query: row.query });
        try {
          await frame.waitForFunction((sheets) => document.getElementById('EditPrice').value !== ''
            && document.getElementById('EditJournalMassPage').value === sheets, {}, row.expected.sheets);
          assert.deepEqual(await shown(frame), priced(row.expected));
          if (row.note) await frame.waitForFunction((note) => document.getElementById('PresetNote').textContent === note, {}, row.note);
        } finally {
          await page.close();
        }
      });
    }
  }
});

describe('a link to this calculation', () => {
  const choices = { format: 2, orientation: 1, paper: 1, cover: 0, sheets: '96', quantity: '250' };
  async function describeJournal(view) {
    for (const [group, item] of [['RGJournalFormat', 2], ['RGJournalOrient', 1], ['RGJournalMatPage', 1]]) {
      await view.click(`#${group}Item${item}`);
    }
    for (const [id, text] of [['EditJournalMassPage', '96'], ['EditJournalMass', '250']]) {
      await view.evaluate((id, text) => {
        const field = document.getElementById(id);
        field.value = text;
        field.dispatchEvent(new Event('input', { bubbles: true }));
      }, id, text);
    }
    await view.click('#ButtonJournalCalc');
  }
  // Where the link leads: the calculator's own address, or the shop's page with its own
  // parameters kept and the calculation's namespaced.
  for (const [where, framing] of [['standalone', null], ['framed, the same origin', 'the same origin'],
    ['framed, another origin', 'another origin']]) {
    test(`${where}: copied, it reopens the same prices; the printed quote carries it`, async () => {
      const first = framing ? await openFramed({ at: framing, query: '?product=7' }) : { page: await openStandalone() };
      const view = first.frame ?? first.page;
      let link;
      try {
        assert.equal(await view.$eval('#LinkToCalculation', (e) => e.hidden), true, 'before a calculation');
        await describeJournal(view);
        await stubClipboard(view);
        await view.click('#LinkToCalculation');
        await view.waitForFunction(() => document.getElementById('LinkCopied').textContent !== '');
        link = await view.evaluate(() => window.copied);
        assert.equal(await view.$eval('#LinkCopied', (e) => [e.getAttribute('role'), e.textContent.trim()].join(': ')),
          'status: Ссылка на расчёт скопирована');
        const url = new URL(link);
        const expectedBase = framing ? `${origins[framing]().origin}/shop-${pageCount}.html` : `${site.origin}/`;
        assert.equal(`${url.origin}${url.pathname}`, expectedBase);
        const prefix = framing ? 'jc-' : '';
        assert.deepEqual(Object.fromEntries(url.searchParams), {
          ...(framing ? { product: '7' } : {}),
          [`${prefix}format`]: 'A3', [`${prefix}orientation`]: 'landscape', [`${prefix}paper`]: 'offset',
          [`${prefix}cover`]: 'leatherette', [`${prefix}sheets`]: '96', [`${prefix}copies`]: '250' });
        await view.evaluate(() => (window.print = () => {}));
        await view.click('#ButtonPrint');
        assert.equal(await view.$eval('#Quote .quote-link', (e) => e.textContent), `Ссылка на расчёт: ${link}`);
      } finally {
        await first.page.close();
      }
      const again = await open(link);
      try {
        const view = framing ? await contentFrame(again, 'iframe[data-journal-calculator]') : again;
        await calculatorReady(view);
        await view.waitForFunction(() => document.getElementById('EditPrice').value !== '');
        assert.deepEqual(await shown(view), priced(choices));
      } finally {
        await again.close();
      }
    });
  }

  // The shop's other parameters byte for byte, as old CMSs write them; the visitor's session and
  // click identifiers not handed on.
  test('the shop\'s address untouched but for the calculation', async () => {
    const { page, frame } = await openFramed({ at: 'another origin',
      query: '?legacy=%E6%F3%F0&bad=%zz&flag&sid=abc123&yclid=987&utm_source=ya&product=7' });
    try {
      await frame.click('#ButtonJournalCalc');
      await stubClipboard(frame);
      await frame.click('#LinkToCalculation');
      await frame.waitForFunction(() => document.getElementById('LinkCopied').textContent !== '');
      const link = await frame.evaluate(() => window.copied);
      assert.equal(link.slice(link.indexOf('?')), '?legacy=%E6%F3%F0&bad=%zz&flag&product=7&jc-format=A4&jc-orientation=portrait'
        + '&jc-paper=newsprint&jc-cover=leatherette&jc-sheets=24&jc-copies=100');
    } finally {
      await page.close();
    }
  });

  // Two frames on one product page, each named: each takes its own parameters, and a link from one
  // leaves the other's as they were.
  test('two named frames, each with its own presets', async () => {
    const page = await open(hostPage({ at: 'another origin', names: ['a5', 'a3'],
      query: '?jc-a5-format=A5&jc-a3-format=A3&jc-a3-sheets=96' }));
    try {
      const frames = {};
      for (const name of ['a5', 'a3']) {
        frames[name] = await contentFrame(page, `iframe[data-journal-calculator="${name}"]`);
        await calculatorReady(frames[name]);
        await frames[name].waitForFunction(() => document.getElementById('EditPrice').value !== '');
      }
      assert.deepEqual(await shown(frames.a5), priced({ ...defaults, format: 0 }));
      assert.deepEqual(await shown(frames.a3), priced({ ...defaults, format: 2, sheets: '96' }));
      await stubClipboard(frames.a3);
      await frames.a3.click('#LinkToCalculation');
      await frames.a3.waitForFunction(() => document.getElementById('LinkCopied').textContent !== '');
      const link = new URL(await frames.a3.evaluate(() => window.copied));
      assert.equal(link.searchParams.get('jc-a5-format'), 'A5');
      assert.equal(link.searchParams.get('jc-a3-format'), 'A3');
      assert.equal(link.searchParams.get('jc-format'), null);
    } finally {
      await page.close();
    }
  });

  test('where the clipboard is refused, the link is shown selected', async () => {
    const { page, frame } = await openFramed({ at: 'another origin' });
    try {
      await frame.click('#ButtonJournalCalc');
      await stubClipboard(frame, true);
      await frame.click('#LinkToCalculation');
      await frame.waitForFunction(() => document.getElementById('LinkCopied').textContent !== '');
      const field = await frame.$eval('#CalculationLink', (e) => ({ hidden: e.hidden, value: e.value,
        selected: e.selectionStart === 0 && e.selectionEnd === e.value.length, focused: document.activeElement === e }));
      assert.deepEqual({ ...field, value: new URL(field.value).searchParams.get('jc-sheets') },
        { hidden: false, value: '24', selected: true, focused: true });
      assert.match(await frame.$eval('#LinkCopied', (e) => e.textContent.trim()), /^Ссылка на расчёт (скопирована|выделена: скопируйте её)$/);
    } finally {
      await page.close();
    }
  });
});

describe('the order, for a visitor whose click opened nothing', () => {
  // The mail's subject and body as its address carries them.
  function mailParts(href) {
    const query = new URL(href).search.slice(1);
    const parts = Object.fromEntries(query.split('&').map((pair) => pair.split('=')).map(([k, v]) => [k, decodeURIComponent(v)]));
    return { to: decodeURIComponent(new URL(href).pathname), ...parts };
  }
  for (const [where, framing, refuse, real] of [['standalone', null, false], ['framed, another origin', 'another origin', false],
    ['the clipboard refused', 'the same origin', true], ['the browser\'s own clipboard', null, false, true]]) {
    test(`${where}: the shop's address and the order as the mail carries them`,
      { skip: real && engine !== 'chromium' && 'only Chromium\'s driver grants the page the clipboard' }, async () => {
      if (real) {
        await browser.defaultBrowserContext().overridePermissions(site.origin, ['clipboard-read', 'clipboard-write',
          'clipboard-sanitized-write']);
      }
      const opened = framing ? await openFramed({ at: framing }) : { page: await openStandalone() };
      const view = opened.frame ?? opened.page;
      try {
        await keepOrderFromNavigating(view);
        await view.click('#LabelZakaz');
        assert.equal(await view.$eval('#OrderFallback', (e) => e.hidden), true, 'before a calculation');
        await view.click('#ButtonJournalCalc');
        await view.click('#LabelZakaz');
        const mail = mailParts(await view.$eval('#LabelZakaz', (e) => e.href));
        assert.equal(await view.$eval('#OrderFallback', (e) => e.hidden), false);
        assert.equal(await view.$eval('#OrderAddress', (e) => e.textContent), email);
        await view.waitForFunction(() => document.getElementById('Announcement').textContent !== '');
        assert.equal(await view.$eval('#Announcement', (e) => e.textContent.trim()), 'Если почтовая программа не открылась, '
          + `напишите на адрес ${email} и вставьте в письмо заказ.`);
        assert.equal(mail.to, email);
        if (!real) await stubClipboard(view, refuse);
        await view.click('#CopyOrder');
        await view.waitForFunction(() => document.getElementById('OrderCopied').textContent !== '');
        const copied = refuse ? await view.$eval('#OrderText', (e) => e.value)
          : await view.evaluate(() => (window.copied === undefined ? navigator.clipboard.readText() : window.copied));
        // A text field gives its line breaks back as LF.
        assert.equal(refuse ? copied : copied.replace(/\r\n/g, '\n'), `${mail.subject}\n\n${mail.body}`.replace(/\r\n/g, '\n'));
        if (!refuse) assert.ok(copied.includes('\r\n'), 'the line breaks of the mail');
        assert.match(await view.$eval('#OrderCopied', (e) => `${e.getAttribute('role')}: ${e.textContent.trim()}`),
          refuse ? /^status: Заказ (скопирован|выделен)/ : /^status: Заказ скопирован: вставьте его в письмо$/);
      } finally {
        await opened.page.close();
      }
    });
  }
});

describe('the shop\'s colours', () => {
  const look = (view) => view.evaluate(() => {
    const style = (selector) => getComputedStyle(document.querySelector(selector));
    return {
      background: style('body').backgroundColor, text: style('body').color,
      button: style('#ButtonJournalCalc').borderTopColor, radius: style('#ButtonJournalCalc').borderTopLeftRadius,
      scheme: style(':root').colorScheme,
    };
  });
  const standard = { background: 'rgb(240, 240, 240)', text: 'rgb(0, 0, 0)', button: 'rgb(112, 112, 112)', radius: '2px', scheme: 'light' };
  for (const row of [
    { name: 'a light theme', attributes: 'data-accent="#005A9C" data-text="#1a1a1a" data-background="#fffdf5" data-radius="6"',
      expected: { background: 'rgb(255, 253, 245)', text: 'rgb(26, 26, 26)', button: 'rgb(0, 90, 156)', radius: '6px', scheme: 'light' } },
    { name: 'a dark theme', attributes: 'data-accent="#4da3ff" data-text="#f2f2f2" data-background="#1e1e1e" data-radius="0px"',
      expected: { background: 'rgb(30, 30, 30)', text: 'rgb(242, 242, 242)', button: 'rgb(77, 163, 255)', radius: '0px', scheme: 'dark' } },
    { name: 'an accent alone', attributes: 'data-accent="#8a2be2"',
      expected: { ...standard, button: 'rgb(138, 43, 226)' } },
    { name: 'a colour not written #rrggbb', attributes: 'data-accent="red"', refused: /accent must be a colour written #rrggbb/ },
    { name: 'a short colour', attributes: 'data-text="#123"', refused: /text colour must be a colour/ },
    { name: 'a value of CSS', attributes: 'data-background="url(x)"', refused: /background must be a colour/ },
    { name: 'a radius in em', attributes: 'data-radius="1em"', refused: /radius must be a whole number of px/ },
    { name: 'a radius too large', attributes: 'data-radius="100"', refused: /radius must be a whole number of px/ },
    { name: 'text below 4.5:1', attributes: 'data-text="#777777" data-background="#ffffff"', refused: /4\.47:1, below the 4\.5:1/ },
    { name: 'an accent below 3:1', attributes: 'data-accent="#aaaaaa" data-background="#ffffff"', refused: /2\.32:1, below the 3:1/ },
  ]) {
    test(`${row.name}: ${row.refused ? 'refused, the page keeps its own' : 'applied'}`, async () => {
      // Refused, it says why in the console, which the test hears from a frame of the same origin.
      const page = await open(hostPage({ at: row.refused ? 'the same origin' : 'another origin', attributes: row.attributes }));
      try {
        const frame = await contentFrame(page, 'iframe[data-journal-calculator]');
        await calculatorReady(frame);
        // Shown once it wears the shop's colours, as the shop's page hears it is ready.
        await page.waitForFunction(() => window.heard.some((e) => e.type === 'journal-calculator:ready'));
        assert.equal(await page.$eval('iframe', (e) => getComputedStyle(e).visibility), 'visible');
        assert.deepEqual(await look(frame), row.expected ?? standard);
        // WebDriver hears no console.
        if (row.refused && !browser.webdriver) {
          assert.match(page.messages.find((m) => m.startsWith('The shop\'s colours are refused')) ?? 'no warning', row.refused);
        }
        if (row.name === 'a dark theme') {
          await frame.click('#ButtonJournalCalc');
          assert.deepEqual(await violations(frame), []);
        }
      } finally {
        await page.close();
      }
    });
  }
});

describe('events for the shop\'s page', () => {
  for (const at of Object.keys(origins)) {
    test(`${at}: each heard on the frame with the calculation, in order`, async () => {
      const { page, frame } = await openFramed({ at });
      try {
        await page.waitForFunction(() => window.heard.length === 1);
        await keepOrderFromNavigating(frame);
        await frame.evaluate(() => (window.print = () => {}));
        await frame.click('#ButtonJournalCalc');
        await frame.click('#ButtonPrint');
        await frame.click('#LabelZakaz');
        // Last: the quote's own tab comes to the front, where the shop's page, behind it, paints
        // no frames to wait by.
        await frame.click('#LabelDescription');
        await page.waitForFunction(() => window.heard.length === 5, { polling: 100 });
        await closeBlobTabs(browser);
        const calculation = { format: 'A4', orientation: 'portrait', paper: 'newsprint', cover: 'leatherette', sheets: '24',
          copies: '100', unitPrice: '57,44', runCost: '5744', unitKopecks: 5744, runKopecks: 574400 };
        assert.deepEqual(await page.evaluate(() => window.heard), [
          { type: 'journal-calculator:ready', detail: null, frame: 'IFRAME' },
          ...['calculated', 'print', 'order', 'description'].map((name) => ({ type: `journal-calculator:${name}`, detail: calculation,
            frame: 'IFRAME' })),
        ]);
      } finally {
        await page.close();
      }
    });
  }

  // An English visitor sees "57.44"; the shop's counter hears the same figures as from a Russian one.
  test('the figures in one form, whatever the visitor\'s language', async () => {
    const english = await launch({ language: 'en-US' });
    try {
      const page = await open(hostPage({ at: 'another origin' }), english);
      const frame = await contentFrame(page, 'iframe[data-journal-calculator]');
      await calculatorReady(frame);
      await frame.click('#ButtonJournalCalc');
      await page.waitForFunction(() => window.heard.some((e) => e.type === 'journal-calculator:calculated'));
      assert.equal(await frame.$eval('#EditPrice', (e) => e.value), '57.44');
      const { detail } = await page.evaluate(() => window.heard.find((e) => e.type === 'journal-calculator:calculated'));
      assert.deepEqual({ unitPrice: detail.unitPrice, runCost: detail.runCost, unitKopecks: detail.unitKopecks,
        runKopecks: detail.runKopecks }, { unitPrice: '57,44', runCost: '5744', unitKopecks: 5744, runKopecks: 574400 });
    } finally {
      await english.close();
    }
  });

  // The calculator's frame inside a shop's page inside a page of a third party, which announces
  // itself to the calculator too: only the shop's page, its parent, hears anything.
  test('never at a window that is not the parent', async () => {
    const shop = hostPage({ at: 'another origin' });
    hostPages.set('/outer.html', `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>Другой сайт</title>
<link rel="icon" href="data:,"></head><body>
<script>
  window.messages = [];
  window.addEventListener('message', (e) => window.messages.push(typeof e.data === 'object' ? e.data?.type ?? 'object' : typeof e.data));
</script>
<iframe src="${shop}" width="900" height="800"></iframe></body></html>`);
    const page = await open(`${site.origin}/outer.html`);
    try {
      const host = await contentFrame(page, 'iframe');
      const frame = await contentFrame(host, 'iframe[data-journal-calculator]');
      await calculatorReady(frame);
      await page.evaluate((address) => frames[0].frames[0].postMessage({ type: 'journal-calculator:host', address,
        theme: null }, '*'), `${site.origin}/outer.html`);
      await host.waitForFunction(() => window.heard.length === 1);
      await frame.click('#ButtonJournalCalc');
      await host.waitForFunction(() => window.heard.length === 2);
      await new Promise((done) => setTimeout(done, 300));
      assert.deepEqual(await page.evaluate(() => window.messages), []);
    } finally {
      await page.close();
    }
  });

  test('not framed: nothing is told to the window that opened it', async () => {
    hostPages.set('/opener.html', `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>Ссылки</title>
<link rel="icon" href="data:,"></head><body><button id="open" type="button">Калькулятор</button><script>
  window.messages = [];
  window.addEventListener('message', (e) => window.messages.push(String(e.data?.type ?? e.data)));
  document.getElementById('open').addEventListener('click', () => (window.calculator = window.open('${site.origin}/', '_blank')));
</script></body></html>`);
    const page = await open(`${other.origin}/opener.html`);
    try {
      // Opened by the page at a click, so that it has an opener to tell, were it to tell anyone.
      await page.click('#open');
      assert.ok(await page.evaluate(() => Boolean(window.calculator)));
      await new Promise((done) => setTimeout(done, 1500));
      assert.deepEqual(await page.evaluate(() => window.messages), []);
    } finally {
      await page.evaluate(() => window.calculator?.close());
      await page.close();
    }
  });
});

// What a shop's sandbox attribute on the frame lets through, as Chromium says it in its console:
// the e-mail order, the printed quote and the quote's own tab, from a frame of the same origin and
// of another. Each token docs/web.md names is needed by one of them.
describe('in a sandboxed frame', { skip: engine !== 'chromium' && 'the console of a frame is heard in Chromium only' }, () => {
  // Frames of another origin in the page's own process, where puppeteer hears their console.
  let heard;
  before(async () => (heard = await launch({ extraArgs: ['--disable-site-isolation-trials',
    '--disable-features=IsolateOrigins,site-per-process'] })));
  after(async () => heard?.close());
  const readme = 'allow-scripts allow-same-origin allow-popups allow-popups-to-escape-sandbox allow-modals';
  for (const row of [
    { sandbox: null, mail: true, print: true, tab: true },
    { sandbox: readme, mail: true, print: true, tab: true },
    { sandbox: 'allow-scripts allow-same-origin', mail: false, print: false, tab: false },
    { sandbox: 'allow-scripts allow-same-origin allow-popups', mail: true, print: false, tab: true },
    { sandbox: 'allow-scripts allow-same-origin allow-top-navigation-by-user-activation allow-modals', mail: true, print: true, tab: false },
    { sandbox: 'allow-scripts', starts: false },
  ]) {
    for (const at of Object.keys(origins)) {
      const name = `${at}, ${row.sandbox === null ? 'no sandbox' : `sandbox="${row.sandbox}"`}`;
      test(`${name}: ${row.starts === false ? 'the calculator cannot start, and says so'
        : `the mail program ${row.mail ? 'opens' : 'is refused'}, printing ${row.print ? 'works' : 'is refused'}, `
          + `the quote's tab ${row.tab ? 'opens' : 'is refused'}`}`, async () => {
        const page = await open(hostPage({ at, attributes: row.sandbox === null ? '' : `sandbox="${row.sandbox}"` }), heard);
        try {
          const frame = await contentFrame(page, 'iframe[data-journal-calculator]');
          if (row.starts === false) {
            await frame.waitForFunction(() => getComputedStyle(document.getElementById('StartFailure')).visibility === 'visible',
              { timeout: 10000 });
            return;
          }
          await calculatorReady(frame);
          await frame.click('#ButtonJournalCalc');
          await frame.click('#LabelZakaz');
          await frame.click('#ButtonPrint');
          const tabs = await tabsOpened(heard, () => frame.click('#LabelDescription'), 1000, row.tab ? 1 : 0);
          await closeBlobTabs(heard);
          const said = (pattern) => page.messages.some((m) => pattern.test(m));
          // The browser says what it did of the mail link when it gets to it, later on a busy machine.
          const mailSaid = /^(Launched external handler for|Failed to launch) 'mailto:|^Navigation to external protocol blocked by sandbox/;
          for (const started = Date.now(); !said(mailSaid) && Date.now() - started < 5000;) {
            await new Promise((done) => setTimeout(done, 100));
          }
          assert.deepEqual({
            mail: said(/^(Launched external handler for|Failed to launch) 'mailto:/),
            refusedMail: said(/^Navigation to external protocol blocked by sandbox/),
            print: !said(/^Ignored call to 'print\(\)'/),
            tab: tabs === 1,
          }, { mail: row.mail, refusedMail: !row.mail, print: row.print, tab: row.tab }, page.messages.map((m) => m.slice(0, 100)).join('\n'));
          // Whatever the sandbox, the order's address and text are there to copy.
          assert.equal(await frame.$eval('#OrderFallback', (e) => e.hidden), false);
        } finally {
          await page.close();
        }
      });
    }
  }
});

// Whatever colours a shop gives that the theme check takes, the quote (its page, its print) and the
// start failure's notice keep their own black on white, and stale figures stay told apart.
describe('readable in every accepted theme', () => {
  const contrastOf = (foreground, background) => {
    const lum = (rgb) => {
      const [r, g, b] = rgb.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((c) => {
        const s = c / 255;
        return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [light, dark] = [lum(foreground), lum(background)].sort((a, b) => b - a);
    return (light + 0.05) / (dark + 0.05);
  };
  // A text's colour and the background it stands on: the nearest ancestor's that is not transparent.
  const colours = (view, selector) => view.$eval(selector, (e) => {
    const colour = getComputedStyle(e).color;
    let at = e;
    let background = 'rgb(255, 255, 255)';
    for (; at; at = at.parentElement) {
      const own = getComputedStyle(at).backgroundColor;
      if (own !== 'rgba(0, 0, 0, 0)' && own !== 'transparent') {
        background = own;
        break;
      }
    }
    return { colour, background, style: getComputedStyle(e).fontStyle };
  });

  test('a dark theme: the quote, its print and the failure notice black on white', async () => {
    // The same origin: a browser emulates the print media in the shop's page's own process only.
    const { page, frame } = await openFramed({ attributes: 'data-text="#ffffff" data-background="#1a1a1a"' });
    try {
      await frame.waitForFunction(() => getComputedStyle(document.body).backgroundColor === 'rgb(26, 26, 26)');
      await frame.click('#ButtonJournalCalc');
      await frame.evaluate(() => (window.print = () => {}));
      await frame.click('#ButtonPrint');
      if (engine === 'chromium') {
        await page.emulateMediaType('print');
        const printed = await colours(frame, '#Quote .quote-line');
        await page.emulateMediaType(null);
        assert.ok(contrastOf(printed.colour, printed.background) >= 4.5, `the print: ${JSON.stringify(printed)}`);
      }
      await frame.evaluate(() => {
        const notice = document.createElement('p');
        notice.id = 'StartFailure';
        notice.textContent = 'Калькулятор не запустился';
        document.getElementById('Form1').append(notice);
      });
      const notice = await colours(frame, '#StartFailure');
      assert.ok(contrastOf(notice.colour, notice.background) >= 4.5, `the notice: ${JSON.stringify(notice)}`);
      const tab = await openedTab(browser, () => frame.click('#LabelDescription'));
      const quote = await tab.page();
      await quote.waitForFunction(() => document.querySelector('.quote-line'));
      const page2 = await colours(quote, '.quote-line');
      await quote.close();
      assert.ok(contrastOf(page2.colour, page2.background) >= 4.5, `"Описание": ${JSON.stringify(page2)}`);
    } finally {
      await page.close();
    }
  });

  test('a borderline theme: stale figures told apart from fresh ones', async () => {
    const { page, frame } = await openFramed({ at: 'another origin', attributes: 'data-text="#767676" data-background="#ffffff"' });
    try {
      await frame.waitForFunction(() => getComputedStyle(document.body).color === 'rgb(118, 118, 118)');
      await frame.click('#ButtonJournalCalc');
      const fresh = await colours(frame, '#EditPrice');
      await frame.click('#RGJournalMatOblojkaItem1');
      const stale = await colours(frame, '#EditPrice');
      assert.ok(fresh.colour !== stale.colour || fresh.style !== stale.style, `the same: ${JSON.stringify(stale)}`);
      assert.ok(contrastOf(stale.colour, stale.background) >= 4.5, `unreadable: ${JSON.stringify(stale)}`);
      // A disabled link (the comparison's, while stale) told apart from an enabled one beside it.
      const [disabled, enabled] = [await colours(frame, '#LabelCompareAdd'), await colours(frame, '#LabelDescription')];
      assert.ok(disabled.colour !== enabled.colour || disabled.style !== enabled.style, `the same: ${JSON.stringify(disabled)}`);
    } finally {
      await page.close();
    }
  });
});

// In a theme's content column, as WordPress lays out a post's blocks: the frame keeps the
// column's width and place, up to the calculator's own 840 px.
test('in a narrower content column, the column\'s width and place', async () => {
  const style = '.entry { width: 1200px; } .entry > * { max-width: 650px; margin-left: auto; margin-right: auto; display: block; }';
  hostPages.set('/column.html', `<!doctype html><html lang="ru"><head><meta charset="utf-8"><title>Магазин</title>
<link rel="icon" href="data:,"><style>${style}</style></head><body style="margin: 0"><div class="entry"><h1>Журналы</h1>
${documentedBlock('embed snippet').replace('/calculator/embed.js', `${site.origin}/embed.js`).replace('src="/calculator/"', `src="${site.origin}/"`)}
</div></body></html>`);
  const page = await open(`${other.origin}/column.html`);
  try {
    const frame = await contentFrame(page, 'iframe[data-journal-calculator]');
    await calculatorReady(frame);
    const box = await page.$eval('iframe', (e) => {
      const r = e.getBoundingClientRect();
      return { left: Math.round(r.left), width: Math.round(r.width) };
    });
    assert.deepEqual(box, { left: 275, width: 650 });
  } finally {
    await page.close();
  }
});
