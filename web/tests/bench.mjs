// The page's benchmark (never a test): what a browser downloads, gzipped; the time from
// navigation to the first moment "Рассчитать" works, against the same page with the core's
// module replaced by nothing, in alternating runs; and the script time of a calculation press.
//
//   node bench.mjs [RUNS]      with JC_WEB_BUILD naming the page's build folder
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launch, loader, moduleFile, serve, siteDir } from './support.mjs';

const runs = Number(process.argv[2] ?? 21);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// --- Size -------------------------------------------------------------------------------------
let raw = 0;
let gzipped = 0;
console.log('what the browser downloads (gzip -9):');
for (const file of readdirSync(siteDir).sort()) {
  const bytes = readFileSync(join(siteDir, file));
  const packed = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  gzipped += packed;
  console.log(`  ${file.padEnd(16)} ${String(bytes.length).padStart(7)} B  ${String(packed).padStart(6)} B`);
}
console.log(`  ${'in all'.padEnd(16)} ${String(raw).padStart(7)} B  ${String(gzipped).padStart(6)} B`);

// --- The yardstick: the page's own start-up with a core that costs nothing --------------------
const core = await loader.loadCore(readFileSync(moduleFile));
const texts = Object.fromEntries(Object.entries(core));
const stub = `export const QuoteKind = Object.freeze({ Title: 0, Line: 1, Heading: 2, Table: 3, Remark: 4, Closing: 5 });
const texts = ${JSON.stringify(texts)};
export async function loadCore(source) {
  await source;
  return { ...texts, repair: (text, caret) => ({ text, caret }), step: () => null, calculate: () => null,
           orderMail: () => null };
}`;
const real = await serve();
const yardstick = await serve(siteDir, (path) => {
  if (path === '/core.mjs') return { body: stub, type: 'text/javascript' };
  if (path === '/core.wasm') return { body: '', type: 'application/wasm' };
  return null;
});

const browser = await launch();
async function ready(origin) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  // The moment the inputs are enabled, from the navigation's start.
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((changes, observer) => {
      const sheet = document.getElementById('TabSheetJournal');
      if (sheet && !sheet.disabled) {
        window.readyAt = performance.now();
        observer.disconnect();
      }
    }).observe(document, { subtree: true, attributes: true, childList: true });
  });
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.readyAt !== undefined);
  const at = await page.evaluate(() => window.readyAt);
  await page.close();
  return at;
}

await ready(real.origin); // the browser's own first start is in neither
await ready(yardstick.origin);
const times = { real: [], yardstick: [] };
for (let i = 0; i < runs; ++i) {
  times.real.push(await ready(real.origin));
  times.yardstick.push(await ready(yardstick.origin));
}
const [a, b] = [median(times.real), median(times.yardstick)];
console.log(`navigation to "Рассчитать" working, medians of ${runs} alternating runs:`);
console.log(`  the page ${a.toFixed(1)} ms, without the core ${b.toFixed(1)} ms: ${(a / b).toFixed(3)}×`);

// --- A calculation press ------------------------------------------------------------------------
const page = await browser.newPage();
await page.goto(`${real.origin}/`, { waitUntil: 'load' });
await page.waitForFunction(() => !document.getElementById('TabSheetJournal').disabled);
const presses = await page.evaluate(() => {
  const button = document.getElementById('ButtonJournalCalc');
  const quantity = document.getElementById('EditJournalMass');
  const took = [];
  for (let i = 0; i < 500; ++i) {
    quantity.value = String(1 + ((i * 37) % 10000));
    const start = performance.now();
    button.click();
    took.push(performance.now() - start);
  }
  return took;
});
const sorted = [...presses].sort((x, y) => x - y);
console.log(`a calculation press, script time over ${presses.length} presses: median ${median(presses).toFixed(3)} ms, `
  + `95th percentile ${sorted[Math.floor(sorted.length * 0.95)].toFixed(3)} ms, longest ${sorted.at(-1).toFixed(3)} ms `
  + `(press ${presses.indexOf(sorted.at(-1)) + 1}); the first press ${presses[0].toFixed(3)} ms`);

await browser.close();
await real.close();
await yardstick.close();
