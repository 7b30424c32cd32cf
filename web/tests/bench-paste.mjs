// The page's long-paste benchmark (never a test), in the engine JC_BROWSER names: a paste of
// 10^6 and of 10^7 characters over the quantity field's whole text, timed from the paste to the
// field's repair being on the screen. The field holds 32,767 characters, so the browser cuts the
// paste before inserting it.
//
//   JC_BROWSER=chromium|firefox node bench-paste.mjs [RUNS]      with JC_WEB_BUILD naming the build
import { engine, launch, openCalculator, paste, serve } from './support.mjs';

const runs = Number(process.argv[2] ?? 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const server = await serve();
const browser = await launch();

for (const length of [1e6, 1e7]) {
  const times = [];
  let shown = '';
  for (let i = 0; i < runs; ++i) {
    const page = await openCalculator(browser, server.origin);
    await page.focus('#EditJournalMass');
    await page.$eval('#EditJournalMass', (e) => e.select());
    const text = 'x'.repeat(length - 1) + '7';
    const started = performance.now();
    await paste(page, text);
    shown = await page.evaluate(() => new Promise((done) => requestAnimationFrame(() =>
      done(document.getElementById('EditJournalMass').value))));
    times.push(performance.now() - started);
    await page.close();
  }
  console.log(`${engine}: a paste of ${length.toExponential(0)} characters, median of ${runs}: `
    + `${median(times).toFixed(0)} ms (the field then shows "${shown}")`);
}
await browser.close();
await server.close();
