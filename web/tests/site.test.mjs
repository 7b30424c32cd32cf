// The page on a shop's site, as its returning customers and its administrator meet it: an update
// copied over a running site, a broken upload, every way the calculator can fail to start, and
// the page in the shop's own frame at a phone's, a tablet's and a desktop's width.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { chmodSync, cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { buildDir, calculatorReady, launch, otherSite, serve, siteDir, siteName, thirdBuild } from './support.mjs';
import { documentRoot, get, documentedBlock, startCachingProxy, startNginx } from './servers.mjs';

const shop = {
  site: process.env.JC_SHOP_SITE ?? 'https://shop.example',
  email: process.env.JC_SHOP_ORDER_EMAIL ?? 'zakaz@shop.example',
};
const other = { site: 'https://other.example', mailto: 'mailto:zakaz%2Bcalc@other.example?' };
const publishTool = fileURLToPath(new URL('../../tools/publish-web', import.meta.url));

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

async function newPage() {
  const page = await browser.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => message.type() === 'error' && page.errors.push(message.text()));
  return page;
}

const ready = calculatorReady;
const value = (page, id) => page.$eval(`#${id}`, (e) => e.value);

async function priceDefaults(page) {
  await page.click('#ButtonJournalCalc');
  return [await value(page, 'EditPrice'), await value(page, 'EditPriceAll')];
}

describe('updates', () => {
  let root;
  let server;
  before(async () => {
    root = documentRoot(siteDir);
    server = await startNginx(root);
  });
  after(async () => {
    await server?.stop();
    rmSync(root, { recursive: true, force: true });
  });

  test('a new build copied over the running site comes whole at a normal reload', async () => {
    const page = await newPage();
    try {
      await page.goto(`${server.origin}/calculator/`, { waitUntil: 'load' });
      await ready(page);
      assert.ok((await page.$eval('#LabelVerkanta', (e) => e.href)).startsWith(shop.site));
      // The administrator copies the new folder over the old one; the old named files stay.
      cpSync(otherSite, join(root, 'calculator'), { recursive: true });
      await page.reload({ waitUntil: 'load' });
      await ready(page);
      assert.ok((await page.$eval('#LabelVerkanta', (e) => e.href)).startsWith(other.site));
      // With its own prices (tests/second-tariff.csv).
      assert.deepEqual(await priceDefaults(page), ['76,45', '7645']);
      assert.ok((await page.$eval('#LabelZakaz', (e) => e.href)).startsWith(other.mailto));
      const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname));
      for (const [base, extension] of [['calculator', 'mjs'], ['core', 'mjs'], ['theme', 'mjs'], ['core', 'wasm']]) {
        assert.ok(loaded.includes(`/calculator/${siteName(base, extension, otherSite)}`), `${base}.${extension} of the new build`);
      }
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });

  // A visitor who comes while an upload is under way, through the lines of docs/web.md: a named file
  // not there yet, then the module half written. Once the upload is done, a reload, a new visit
  // and a new tab all work, in the same browser with its cache.
  // A caching proxy in front keeps what the headers let it: a missing file it does not keep; a
  // half-written one it would, which tools/publish-web never lets a visitor see.
  for (const [what, base, extension, proxied] of [['the page\'s module', 'calculator', 'mjs', false],
    ['the core\'s module', 'core', 'wasm', false], ['the page\'s module, through a caching proxy', 'calculator', 'mjs', true],
    ['the core\'s module, through a caching proxy', 'core', 'wasm', true]]) {
    test(`an upload under way: ${what} missing, then${proxied ? '' : ' half written, then'} whole`, async () => {
      const uploadRoot = documentRoot(siteDir);
      const upstream = await startNginx(uploadRoot);
      const proxy = proxied ? await startCachingProxy(upstream.origin) : null;
      const uploadServer = proxy ?? upstream;
      // The file and its precompressed copies, which nginx sends in its place.
      const file = join(uploadRoot, 'calculator', siteName(base, extension));
      const copies = [file, `${file}.gz`, `${file}.br`];
      const wholes = copies.map((copy) => readFileSync(copy));
      const whole = wholes[0];
      const pages = [];
      const visit = async (page) => {
        await page.goto(`${uploadServer.origin}/calculator/`, { waitUntil: 'load' });
        return page.waitForFunction(() => !document.getElementById('TabSheetJournal').disabled
          || document.getElementById('Form1').classList.contains('failed')
          || getComputedStyle(document.getElementById('StartFailure')).visibility === 'visible', { timeout: 15000 })
          .then(() => page.evaluate(() => !document.getElementById('TabSheetJournal').disabled));
      };
      try {
        for (const copy of copies) rmSync(copy);
        pages.push(await newPage());
        assert.equal(await visit(pages[0]), false, 'started with a file missing');
        // A 404 lives no longer than the visit.
        const missing = await get(`${uploadServer.origin}/calculator/${siteName(base, extension)}`);
        assert.equal(missing.status, 404);
        assert.doesNotMatch(missing.headers['cache-control'] ?? '', /max-age=[1-9]|immutable/);
        if (extension === 'wasm' && !proxied) {
          writeFileSync(file, whole.subarray(0, whole.length >> 1));
          assert.equal(await visit(pages[0]), false, 'started with the module half written');
        }
        copies.forEach((copy, i) => writeFileSync(copy, wholes[i]));
        // The same tab reloaded, a new visit in a new tab, and the first tab's next visit.
        assert.equal(await visit(pages[0]), true, 'a reload after the upload');
        pages.push(await newPage());
        assert.equal(await visit(pages[1]), true, 'a new tab after the upload');
        assert.deepEqual(await priceDefaults(pages[1]), ['57,44', '5744']);
      } finally {
        for (const page of pages) await page.close();
        await proxy?.stop();
        await upstream.stop();
        rmSync(uploadRoot, { recursive: true, force: true });
      }
    });
  }

  test('a file the new build did not change keeps its name; a changed one gets a new name', () => {
    for (const [base, extension] of [['calculator', 'css'], ['icon', 'svg']]) {
      assert.equal(siteName(base, extension, otherSite), siteName(base, extension), `${base}.${extension}`);
    }
    for (const [base, extension] of [['core', 'wasm'], ['core', 'mjs'], ['calculator', 'mjs']]) {
      assert.notEqual(siteName(base, extension, otherSite), siteName(base, extension), `${base}.${extension}`);
    }
  });
});

// tools/publish-web as an admin runs it: under a umask that would make the files unreadable to
// the server, into a folder the server reads; a tab opened before an update goes on working;
// the build before the last stays, older ones go.
describe('publishing with tools/publish-web', () => {
  const publish = (from, to) => execFileSync('bash', ['-c', 'umask 027 && "$0" "$1" "$2"', publishTool, from, to], { encoding: 'utf8' });
  const modes = (dir) => Object.fromEntries(readdirSync(dir).map((name) => [name, statSync(join(dir, name)).mode & 0o777]));
  test('files 0644, the folder as it was, an open tab working, the build before kept and older ones gone', async () => {
    const root = mkdtempSync(join(tmpdir(), 'jc-publish-'));
    chmodSync(root, 0o755);
    const dest = join(root, 'calculator');
    mkdirSync(dest);
    chmodSync(dest, 0o755);
    const third = thirdBuild();
    const server = await startNginx(root);
    const page = await newPage();
    try {
      publish(siteDir, dest);
      assert.equal(statSync(dest).mode & 0o777, 0o755, 'the folder keeps its mode');
      for (const [name, mode] of Object.entries(modes(dest))) assert.equal(mode, 0o644, name);
      assert.deepEqual(readdirSync(dest).filter((name) => name !== '.journal-calculator-files').sort(), readdirSync(siteDir).sort());
      await page.goto(`${server.origin}/calculator/`, { waitUntil: 'load' });
      await ready(page);

      // The next build, while that tab is open: the tab's own files are still there for it.
      publish(otherSite, dest);
      for (const [name, mode] of Object.entries(modes(dest))) assert.equal(mode, 0o644, name);
      const stillThere = await page.evaluate(async () => {
        const own = [...document.querySelectorAll('link[rel=stylesheet], script[src]')].map((e) => e.href || e.src);
        return Promise.all(own.map(async (url) => (await fetch(url, { cache: 'no-store' })).status));
      });
      assert.ok(stillThere.every((status) => status === 200), `the open tab's files: ${stillThere}`);
      // The open tab goes on with the prices it came with; a new visit gets the new ones.
      await page.$eval('#ButtonJournalCalc', (button) => button.click());
      assert.equal(await value(page, 'EditPrice'), '57,44');
      const visit = await newPage();
      await visit.goto(`${server.origin}/calculator/`, { waitUntil: 'load' });
      await ready(visit);
      assert.ok((await visit.$eval('#LabelVerkanta', (e) => e.href)).startsWith(other.site), 'a new visit gets the new build');
      await visit.$eval('#ButtonJournalCalc', (button) => button.click());
      assert.equal(await value(visit, 'EditPrice'), '76,45');
      await visit.close();

      // One more: the second build's files stay, the first's own go.
      publish(third, dest);
      const now = new Set(readdirSync(dest));
      for (const name of readdirSync(otherSite)) assert.ok(now.has(name) || !/\.[0-9a-f]{8}\./.test(name), `kept: ${name}`);
      for (const name of readdirSync(third)) assert.ok(now.has(name), `published: ${name}`);
      const firstOwn = readdirSync(siteDir).filter((name) => /\.[0-9a-f]{8}\./.test(name)
        && !readdirSync(otherSite).includes(name) && !readdirSync(third).includes(name));
      assert.ok(firstOwn.length > 0);
      for (const name of firstOwn) assert.ok(!now.has(name), `gone: ${name}`);
      assert.ok(![...now].some((name) => name.startsWith('.publish-')), 'no temporary file left');
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
      await server.stop();
      rmSync(root, { recursive: true, force: true });
      rmSync(third, { recursive: true, force: true });
    }
  });
});

// What the style sheet makes of an element, asked of the browser itself: a page whose scripts
// are off runs none of the test's either.
async function computedStyle(page, selector, names) {
  const session = await page.createCDPSession();
  try {
    await session.send('DOM.enable');
    await session.send('CSS.enable');
    const { root } = await session.send('DOM.getDocument');
    const { nodeId } = await session.send('DOM.querySelector', { nodeId: root.nodeId, selector });
    const { computedStyle } = await session.send('CSS.getComputedStyleForNode', { nodeId });
    return Object.fromEntries(names.map((name) => [name, computedStyle.find((p) => p.name === name)?.value]));
  } finally {
    await session.detach();
  }
}

// With no script at all: the message in sight within ten seconds, the form out of it.
async function failureShownWithoutScript(page) {
  const started = Date.now();
  for (;;) {
    const { visibility } = await computedStyle(page, '#StartFailure', ['visibility']);
    if (visibility === 'visible') break;
    assert.ok(Date.now() - started < 10000, 'the message within ten seconds');
    await new Promise((done) => setTimeout(done, 200));
  }
  const content = await page.content();
  const text = content.slice(content.indexOf('id="StartFailure"'), content.indexOf('</div>', content.indexOf('id="StartFailure"')));
  const after = Date.now() - started;
  const form = await computedStyle(page, '#PageControl1', ['visibility', 'display']);
  // The sentences in sight: the advice to reload is out of it.
  const reload = await computedStyle(page, '#StartFailureReload', ['display']);
  const advice = text.replace(/<[^>]*>/g, ' ').replace(reload.display === 'none' ? /Обновите страницу[^.]*\./ : /$^/, '');
  return { role: /role="alert"/.test(text) ? 'alert' : null, text, advice, after,
    links: [...text.matchAll(/href="([^"]*)"/g)].map((m) => m[1]),
    price: '', formShown: form.visibility === 'visible' && form.display !== 'none' };
}

// The message the page shows in the form's place, once it is in sight; and whether "Рассчитать"
// then prices anything.
async function failureShown(page) {
  await page.waitForFunction(() => {
    const message = document.getElementById('StartFailure');
    if (!message) return false;
    const style = getComputedStyle(message);
    return style.display !== 'none' && style.visibility === 'visible' && message.getBoundingClientRect().height > 0;
  }, { timeout: 10000, polling: 100 });
  const message = await page.$eval('#StartFailure', (e) => ({ role: e.getAttribute('role'), text: e.textContent,
    advice: e.innerText, links: [...e.querySelectorAll('a')].map((a) => a.getAttribute('href')) }));
  await page.$eval('#ButtonJournalCalc', (button) => button.click());
  const price = await value(page, 'EditPrice');
  const formShown = await page.$eval('#TabSheetJournal', (e) => getComputedStyle(e).visibility === 'visible'
    && e.getBoundingClientRect().height > 0);
  // Shown by a script that knew, not by the style sheet's wait for one that never came.
  const atOnce = await page.$eval('#Form1', (e) => e.classList.contains('failed'));
  return { ...message, price, formShown, atOnce };
}

const wasm = siteName('core', 'wasm');
const failures = [
  // Sent as another type, or as none, a module is the server's fault: said at once, with no reload.
  { name: 'the page\'s module script refused (another type)', script: false, atOnce: true,
    advice: /с неверным типом \(application\/octet-stream вместо JavaScript\)[^.]*обновление страницы не поможет/,
    override: (path, file) => path === `/${siteName('calculator', 'mjs')}` && { body: file(), type: 'application/octet-stream' } },
  { name: 'the page\'s module script refused (no type)', script: false, atOnce: true,
    advice: /с неверным типом \(без типа вместо JavaScript\)/,
    override: (path, file) => path === `/${siteName('calculator', 'mjs')}` && { body: file(), type: null } },
  { name: 'the core\'s loader refused (another type)', atOnce: true, advice: /с неверным типом \(text\/plain вместо JavaScript\)/,
    override: (path, file) => path === `/${siteName('core', 'mjs')}` && { body: file(siteName('core', 'mjs')), type: 'text/plain' } },
  { name: 'the page\'s module missing', script: false, atOnce: true,
    override: (path) => path === `/${siteName('calculator', 'mjs')}` && { status: 404, body: '', type: 'text/plain' } },
  { name: 'the core\'s loader missing', override: (path) => path === `/${siteName('core', 'mjs')}` && { status: 404, body: '', type: 'text/plain' } },
  { name: 'the module missing', override: (path) => path === `/${wasm}` && { status: 404, body: '', type: 'text/plain' } },
  { name: 'the module unreadable', override: (path) => path === `/${wasm}` && { body: Buffer.from('<html>not found</html>'), type: 'application/wasm' } },
  { name: 'the module of another build',
    override: (path) => path === `/${wasm}` && { body: readFileSync(join(otherSite, siteName('core', 'wasm', otherSite))), type: 'application/wasm' } },
  { name: 'WebAssembly refused by the site\'s policy',
    override: (path, file) => path === '/' && { body: file('index.html'), type: 'text/html; charset=utf-8',
      headers: { 'Content-Security-Policy': "default-src 'self'; script-src 'self'" } } },
  { name: 'no WebAssembly in the browser', advice: /не может выполнить калькулятор/,
    prepare: (page) => page.evaluateOnNewDocument(() => delete globalThis.WebAssembly) },
  { name: 'no script at all', script: false, scriptsOff: true, advice: /выключен JavaScript/,
    prepare: (page) => page.setJavaScriptEnabled(false) },
];

describe('while the calculator starts', () => {
  test('on a slow link the page says it is loading, never that it failed, then that it is ready', async () => {
    // The module comes ten seconds late, as on a slow mobile link.
    const server = await serve(siteDir, async (path) => {
      if (path !== `/${wasm}`) return null;
      await new Promise((done) => setTimeout(done, 10000));
      return { body: readFileSync(join(siteDir, wasm)), type: 'application/wasm' };
    });
    const page = await newPage();
    try {
      await page.goto(`${server.origin}/`, { waitUntil: 'domcontentloaded' });
      const loading = await page.evaluate(() => {
        const status = document.getElementById('Loading');
        return {
          text: status?.textContent, role: status?.getAttribute('role'), shown: status && status.getClientRects().length > 0,
          disabled: ['ButtonJournalCalc', 'ButtonPrint', 'LabelDescription', 'EditJournalMass'].map((id) => document.getElementById(id).matches(':disabled')),
          links: [...document.querySelectorAll('#Panel1 a')].map((a) => a.hasAttribute('href') || a.getAttribute('aria-disabled') !== 'true'),
        };
      });
      assert.deepEqual(loading, { text: 'Калькулятор загружается…', role: 'status', shown: true,
        disabled: [true, true, true, true], links: [false, false, false, false, false, false, false] });
      // Read with its words, not as a bare status.
      const snapshot = await page.accessibility.snapshot({ root: await page.$('#Loading'), interestingOnly: false });
      assert.equal(snapshot.name, 'Калькулятор загружается…');
      // No failure at any time while the module is on its way.
      const seen = await page.evaluate(() => new Promise((done) => {
        const seen = { failure: false, statusTexts: [] };
        new MutationObserver(() => seen.statusTexts.push(document.getElementById('Loading')?.textContent ?? null))
          .observe(document.getElementById('Loading'), { childList: true, subtree: true, characterData: true });
        const look = setInterval(() => {
          const message = document.getElementById('StartFailure');
          seen.failure ||= Boolean(message) && (getComputedStyle(message).visibility === 'visible'
            || document.getElementById('Form1').classList.contains('failed'));
          if (!document.getElementById('TabSheetJournal').disabled) {
            clearInterval(look);
            done(seen);
          }
        }, 100);
      }));
      assert.equal(seen.failure, false, 'a failure shown while the module was on its way');
      // Said again a second on, as a status says it: emptied, then its words.
      assert.deepEqual(seen.statusTexts.slice(0, 2), ['', 'Калькулятор загружается…']);
      await ready(page);
      await page.waitForFunction(() => document.getElementById('Announcement').textContent !== '');
      assert.equal(await page.$eval('#Announcement', (e) => e.textContent.trim()), 'Калькулятор готов');
      const started = await page.evaluate(() => ({
        status: document.getElementById('Loading') === null,
        enabled: ['ButtonJournalCalc', 'ButtonPrint', 'LabelDescription'].map((id) => !document.getElementById(id).disabled),
        links: [...document.querySelectorAll('#Panel1 a')].map((a) => a.hasAttribute('href') && !a.hasAttribute('aria-disabled')),
      }));
      assert.deepEqual(started, { status: true, enabled: [true, true, true], links: Array(7).fill(true) });
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
      await server.close();
    }
  });
});

describe('the module fetched once, whoever asks first', () => {
  // The page's early request refused (a server's policy header without its hash), or the page's
  // module late: either way one request, and the calculator starts.
  const cases = [
    { name: 'the page\'s module the last to come', override: async (path) => {
      if (path !== `/${siteName('calculator', 'mjs')}`) return null;
      await new Promise((done) => setTimeout(done, 400));
      return { body: readFileSync(join(siteDir, siteName('calculator', 'mjs'))), type: 'text/javascript' };
    } },
    { name: 'the early request refused by a policy without its hash', refused: true,
      override: (path) => path === '/' && { body: readFileSync(join(siteDir, 'index.html')), type: 'text/html; charset=utf-8',
        headers: { 'Content-Security-Policy': "script-src 'self' 'wasm-unsafe-eval'" } } },
  ];
  for (const row of cases) {
    test(row.name, async () => {
      const server = await serve(siteDir, row.override);
      const page = await newPage();
      try {
        await page.goto(`${server.origin}/`, { waitUntil: 'load' });
        await ready(page);
        assert.deepEqual(await priceDefaults(page), ['57,44', '5744']);
        assert.equal(server.requests.filter((path) => path === `/${wasm}`).length, 1);
        const errors = row.refused ? page.errors.filter((e) => !/inline script/.test(e)) : page.errors;
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
        await server.close();
      }
    });
  }
});

describe('when the calculator cannot start, the page says so', () => {
  for (const failure of failures) {
    test(failure.name, async () => {
      const file = (name) => readFileSync(join(siteDir, name ?? siteName('calculator', 'mjs')));
      const server = await serve(siteDir, (path) => failure.override?.(path, file) || null);
      const page = await newPage();
      try {
        await failure.prepare?.(page);
        await page.goto(`${server.origin}/`, { waitUntil: 'load' });
        const shown = await (failure.scriptsOff ? failureShownWithoutScript(page) : failureShown(page));
        assert.equal(shown.role, 'alert');
        assert.match(shown.text, /Калькулятор не запустился/);
        // What helps: a reload, unless the browser cannot run the calculator at all.
        assert.match(shown.advice, failure.advice ?? /Обновите страницу/);
        if (failure.advice) assert.doesNotMatch(shown.advice, /Обновите страницу/);
        // The browser knows at once that no script runs, and so does the visitor.
        if (failure.scriptsOff) assert.ok(shown.after < 1000, `the message after ${shown.after} ms`);
        // Every failure a script can see is said at once, not after a wait.
        if (!failure.scriptsOff) assert.equal(shown.atOnce, true, 'said at once');
        assert.ok(shown.text.includes(shop.email), 'the order address');
        assert.ok(shown.links.includes(`${shop.site}/`), 'the shop\'s site');
        assert.ok(shown.links.some((href) => href.startsWith('mailto:')), 'an order by e-mail');
        assert.equal(shown.price, '', 'nothing priced');
        assert.equal(shown.formShown, false, 'the message stands in the form\'s place');
        // The cause goes to the console, for the administrator.
        if (failure.script !== false) assert.ok(page.errors.some((e) => e.includes('could not start')), page.errors.join('\n'));
      } finally {
        await page.close();
        await server.close();
      }
    });
  }

  test('a broken upload: the module of another build under the module\'s name', async () => {
    const root = documentRoot(siteDir);
    cpSync(join(otherSite, siteName('core', 'wasm', otherSite)), join(root, 'calculator', wasm));
    for (const compressed of ['gz', 'br']) {
      cpSync(join(otherSite, `${siteName('core', 'wasm', otherSite)}.${compressed}`), join(root, 'calculator', `${wasm}.${compressed}`));
    }
    const server = await startNginx(root);
    const page = await newPage();
    try {
      await page.goto(`${server.origin}/calculator/`, { waitUntil: 'load' });
      const shown = await failureShown(page);
      assert.equal(shown.price, '');
      assert.ok(page.errors.some((e) => e.includes('of build')), page.errors.join('\n'));
    } finally {
      await page.close();
      await server.stop();
      rmSync(root, { recursive: true, force: true });
    }
  });
});

describe('in the shop\'s own frame', () => {
  let root;
  let site;
  let host;
  const snippet = documentedBlock('embed snippet');
  before(async () => {
    root = documentRoot(siteDir);
    site = await serve(root, (path) => hostFiles(path, '/calculator/', "'self'"));
    // Another origin, as a subdomain of the shop's is.
    host = await serve(root, (path) => hostFiles(path, `${site.origin}/calculator/`, site.origin));
  });
  after(async () => {
    await site?.close();
    await host?.close();
    rmSync(root, { recursive: true, force: true });
  });
  // The shop's page under a strict policy of its own, with just the entries docs/web.md names for
  // the calculator's host; its look from a style sheet of its own.
  const hostFiles = (path, calculator, calculatorHost) => {
    if (path === '/host.css') return { type: 'text/css', body: 'body { margin: 0 } h1 { margin: 8px } .tall { height: 2000px }' };
    if (path !== '/host.html') return null;
    const own = calculatorHost === "'self'" ? "'self'" : `'self' ${calculatorHost}`;
    return {
      type: 'text/html; charset=utf-8',
      headers: { 'Content-Security-Policy': `default-src 'self'; script-src ${own}; style-src 'self'; frame-src ${calculatorHost}; `
        + "img-src 'self' data:" },
      body: `<!doctype html><html lang="ru"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>Магазин</title><link rel="icon" href="data:,">
<link rel="stylesheet" href="/host.css"></head>
<body><h1>Журналы на заказ</h1>
${snippet.replaceAll('/calculator/', calculator)}
<p class="tall">Подвал страницы</p></body></html>`,
    };
  };

  for (const width of [375, 768, 1280]) {
    for (const origin of ['the same origin', 'another origin']) {
      test(`${width} px, ${origin}: the frame is as tall as its content and nothing scrolls inside`, async () => {
        const page = await newPage();
        try {
          await page.setViewport({ width, height: 700 });
          const address = origin === 'the same origin' ? `${site.origin}/host.html`
            : `${host.origin.replace('127.0.0.1', 'localhost')}/host.html`;
          await page.goto(address, { waitUntil: 'load' });
          const frame = await (await page.waitForSelector('iframe[data-journal-calculator]')).contentFrame();
          await ready(frame);
          const content = () => frame.evaluate(() => Math.ceil(document.body.getBoundingClientRect().height));
          await page.waitForFunction((height) => document.querySelector('iframe').getBoundingClientRect().height === height,
            { timeout: 5000 }, await content());
          const inner = await frame.evaluate(() => ({
            scrollHeight: document.documentElement.scrollHeight, clientHeight: document.documentElement.clientHeight,
            scrollWidth: document.documentElement.scrollWidth, clientWidth: document.documentElement.clientWidth }));
          assert.ok(inner.scrollHeight <= inner.clientHeight, `scrolls down inside: ${JSON.stringify(inner)}`);
          assert.ok(inner.scrollWidth <= inner.clientWidth, `scrolls across inside: ${JSON.stringify(inner)}`);
          // The shop's page itself never scrolls across, its policy refuses nothing.
          const outer = await page.evaluate(() => ({ scrollWidth: document.documentElement.scrollWidth, width: innerWidth,
            frame: document.querySelector('iframe').getBoundingClientRect().width }));
          assert.ok(outer.scrollWidth <= outer.width && outer.frame <= Math.min(outer.width, 840), JSON.stringify(outer));
          // The answer in sight after "Рассчитать", wherever the button was, and the shop's page left where it is.
          await frame.$eval('#ButtonJournalCalc', (button) => button.scrollIntoView({ block: 'end' }));
          // Pressed once the scroll is drawn, as a visitor's finger comes after it.
          await frame.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
          await frame.click('#ButtonJournalCalc');
          assert.equal(await value(frame, 'EditPrice'), '57,44');
          const frameTop = await page.$eval('iframe', (e) => e.getBoundingClientRect().top);
          await new Promise((done) => setTimeout(done, 200));
          // The answer, or where it is out of sight its words by the button, in sight: the
          // shop's page is not scrolled to it.
          const answer = await frame.evaluate(() => {
            const fields = document.getElementById('EditPrice').getBoundingClientRect();
            const echo = document.getElementById('AnswerEcho');
            const under = echo.getBoundingClientRect();
            return { fields: { top: fields.top, bottom: fields.bottom }, echo: echo.hidden ? null : echo.textContent,
              under: { top: under.top, bottom: under.bottom } };
          });
          const frameTopAfter = await page.$eval('iframe', (e) => e.getBoundingClientRect().top);
          const viewport = await page.evaluate(() => innerHeight);
          assert.equal(frameTopAfter, frameTop, 'the shop\'s page scrolled');
          const inSight = (box) => frameTopAfter + box.top >= 0 && frameTopAfter + box.bottom <= viewport;
          assert.ok(inSight(answer.fields) || (answer.echo === 'цена (руб) 57,44, стоимость 5744' && inSight(answer.under)),
            `the answer out of sight: frame at ${frameTop}, ${JSON.stringify(answer)}`);
          assert.deepEqual(page.errors, []);
        } finally {
          await page.close();
        }
      });
    }
  }
});

// The shop's colours given when the site is built: in the style sheet, which is named anew; a
// combination that cannot be read stops the build and says why.
describe('the shop\'s colours as a build setting', () => {
  const sourceDir = fileURLToPath(new URL('..', import.meta.url));
  const icon = fileURLToPath(new URL('../../data/icons/example.shop.JournalCalculator.svg', import.meta.url));
  const build = (dir, theme) => execFileSync(process.execPath, [join(sourceDir, 'site.mjs'), sourceDir, join(buildDir, 'module', 'core.wasm'),
    icon, dir, `--site=${shop.site}`, `--email=${shop.email}`, ...theme], { encoding: 'utf8', stdio: 'pipe' });
  for (const row of [
    { name: 'a dark theme', theme: ['--theme-accent=#4da3ff', '--theme-text=#f2f2f2', '--theme-background=#1e1e1e', '--theme-radius=4'],
      look: { background: 'rgb(30, 30, 30)', text: 'rgb(242, 242, 242)', radius: '4px' } },
    { name: 'text below 4.5:1', theme: ['--theme-text=#777777', '--theme-background=#ffffff'], refused: /4\.47:1, below the 4\.5:1/ },
    { name: 'a colour not written #rrggbb', theme: ['--theme-accent=blue'], refused: /accent must be a colour written #rrggbb/ },
  ]) {
    test(`${row.name}: ${row.refused ? 'the build stops' : 'the page wears it'}`, async () => {
      const dir = mkdtempSync(join(tmpdir(), 'jc-themed-'));
      try {
        if (row.refused) {
          assert.throws(() => build(join(dir, 'site'), row.theme), (error) => error.status === 1 && row.refused.test(error.stderr));
          return;
        }
        build(join(dir, 'site'), row.theme);
        assert.notEqual(siteName('calculator', 'css', join(dir, 'site')), siteName('calculator', 'css'));
        const server = await serve(join(dir, 'site'));
        const page = await newPage();
        try {
          await page.goto(`${server.origin}/`, { waitUntil: 'load' });
          await ready(page);
          assert.deepEqual(await page.evaluate(() => ({ background: getComputedStyle(document.body).backgroundColor,
            text: getComputedStyle(document.body).color,
            radius: getComputedStyle(document.getElementById('ButtonJournalCalc')).borderTopLeftRadius })), row.look);
          assert.deepEqual(page.errors, []);
        } finally {
          await page.close();
          await server.close();
        }
      } finally {
        rmSync(dir, { recursive: true, force: true });
      }
    });
  }
});
