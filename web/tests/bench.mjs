// The page's benchmark (never a test), served by nginx with the lines of docs/web.md: what a browser
// downloads; the time from navigation to the first moment "Рассчитать" works, against the floor,
// the same page with no script at all, in alternating runs, on 127.0.0.1, on a phone's link and
// on a slow one;
// and the script time of a calculation press.
//
//   node bench.mjs [RUNS]      with JC_WEB_BUILD naming the page's build folder
import { readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { documentRoot, startNginx } from './servers.mjs';
import { calculatorReady, launch, siteDir, siteName, siteSent } from './support.mjs';

const runs = Number(process.argv[2] ?? 21);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// --- Size -------------------------------------------------------------------------------------
// What a browser gets of each file from nginx with the lines of docs/web.md: its precompressed .gz.
const sentFiles = siteSent();
const overWire = (name) => statSync(join(siteDir, `${name}.gz`)).size;
let raw = 0;
let packed = 0;
console.log('the site\'s files, as they are and gzipped as nginx sends them:');
for (const file of sentFiles.sort()) {
  const size = statSync(join(siteDir, file)).size;
  raw += size;
  packed += overWire(file);
  console.log(`  ${file.padEnd(26)} ${String(size).padStart(7)} B  ${String(overWire(file)).padStart(6)} B`);
}
console.log(`  ${'in all'.padEnd(26)} ${String(raw).padStart(7)} B  ${String(packed).padStart(6)} B`);

// --- Start-up against the floor: the same page with no script at all ----------------------------
// Both served by nginx with the lines of docs/web.md; the floor is the page without its scripts and its
// preload, beside it in the same folder, so it gets the same style sheet, icon and headers.
const root = documentRoot(siteDir);
const floorPage = readFileSync(join(siteDir, 'index.html'), 'utf8')
  .replace(/<script[^>]*><\/script>\n?/g, '')
  .replace(/<link rel="(modulepreload|preload)"[^>]*>\n?/g, '');
writeFileSync(join(root, 'calculator', 'floor.html'), floorPage);
const nginx = await startNginx(root);
// What the page adds to the floor: its modules and the core.
const added = [['calculator', 'mjs'], ['core', 'mjs'], ['theme', 'mjs'], ['core', 'wasm']].map(([base, extension]) => siteName(base, extension));
const addedBytes = added.reduce((sum, name) => sum + overWire(name), 0);

const browser = await launch();
const phone = { latency: 100, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };
const slow = { latency: 400, downloadThroughput: 400e3 / 8, uploadThroughput: 400e3 / 8 };
// From the navigation's start: for the page, the moment its inputs are enabled ("Рассчитать"
// works); for the floor, its load event.
async function ready(path, network) {
  const page = await browser.newPage();
  await page.setCacheEnabled(false);
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', { offline: false, ...(network ?? { latency: 0,
    downloadThroughput: -1, uploadThroughput: -1 }) });
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((changes, observer) => {
      const sheet = document.getElementById('TabSheetJournal');
      if (sheet && !sheet.disabled) {
        window.readyAt = performance.now();
        observer.disconnect();
      }
    }).observe(document, { subtree: true, attributes: true, childList: true });
  });
  await page.goto(`${nginx.origin}/calculator/${path}`, { waitUntil: 'load' });
  const at = path ? await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventStart)
    : (await page.waitForFunction(() => window.readyAt !== undefined), await page.evaluate(() => window.readyAt));
  await session.detach();
  await page.close();
  return at;
}

for (const [name, network] of [['127.0.0.1', null], ['a phone link, 100 ms round trip, 1.6 Mbps', phone],
  ['a slow link, 400 ms round trip, 400 kbit/s', slow]]) {
  await ready('', network); // the browser's own first start is in neither
  await ready('floor.html', network);
  const times = { page: [], floor: [] };
  for (let i = 0; i < runs; ++i) {
    times.page.push(await ready('', network));
    times.floor.push(await ready('floor.html', network));
  }
  const [page, floor] = [median(times.page), median(times.floor)];
  console.log(`${name}: navigation to "Рассчитать" working, medians of ${runs} alternating runs:`);
  console.log(`  the page ${page.toFixed(1)} ms, the floor (no script) ${floor.toFixed(1)} ms`);
  if (network) {
    const transfer = (addedBytes / network.downloadThroughput) * 1000;
    // The module is asked for while the page arrives, so no round trip is added to the floor.
    const goal = floor + transfer + 30;
    console.log(`  goal: floor ${floor.toFixed(1)} + ${addedBytes} B of modules `
      + `at the link's rate ${transfer.toFixed(1)} + 30 = ${goal.toFixed(1)} ms; measured ${page.toFixed(1)} ms`
      + ` (${page <= goal ? 'within' : 'over'} by ${Math.abs(goal - page).toFixed(1)} ms)`);
  }
}

// --- A calculation press ------------------------------------------------------------------------
const page = await browser.newPage();
await page.goto(`${nginx.origin}/calculator/`, { waitUntil: 'load' });
await calculatorReady(page);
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
await nginx.stop();
rmSync(root, { recursive: true, force: true });
