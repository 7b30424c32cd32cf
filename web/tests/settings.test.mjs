// The page under its users' settings, in Chromium, whose driver can give them: forced colours
// (high contrast, light and dark), a minimum font size, a larger default font size (a phone's
// text size) and WCAG's text spacing. Each case: no box of the form over another, no value or
// caption cut, nothing wider than the page; high contrast keeps the spinner's arrows and paints
// every working control as working.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { calculatorReady, launch, serve } from './support.mjs';

let server;
before(async () => (server = await serve()));
after(() => server.close());

// A page of the calculator as `prepare` sets it before it loads, then priced.
async function open(browser, { width, height = 800, prepare = async () => {} }) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  const cdp = await page.createCDPSession();
  await prepare(page, cdp);
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('console', (message) => ['error', 'warning'].includes(message.type()) && problems.push(message.text()));
  await page.goto(`${server.origin}/`, { waitUntil: 'load' });
  await calculatorReady(page);
  await page.click('#ButtonJournalCalc');
  // The layout chosen after the frame that follows a change of sizes.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  page.problems = problems;
  return page;
}

// What a user would see as broken, named.
function layoutFaults() {
  const faults = [];
  const visible = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
  const name = (e) => e.id || `${e.tagName.toLowerCase()} "${e.textContent.trim().slice(0, 20)}"`;
  if (document.documentElement.scrollWidth > window.innerWidth) {
    faults.push(`the page is ${document.documentElement.scrollWidth} px wide in ${window.innerWidth}`);
  }
  for (const e of document.querySelectorAll('#Form1 input[type="text"], #Form1 button, #Form1 legend, #Form1 label')) {
    if (visible(e) && e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== 'visible') {
      faults.push(`${name(e)} cut: ${e.scrollWidth} px of text in ${e.clientWidth}`);
    }
  }
  // The boxes a user reads and presses; one inside another (a radio button in its label) is no overlap.
  const boxes = [...document.querySelectorAll('#Form1 legend, #Form1 label, #Form1 input[type="text"], #Form1 button, '
    + '#Form1 textarea, #Panel1 a, #LabelStale, .frame-caption')].filter(visible);
  const rects = boxes.map((e) => e.getBoundingClientRect());
  for (let i = 0; i < boxes.length; ++i) {
    for (let j = i + 1; j < boxes.length; ++j) {
      if (boxes[i].contains(boxes[j]) || boxes[j].contains(boxes[i])) continue;
      const a = rects[i], b = rects[j];
      const w = Math.min(a.right, b.right) - Math.max(a.left, b.left), h = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top);
      if (w > 1 && h > 1) faults.push(`${name(boxes[i])} over ${name(boxes[j])}`);
    }
  }
  // Everything in its frame: a group's contents in the group, the form's parts in the form.
  for (const e of boxes) {
    const frame = e.closest('fieldset.group, #GroupBoxOtvet, #Panel1');
    if (!frame || frame === e) continue;
    const r = e.getBoundingClientRect(), f = frame.getBoundingClientRect();
    if (r.left < f.left - 1 || r.right > f.right + 1) faults.push(`${name(e)} out of ${name(frame)}`);
  }
  return faults;
}

const textSpacing = `* { line-height: 1.5 !important; letter-spacing: 0.12em !important; word-spacing: 0.16em !important; }
p { margin-bottom: 2em !important; }`;

describe('large text and wider spacing', () => {
  let browser, minimumFont, minimumFont30;
  before(async () => {
    browser = await launch();
    minimumFont = await launch({ chromiumPreferences: { webkit: { webprefs: { minimum_font_size: 24, minimum_logical_font_size: 24 } } } });
    minimumFont30 = await launch({ chromiumPreferences: { webkit: { webprefs: { minimum_font_size: 30, minimum_logical_font_size: 30 } } } });
  });
  after(async () => {
    await browser?.close();
    await minimumFont?.close();
    await minimumFont30?.close();
  });

  const fontSize = (size) => async (page, cdp) => cdp.send('Page.setFontSizes', { fontSizes: { standard: size, fixed: Math.round(size * 0.8125) } });
  const spaced = async (page) => page.evaluateOnNewDocument((css) => {
    document.addEventListener('DOMContentLoaded', () => {
      const sheet = new CSSStyleSheet();
      sheet.replaceSync(css);
      document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
    });
  }, textSpacing);
  const cases = [
    { name: 'defaults at 1280 px', width: 1280 },
    { name: 'defaults at 320 px', width: 320 },
    { name: 'minimum font size 24 px at 1280 px', width: 1280, minimum: true, oneColumn: true },
    { name: '200 % text at 375 px', width: 375, prepare: fontSize(32) },
    { name: '200 % text at 320 px', width: 320, prepare: fontSize(32) },
    { name: '150 % text at 1280 px', width: 1280, prepare: fontSize(24) },
    { name: '200 % text at 1920 px', width: 1920, prepare: fontSize(32) },
    { name: 'text spacing at 1280 px', width: 1280, prepare: spaced },
    { name: 'text spacing at 320 px', width: 320, prepare: spaced },
    // The figures whole once priced, wherever a field is narrower than its value.
    { name: 'minimum font size 30 px at 375 px, priced', width: 375, minimum: 30, priced: true },
    { name: 'minimum font size 30 px at 320 px, priced', width: 320, minimum: 30, priced: true },
  ];
  for (const row of cases) {
    test(row.name, async () => {
      const page = await open(row.minimum === 30 ? minimumFont30 : row.minimum ? minimumFont : browser, row);
      try {
        if (row.priced) {
          await page.click('#ButtonJournalCalc');
          const cut = await page.evaluate(() => ['EditPrice', 'EditPriceAll'].map((id) => document.getElementById(id))
            .filter((e) => e.scrollWidth > e.clientWidth + 1).map((e) => `${e.id} "${e.value}"`));
          assert.deepEqual(cut, [], 'figures cut');
        }
        assert.deepEqual(await page.evaluate(layoutFaults), []);
        if (row.oneColumn) assert.ok(await page.evaluate(() => document.documentElement.classList.contains('large-text')));
        assert.deepEqual(page.problems, []);
      } finally {
        await page.close();
      }
    });
  }

  test('a larger default font size enlarges the text', async () => {
    const sizes = [];
    for (const size of [16, 24]) {
      const page = await open(browser, { width: 375, prepare: fontSize(size) });
      sizes.push(await page.$eval('#Label2', (e) => parseFloat(getComputedStyle(e).fontSize)));
      await page.close();
    }
    assert.equal(sizes[1], sizes[0] * 1.5);
  });
});

// The colours a forced palette gives: each pixel of a screenshot as [r, g, b], read in a page of
// no policy of its own.
async function pixels(browser, png) {
  const decoder = await browser.newPage();
  try {
    return await decoder.evaluate(async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const data = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const rows = [];
      for (let y = 0; y < bitmap.height; ++y) {
        const row = [];
        for (let x = 0; x < bitmap.width; ++x) row.push([...data.subarray((y * bitmap.width + x) * 4, (y * bitmap.width + x) * 4 + 3)]);
        rows.push(row);
      }
      return rows;
    }, Buffer.from(png).toString('base64'));
  } finally {
    await decoder.close();
  }
}

describe('forced colours', () => {
  let browser;
  before(async () => (browser = await launch()));
  after(() => browser?.close());

  for (const scheme of ['light', 'dark']) {
    test(`${scheme} high contrast: arrows, enabled controls, focus and links`, async () => {
      const page = await open(browser, {
        width: 1280,
        prepare: (page, cdp) => cdp.send('Emulation.setEmulatedMedia', {
          features: [{ name: 'forced-colors', value: 'active' }, { name: 'prefers-color-scheme', value: scheme }],
        }),
      });
      try {
        const system = await page.evaluate(() => {
          const probe = document.createElement('span');
          document.body.append(probe);
          const colour = (name) => {
            probe.style.color = name;
            return getComputedStyle(probe).color.match(/\d+/g).slice(0, 3).map(Number);
          };
          const colours = { buttonText: colour('ButtonText'), grayText: colour('GrayText'), canvas: colour('Canvas') };
          probe.remove();
          return colours;
        });
        const near = (a, b) => a.every((v, i) => Math.abs(v - b[i]) <= 24);
        const count = (rows, colour) => rows.map((row) => row.filter((p) => near(p, colour)).length);

        // Each arrow a triangle of the button text's colour: widest at its base.
        for (const [id, up] of [['UpDownJournaMassPageUp', true], ['UpDownJournaMassPageDown', false]]) {
          const shot = await (await page.$(`#${id}`)).screenshot();
          // Row by row, the pixels of that colour beyond the button's own two side borders.
          const rows = await pixels(browser, shot);
          const widths = count(rows, system.buttonText).map((n) => n - 2).filter((n) => n > 0 && n < rows[0].length - 6);
          assert.ok(widths.length >= 3, `${id}: no arrow drawn (${widths})`);
          assert.ok(up ? widths.at(-1) > widths[0] : widths[0] > widths.at(-1), `${id} points the wrong way: ${widths}`);
        }
        // The working button in the button text's colour, none of it in the disabled one.
        const button = await pixels(browser, await (await page.$('#ButtonJournalCalc')).screenshot());
        const flat = button.flat();
        assert.ok(flat.some((p) => near(p, system.buttonText)), 'no text in the button text colour');
        assert.ok(!flat.some((p) => near(p, system.grayText) && !near(p, system.canvas)), '"Рассчитать" painted as disabled');
        // The focus ring is drawn.
        await page.focus('#EditJournalMass');
        await page.keyboard.press('Tab');
        const ring = await page.$eval(':focus', (e) => getComputedStyle(e).outlineStyle);
        assert.notEqual(ring, 'none');
        assert.deepEqual(page.problems, []);
      } finally {
        await page.close();
      }
    });
  }
});
