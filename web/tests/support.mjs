// What the page's tests share: the built page served on 127.0.0.1 by a small static server that
// notes every request, and the browser: headless Chromium or Firefox driven by puppeteer-core, or
// WebKit through its WebDriver (webkit.mjs).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { readManifest } from '../manifest.mjs';
import { freePort } from './servers.mjs';
import { launchWebKit } from './webkit.mjs';

export const buildDir = resolve(process.env.JC_WEB_BUILD ?? 'build-web');
export const siteDir = join(buildDir, 'site');
// The site of a second build, for another shop, as an update brings one.
export const otherSite = join(process.env.JC_WEB_BUILD_OTHER ?? 'build-web-other', 'site');

// The site's manifest, as site.mjs wrote it (manifest.mjs).
export function siteManifest(dir = siteDir) {
  return readManifest(readFileSync(join(dir, 'manifest.txt'), 'utf8'));
}

// What a browser may ask for: the files the manifest names but the server's own and the
// compressed copies.
export function siteSent(dir = siteDir) {
  return siteManifest(dir).files.filter(({ role, name }) => role !== 'server' && !/\.(gz|br)$/.test(name))
    .map(({ name }) => name);
}

// The site's file of that base and extension, named after its content: "core", "wasm" gives
// "core.3fa2c9d1.wasm". The manifest must name exactly one.
export function siteName(base, extension, dir = siteDir) {
  const names = siteManifest(dir).files.filter(({ role, name }) => role === 'named' && name.startsWith(`${base}.`)
    && name.endsWith(`.${extension}`) && name.split('.').length === 3).map(({ name }) => name);
  if (names.length !== 1) throw new Error(`${dir}/manifest.txt names ${names.length} files ${base}.*.${extension}`);
  return names[0];
}

// A third build: the second with its icon changed, so named anew.
export function thirdBuild() {
  const dir = mkdtempSync(join(tmpdir(), 'jc-third-'));
  cpSync(otherSite, dir, { recursive: true });
  const icon = siteName('icon', 'svg', otherSite);
  const renamed = 'icon.0badc0de.svg';
  writeFileSync(join(dir, renamed), `${readFileSync(join(dir, icon), 'utf8')}<!-- another build -->`);
  for (const suffix of ['', '.gz', '.br']) rmSync(join(dir, `${icon}${suffix}`));
  writeFileSync(join(dir, `${renamed}.gz`), gzipSync(readFileSync(join(dir, renamed))));
  writeFileSync(join(dir, `${renamed}.br`), brotliCompressSync(readFileSync(join(dir, renamed))));
  const page = readFileSync(join(dir, 'index.html'), 'utf8').replaceAll(icon, renamed);
  writeFileSync(join(dir, 'index.html'), page);
  writeFileSync(join(dir, 'manifest.txt'), readFileSync(join(dir, 'manifest.txt'), 'utf8').replaceAll(icon, renamed));
  writeFileSync(join(dir, 'index.html.gz'), gzipSync(page));
  writeFileSync(join(dir, 'index.html.br'), brotliCompressSync(page));
  return dir;
}

// The core's loader as the site has it, with its build; and the module's bytes.
export const loader = await import(pathToFileURL(join(siteDir, siteName('core', 'mjs'))));
export const moduleFile = join(siteDir, siteName('core', 'wasm'));

const types = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Serves `root` on 127.0.0.1; `requests` lists every path asked for. `override` may answer a
// path itself with { body, type, status, headers }, a type of null sending none.
export async function serve(root = siteDir, override = () => null) {
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    requests.push(path);
    const own = await override(path);
    if (own) {
      // A type of null: sent with none, as some servers do.
      response.writeHead(own.status ?? 200, { ...(own.type === null ? {} : { 'Content-Type': own.type }), 'Cache-Control': 'no-store', ...own.headers });
      response.end(own.body);
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  const port = await freePort();
  await new Promise((done) => server.listen(port, '127.0.0.1', done));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const close = () => new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });
  return { origin, requests, close };
}

// The engine the tests run in: chromium (the default), firefox or webkit, from JC_BROWSER.
export const engine = process.env.JC_BROWSER ?? 'chromium';

// A headless browser with the user's languages. Chromium as root needs --no-sandbox; Firefox is
// driven over WebDriver BiDi and takes its languages from a preference.
// Chromium's profile preferences, if given, are written before it starts (a minimum font size).
export async function launch({ language = 'ru-RU', extraArgs = [], chromiumPreferences = null } = {}) {
  if (engine === 'webkit') return launchWebKit({ language });
  const profile = mkdtempSync(join(tmpdir(), `jc-${engine}-`));
  if (chromiumPreferences && engine === 'chromium') {
    mkdirSync(join(profile, 'Default'));
    writeFileSync(join(profile, 'Default', 'Preferences'), JSON.stringify(chromiumPreferences));
  }
  const env = { ...process.env, LANGUAGE: language.replace('-', '_'), LANG: `${language.replace('-', '_')}.UTF-8` };
  const browser = engine === 'firefox' ? await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.JC_FIREFOX ?? '/usr/bin/firefox-esr',
    headless: true,
    userDataDir: profile,
    env,
    // Scrolled at once, as Chromium does, so that a click lands where it was aimed.
    extraPrefsFirefox: { 'intl.accept_languages': language, 'intl.locale.requested': language, 'general.smoothScroll': false },
  }) : await puppeteer.launch({
    executablePath: process.env.JC_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    env,
    args: [
      `--lang=${language}`,
      `--accept-lang=${language}`,
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-dev-shm-usage',
      // A key's scroll done at once, as in Firefox's profile: a click is not aimed mid-animation.
      '--disable-smooth-scrolling',
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
      ...extraArgs,
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of the calculator, loaded and ready: the inputs enabled once the core is in.
export async function openCalculator(browser, origin, { width = 1280, height = 800 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  if (browser.webdriver) {
    await page.goto(`${origin}/`);
    await page.collectProblems();
  } else {
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (['error', 'warning', 'warn'].includes(message.type())) problems.push(`console: ${message.text()}`);
    });
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    page.problems = () => problems;
  }
  await calculatorReady(page);
  // Its first focus, given once the page has loaded; none in a frame (WebKit's narrow pages).
  await page.waitForFunction(() => window.parent !== window || document.activeElement?.id === 'EditPrice');
  return page;
}

// The document in the frame `selector` (of a page, or of a frame's document).
export async function contentFrame(page, selector = 'iframe') {
  if (typeof page.contentFrame === 'function') return page.contentFrame(selector);
  return (await page.waitForSelector(selector)).contentFrame();
}

// The calculator in `frame` is ready: its inputs enabled once the core is in.
export function calculatorReady(frame) {
  return frame.waitForFunction(() => !document.getElementById('TabSheetJournal')?.disabled);
}

// What axe-core finds against WCAG 2.0, 2.1 and 2.2, levels A and AA, in a page or a frame.
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const axeTags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22a', 'wcag22aa'];
export async function violations(page) {
  // Given to the page through the debugger, which its Content-Security-Policy does not govern.
  await page.evaluate(axeSource);
  const result = await page.evaluate((runOnly) => window.axe.run(document, { runOnly, resultTypes: ['violations'] }), axeTags);
  return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// The tab that `action` opens: its address and its page (null where the driver has none).
export async function openedTab(browser, action) {
  if (browser.webdriver) {
    const [tab] = await browser.windowsOpenedBy(action);
    if (!tab) throw new Error('no tab opened');
    return { url: () => tab.url(), page: async () => tab };
  }
  const opened = new Promise((done) => browser.once('targetcreated', done));
  await action();
  const target = await opened;
  return { url: async () => target.url(), page: () => target.page() };
}

// Closes every tab showing a blob: (what the page made itself).
export async function closeBlobTabs(browser) {
  const tabs = browser.webdriver ? (await browser.handles()).map((handle) => browser.page(handle))
    : browser.targets().map((target) => ({ url: async () => target.url(), close: async () => (await target.page())?.close() }));
  for (const tab of tabs) if ((await tab.url()).startsWith('blob:')) await tab.close();
}

// How many tabs `action` opens within `settle` ms.
// A busy machine opens a tab late: up to 5 s are given for the `wanted` ones, then `settle` for more.
export async function tabsOpened(browser, action, settle = 300, wanted = 0) {
  if (browser.webdriver) return (await browser.windowsOpenedBy(action, { wanted: 0, settle: wanted ? Math.max(settle, 2000) : settle })).length;
  let opened = 0;
  const count = () => ++opened;
  browser.on('targetcreated', count);
  await action();
  for (const started = Date.now(); opened < wanted && Date.now() - started < 5000;) {
    await new Promise((done) => setTimeout(done, 50));
  }
  await new Promise((done) => setTimeout(done, settle));
  browser.off('targetcreated', count);
  return opened;
}

// A paste: the whole text inserted at once, as one edit the page hears as one input event. Chromium
// takes it from the debugger as typed text; the other drivers send one character at a time, so
// there the editor inserts it.
export async function paste(page, text) {
  if (engine === 'chromium') {
    await page.keyboard.sendCharacter(text);
    return;
  }
  await page.evaluate((text) => document.execCommand('insertText', false, text), text);
}

// The key names each engine's driver knows.
export const keyName = (key) => (engine === 'firefox' ? { Space: ' ', NumpadEnter: 'Enter' }[key] ?? key : key);

// For a test file: the page served and one browser for all its tests, both ended after them.
export function sharedBrowser(options) {
  const shared = {};
  before(async () => {
    shared.server = await serve();
    shared.browser = await launch(options);
  });
  // The server goes however the browser ends: a server left listening would keep the test's
  // process waiting for ever.
  after(async () => {
    try {
      await shared.browser?.close();
    } finally {
      await shared.server?.close();
    }
  });
  return shared;
}
