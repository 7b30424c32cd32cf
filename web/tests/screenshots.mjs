// Screenshots of what the screen shows after "Рассчитать", once the quantity has changed since
// (the result marked as of earlier inputs), and with the journal in the comparison, the link to
// the calculation and the order's row shown, at desktop width and on two phones, for
// looking at (never a test), in the engine JC_BROWSER names:
//
//   JC_BROWSER=chromium|firefox|webkit node screenshots.mjs OUT_DIR      with JC_WEB_BUILD naming the build
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { engine, launch, openCalculator, serve } from './support.mjs';

const out = process.argv[2] ?? '.';
mkdirSync(out, { recursive: true });
const server = await serve();
const browser = await launch();
for (const [width, height] of [[1280, 800], [375, 667], [320, 568]]) {
  const page = await openCalculator(browser, server.origin, { width, height });
  await page.click('#ButtonJournalCalc');
  await page.evaluate(() => window.scrollTo(0, 0));
  const file = join(out, `${engine}-${width}.png`);
  writeFileSync(file, await page.screenshot());
  console.log(file);
  await page.$eval('#EditJournalMass', (e) => {
    e.value = '1000';
    e.dispatchEvent(new Event('input', { bubbles: true }));
  });
  await page.evaluate(() => window.scrollTo(0, 0));
  const stale = join(out, `${engine}-${width}-stale.png`);
  writeFileSync(stale, await page.screenshot());
  console.log(stale);
  // The link to the calculation as shown where the clipboard is refused, and the order's row
  // after "ЗАКАЗАТЬ" (its mail program kept from opening).
  await page.click('#ButtonJournalCalc');
  await page.click('#LabelCompareAdd');
  await page.evaluate(() => {
    Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: async () => { throw new Error('refused'); } } });
    window.addEventListener('click', (event) => event.target.closest('#LabelZakaz') && event.preventDefault(), true);
  });
  await page.click('#LinkToCalculation');
  await page.click('#LabelZakaz');
  for (const [name, block] of [['link', '#GroupBoxOtvet'], ['order', '#Panel1']]) {
    await page.$eval(block, (e) => e.scrollIntoView({ block: 'start' }));
    const file = join(out, `${engine}-${width}-${name}.png`);
    writeFileSync(file, await page.screenshot());
    console.log(file);
  }
  await page.close();
}
await browser.close();
await server.close();
