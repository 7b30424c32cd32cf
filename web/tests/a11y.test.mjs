// Accessibility checked by axe-core against WCAG 2.0, 2.1 and 2.2, levels A and AA (target-size
// is a 2.2 AA rule), on a phone's 320 px and at desktop width, before and after a calculation.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { engine, openCalculator, sharedBrowser, violations } from './support.mjs';

const shared = sharedBrowser();

for (const [name, width, height] of [['a phone, 320 px', 320, 640], ['desktop width', 1280, 800]]) {
  test(`no violation at ${name}`, async () => {
    const page = await openCalculator(shared.browser, shared.server.origin, { width, height });
    assert.deepEqual(await violations(page), [], 'at start');
    await page.click('#ButtonJournalCalc');
    // The order's address and text shown, as after a click whose mail program never opened.
    await page.evaluate(() => window.addEventListener('click', (event) => event.preventDefault(), true));
    await page.click('#LabelZakaz');
    await page.hover('#LabelZakaz');
    assert.equal(await page.$eval('#OrderFallback', (e) => e.hidden), false);
    assert.deepEqual(await violations(page), [], 'after a calculation and an order');
    // Nothing sideways to scroll on a phone.
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth));
    await page.close();
  });
}

test('the sheets field is a spin button with its value and bounds', async () => {
  const page = await openCalculator(shared.browser, shared.server.origin);
  const spin = async () => page.$eval('#EditJournalMassPage', (e) => ['role', 'aria-valuemin', 'aria-valuemax',
    'aria-valuenow'].map((a) => e.getAttribute(a)));
  assert.deepEqual(await spin(), ['spinbutton', '1', '300', '24']);
  await page.focus('#EditJournalMassPage');
  await page.keyboard.press('ArrowUp');
  assert.deepEqual(await spin(), ['spinbutton', '1', '300', '25']);
  // The accessibility tree as the browser builds it, where the driver can read it (Chromium's).
  if (engine !== 'chromium') return page.close();
  const snapshot = await page.accessibility.snapshot({ interestingOnly: true });
  const found = [];
  const walk = (node) => {
    if (node.role === 'spinbutton') found.push(node);
    node.children?.forEach(walk);
  };
  walk(snapshot);
  assert.equal(found.length, 1);
  assert.equal(found[0].name, 'Кол-во листов:');
  await page.close();
});
