// The site as real servers send it: Debian's nginx with the lines of docs/web.md, Debian's Apache with
// the site's .htaccess on its default modules alone and with the modules of a full host. Each
// sends every file with its type, compressed, with its cache lifetime, and the page prices the
// defaults through it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { chmodSync, copyFileSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { calculatorReady, launch, otherSite, siteDir, siteSent } from './support.mjs';
import { apacheDefaultModules, documentRoot, get, lighttpdDeflate, nginxDefaultSite, nginxPhpSite, documentedBlock, startApache,
  startBusybox, startCaddy, startLighttpd, startNginx, startNginxServer, startPython } from './servers.mjs';

const types = {
  html: 'text/html',
  css: 'text/css',
  mjs: 'text/javascript',
  js: /^(text|application)\/javascript$/,
  wasm: 'application/wasm',
  svg: 'image/svg+xml',
};
const sent = siteSent();
const named = (name) => /\.[0-9a-f]{8}\.[a-z]+$/.test(name);

// encoding: what a browser asking for "br, gzip" gets; headers: whether the caching and
// security headers come.
const servers = [
  { name: 'nginx with the lines of docs/web.md', start: (root) => startNginx(root), encoding: 'gzip', headers: true },
  { name: 'Apache with Debian\'s default modules', start: (root) => startApache(root, apacheDefaultModules),
    encoding: 'gzip', headers: false },
  { name: 'Apache with headers, expires, rewrite and brotli',
    start: (root) => startApache(root, [...apacheDefaultModules, 'headers', 'expires', 'rewrite', 'brotli']),
    encoding: 'br', headers: true },
  { name: 'Apache that reads no .htaccess, with the <Directory> block of docs/web.md',
    start: (root) => startApache(root, [...apacheDefaultModules, 'headers', 'brotli'], { allowOverride: 'None',
      extra: documentedBlock('apache config').replace('/var/www/shop/calculator', join(root, 'calculator')) }),
    encoding: 'br', headers: true },
  { name: 'lighttpd with the lines of docs/web.md', start: (root) => startLighttpd(root, [documentedBlock('lighttpd config')]),
    encoding: 'br', headers: true, year: 'max-age=31536000' },
  { name: 'Caddy with the lines of docs/web.md', start: (root) => startCaddy(root, `${documentedBlock('caddy config')}\n\tfile_server`),
    encoding: 'br', headers: true },
];

// tools/check-site on an address: its exit status and what it printed.
function checkSite(address, ...options) {
  try {
    return { status: 0, output: execFileSync(checkSiteTool, [...options, address], { encoding: 'utf8' }) };
  } catch (error) {
    return { status: error.status, output: `${error.stdout}${error.stderr}` };
  }
}
const checkSiteTool = fileURLToPath(new URL('../../tools/check-site', import.meta.url));

const decoded = (response) => {
  const encoding = response.headers['content-encoding'];
  if (encoding === 'br') return brotliDecompressSync(response.body);
  if (encoding === 'gzip') return gunzipSync(response.body);
  return response.body;
};

// Every file of the site, and the page, from `origin`: 200, its type, its content once unpacked;
// with `headers`, its cache lifetime (`year` for a named file) and nosniff; with `encoding`, sent
// in that encoding to a browser that takes brotli and gzip, and as it is to one that takes neither.
async function assertServed(origin, { headers, encoding = null, year = 'public, max-age=31536000, immutable' }) {
  for (const name of ['', ...sent]) {
    const path = `/calculator/${name}`;
    const response = await get(`${origin}${path}`, { 'Accept-Encoding': 'br, gzip' });
    assert.equal(response.status, 200, path);
    const extension = name ? name.split('.').pop() : 'html';
    const type = response.headers['content-type'].split(';')[0];
    if (types[extension] instanceof RegExp) assert.match(type, types[extension], path);
    else assert.equal(type, types[extension], path);
    if (encoding) assert.equal(response.headers['content-encoding'], encoding, `${path} encoding`);
    assert.deepEqual(decoded(response), readFileSync(join(siteDir, name || 'index.html')), `${path} content`);
    if (encoding) assert.match(response.headers.vary ?? '', /Accept-Encoding/i, `${path} Vary`);
    if (headers) {
      assert.equal(response.headers['cache-control'],
        named(name) ? year : 'no-cache', `${path} Cache-Control`);
      assert.equal(response.headers['x-content-type-options'], 'nosniff', path);
    }
    if (!encoding) continue;
    // A browser that takes no compression gets the file as it is.
    const plain = await get(`${origin}${path}`);
    assert.equal(plain.headers['content-encoding'], undefined, `${path} uncompressed`);
    assert.deepEqual(plain.body, readFileSync(join(siteDir, name || 'index.html')), `${path} uncompressed`);
  }
}

let browser;
before(async () => (browser = await launch()));
after(async () => browser?.close());

for (const server of servers) {
  describe(server.name, () => {
    let root;
    let running;
    before(async () => {
      root = documentRoot(siteDir);
      running = await server.start(root);
    });
    after(async () => {
      await running?.stop();
      rmSync(root, { recursive: true, force: true });
    });

    test('every file with its type, compressed, with its cache lifetime', async () => {
      await assertServed(running.origin, { headers: server.headers, encoding: server.encoding, year: server.year });
      if (server.headers) {
        const page = await get(`${running.origin}/calculator/`);
        // The same script-src as the page's own policy: its inline request's hash included.
        const own = /script-src [^;]*/.exec(readFileSync(join(siteDir, 'index.html'), 'utf8'))[0];
        assert.ok(page.headers['content-security-policy'].includes(own), page.headers['content-security-policy']);
        assert.match(page.headers['content-security-policy'], /frame-ancestors 'self'/);
      }
      // A named file that is not there is no file for a year: its 404 carries no lifetime.
      for (const name of ['core.0123abcd.wasm', 'calculator.0123abcd.mjs', 'calculator.0123abcd.css']) {
        const missing = await get(`${running.origin}/calculator/${name}`);
        assert.equal(missing.status, 404, name);
        assert.doesNotMatch(missing.headers['cache-control'] ?? '', /max-age=[1-9]|immutable/, `${name} Cache-Control`);
        assert.equal(missing.headers.expires === undefined || Date.parse(missing.headers.expires) <= Date.now() + 60000, true,
          `${name} Expires`);
      }
      // What is the server's business only stays its own.
      assert.notEqual((await get(`${running.origin}/calculator/.htaccess`)).status, 200);
    });
  });
}

// Apache as hosts set it up: every AllowOverride a host gives the folder, every Options a
// hardened or a stock one has, with Debian's default modules, with mod_headers, and with a full
// host's. The page and every file come with their types, never a 403 or a 500; where the
// .htaccess is read and mod_headers is there, with their headers too.
describe('Apache as hosts set it up', () => {
  const moduleSets = {
    'default modules': apacheDefaultModules,
    'with headers': [...apacheDefaultModules, 'headers'],
    'with headers, expires, rewrite and brotli': [...apacheDefaultModules, 'headers', 'expires', 'rewrite', 'brotli'],
  };
  let root;
  before(() => (root = documentRoot(siteDir)));
  after(() => rmSync(root, { recursive: true, force: true }));
  for (const allowOverride of ['None', 'FileInfo', 'FileInfo Indexes', 'All']) {
    for (const options of ['None', 'FollowSymLinks', 'SymLinksIfOwnerMatch']) {
      for (const [modulesName, modules] of Object.entries(moduleSets)) {
        test(`AllowOverride ${allowOverride}, Options ${options}, ${modulesName}`, async () => {
          const running = await startApache(root, modules, { allowOverride, options });
          try {
            await assertServed(running.origin, { headers: allowOverride !== 'None' && modules.includes('headers') });
            assert.notEqual((await get(`${running.origin}/calculator/.htaccess`)).status, 200);
            assert.equal(running.errors(), '');
          } finally {
            await running.stop();
          }
        });
      }
    }
  }
});

// tools/check-site on the servers shops run, as they come and with the lines of docs/web.md, and on an
// admin's usual mistakes: its verdict (the page cannot work here, works slower or less safe,
// all holds) and the cause it names, beside what Chromium makes of the same page in the same
// row, so that the tool and the browser can never disagree. failure: what the page says when it
// cannot start; said: what the browser's console says of it where the page works all the same.
describe('tools/check-site and the browser agree', () => {
  const readmeNginx = documentedBlock('nginx config');
  const wasm = sent.find((name) => name.startsWith('core.') && name.endsWith('.wasm'));
  const rows = [
    { name: 'nginx with the lines of docs/web.md', start: (root) => startNginx(root), verdict: 'holds' },
    { name: 'nginx of a PHP site (index index.php, its own asset rules) with the lines of docs/web.md',
      start: (root) => startNginxServer(root, `${nginxPhpSite}\n${readmeNginx}`), verdict: 'holds' },
    { name: 'nginx of a PHP site with the lines of docs/web.md as they were (no index, no ^~)',
      start: (root) => startNginxServer(root, `${nginxPhpSite}\n${readmeNginx.replace('location ^~ /calculator/ {\n    index index.html;', 'location /calculator/ {')}`),
      verdict: 'fault', cause: /HTTP 403 for the folder, though its index\.html is served[^\n]*index index\.html;/ },
    { name: 'nginx as Debian installs it', start: (root) => startNginxServer(root, nginxDefaultSite), verdict: 'fault',
      cause: /FAULT {3}sent as a type browsers refuse for a module[^\n]*calculator\.[0-9a-f]{8}\.mjs \(application\/octet-stream\)\]\n {8}mend: on nginx, the nginx lines of docs\/web\.md/ },
    { name: 'nginx: the year-long lines kept "always"', start: (root) => startNginx(root, (lines) => lines.replaceAll('immutable";', 'immutable" always;')),
      verdict: 'advice', cause: /ADVICE {2}a named file that is not there answers 404 with Cache-Control[^\n]*\n {8}mend: on nginx, drop "always"/ },
    { name: 'nginx: a policy header of an older manual, without the inline request\'s hash',
      start: (root) => startNginx(root, (lines) => lines.replace(/ 'sha256-[^']*'/, '')), verdict: 'advice', cause: /script-src lacks 'sha256-/,
      said: /^Executing inline script violates the following Content Security Policy directive/ },
    { name: 'nginx: a policy header without wasm-unsafe-eval', start: (root) => startNginx(root, (lines) => lines.replace(" 'wasm-unsafe-eval'", '')),
      verdict: 'fault', cause: /script-src refuses WebAssembly/ },
    { name: 'nginx: index.html edited by hand, its compressed copies stale', start: (root) => startNginx(root),
      change: (dir) => writeFileSync(join(dir, 'index.html'), `${readFileSync(join(dir, 'index.html'), 'utf8')}<!-- edited -->`),
      verdict: 'fault', cause: /the page: its gzip copy differs from the file/, priced: true },
    { name: 'nginx: the manifest of another build', start: (root) => startNginx(root),
      change: (dir) => copyFileSync(join(otherSite, 'manifest.txt'), join(dir, 'manifest.txt')),
      verdict: 'fault', cause: /which manifest\.txt \(build [0-9a-f]{16}\) does not: an upload mixed two builds/, priced: true },
    { name: 'nginx: a named file missing', start: (root) => startNginx(root),
      change: (dir) => ['', '.gz', '.br'].forEach((suffix) => rmSync(join(dir, `${wasm}${suffix}`))),
      verdict: 'fault', cause: /not there: the page cannot start without it[^\n]*core\.[0-9a-f]{8}\.wasm: HTTP 404/ },
    { name: 'nginx: the calculator published elsewhere than the address says', start: (root) => startNginx(root), address: '/calc/',
      verdict: 'fault', cause: /the page: HTTP 404: nothing of the calculator is at http:\/\/127\.0\.0\.1:\d+\/calc\// },
    // Apache's workers are nobody's when the tests run as root, as a server's are.
    { name: 'Apache: the calculator\'s folder left unreadable to the server', skip: process.getuid?.() !== 0 && 'needs root',
      start: (root) => startApache(root, apacheDefaultModules), change: (dir) => chmodSync(dir, 0o700),
      verdict: 'fault', cause: /the page: HTTP 403: the server may not read the folder or its files[^\n]*0755[^\n]*namei -m/ },
    { name: 'Apache as Debian sets it up (its default modules, AllowOverride None)',
      start: (root) => startApache(root, apacheDefaultModules, { allowOverride: 'None' }), verdict: 'advice',
      cause: /ADVICE {2}not "Cache-Control: no-cache"[^\n]*\n {8}mend: on Apache, mod_headers \(a2enmod headers\) with the folder's \.htaccess read/ },
    { name: 'Apache with the .htaccess read, on Debian\'s default modules', start: (root) => startApache(root, apacheDefaultModules),
      verdict: 'advice', cause: /not "Cache-Control: no-cache"/ },
    { name: 'Apache with the .htaccess read and mod_headers and mod_brotli',
      start: (root) => startApache(root, [...apacheDefaultModules, 'headers', 'brotli']), verdict: 'holds' },
    { name: 'Apache that reads no .htaccess, with the <Directory> block of docs/web.md',
      start: (root) => startApache(root, [...apacheDefaultModules, 'headers'], { allowOverride: 'None',
        extra: documentedBlock('apache config').replace('/var/www/shop/calculator', join(root, 'calculator')) }), verdict: 'holds' },
    { name: 'lighttpd as Debian installs it', start: (root) => startLighttpd(root), verdict: 'advice',
      cause: /ADVICE {2}sent uncompressed[^\n]*\n {8}mend: on lighttpd, server\.modules \+= \("mod_deflate"\)/ },
    { name: 'lighttpd with Debian\'s 20-deflate', start: (root) => startLighttpd(root, [lighttpdDeflate()]), verdict: 'advice',
      cause: /sent uncompressed[^\n]*core\.[0-9a-f]{8}\.mjs/ },
    { name: 'lighttpd with the lines of docs/web.md', start: (root) => startLighttpd(root, [documentedBlock('lighttpd config')]), verdict: 'holds' },
    { name: 'Caddy serving the files', start: (root) => startCaddy(root, '\tfile_server'), verdict: 'advice',
      cause: /sent uncompressed[^\n]*\n {8}mend: on Caddy, encode gzip/ },
    { name: 'Caddy with encode and precompressed', start: (root) => startCaddy(root, '\tencode gzip\n\tfile_server {\n\t\tprecompressed br gzip\n\t}'),
      verdict: 'advice', cause: /no "X-Content-Type-Options: nosniff"[^\n]*\n {8}mend: on Caddy/ },
    { name: 'Caddy with the lines of docs/web.md', start: (root) => startCaddy(root, `${documentedBlock('caddy config')}\n\tfile_server`), verdict: 'holds' },
    { name: 'python3 -m http.server', start: (root) => startPython(root), verdict: 'advice', cause: /python3 -m http\.server is for trying/ },
    { name: 'busybox httpd', start: (root) => startBusybox(root), verdict: 'fault',
      cause: /sent as a type browsers refuse for a module[^\n]*\(no type\)/, failure: /неверным типом \(без типа вместо JavaScript\)/ },
  ];

  // What the page does there: priced, or the message that it could not start.
  async function visit(address) {
    const page = await browser.newPage();
    try {
      const problems = [];
      page.on('pageerror', (error) => problems.push(error.message));
      page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
      await page.goto(address, { waitUntil: 'load' });
      const started = await page.waitForFunction(() => {
        const form = document.getElementById('Form1');
        if (!form) return 'no calculator';
        if (!document.getElementById('TabSheetJournal').disabled) return 'started';
        if (form.classList.contains('failed')) return 'failed';
        return false;
      }, { timeout: 15000 }).then((handle) => handle.jsonValue());
      if (started !== 'started') {
        const message = await page.evaluate(() => document.getElementById('StartFailure')?.innerText ?? '');
        return { priced: false, message };
      }
      await page.click('#ButtonJournalCalc');
      const prices = [await page.$eval('#EditPrice', (e) => e.value), await page.$eval('#EditPriceAll', (e) => e.value)];
      return { priced: prices.join(' ') === '57,44 5744', problems };
    } finally {
      await page.close();
    }
  }

  test('with no Node on the machine, it says so before anything else', () => {
    const run = spawnSync('/bin/sh', [checkSiteTool, 'http://127.0.0.1:9/calculator/'], { encoding: 'utf8', env: { PATH: '/nonexistent' } });
    assert.equal(run.status, 2, run.stderr);
    assert.match(run.stderr, /^check-site needs Node\.js 18 or newer: on Debian or Ubuntu, sudo apt-get install nodejs/);
  });

  for (const row of rows) {
    test(row.name, { skip: row.skip }, async () => {
      const root = documentRoot(siteDir);
      row.change?.(join(root, 'calculator'));
      const running = await row.start(root);
      const address = row.address ?? '/calculator/';
      try {
        const checked = checkSite(`${running.origin}${address}`);
        const summary = { holds: /\nall checks hold\n$/, advice: /\nthe page works here; \d+ advice/, fault: /\nthe page cannot work here: \d+ fault/ };
        assert.match(checked.output, summary[row.verdict]);
        assert.equal(checked.status, row.verdict === 'fault' ? 1 : 0, checked.output);
        if (row.cause) assert.match(checked.output, row.cause);
        if (row.verdict === 'advice') assert.equal(checkSite(`${running.origin}${address}index.html`, '--strict').status, 1);
        const seen = await visit(`${running.origin}${address}`);
        // A page whose compressed copy is stale still starts, from whichever copy it got; the
        // tool calls it a fault all the same, as the copies are of two builds.
        assert.equal(seen.priced, row.verdict !== 'fault' || Boolean(row.priced), JSON.stringify(seen));
        if (seen.priced) assert.deepEqual(seen.problems.filter((text) => !row.said?.test(text)), []);
        if (row.failure) assert.match(seen.message, row.failure);
      } finally {
        await running.stop();
        chmodSync(join(root, 'calculator'), 0o755);
        rmSync(root, { recursive: true, force: true });
      }
    });
  }
});
