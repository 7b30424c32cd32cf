// The site as real servers send it: Debian's nginx with the README's lines, Debian's Apache with
// the site's .htaccess on its default modules alone and with the modules of a full host. Each
// sends every file with its type, compressed, with its cache lifetime, and the page prices the
// defaults through it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { calculatorReady, launch, siteDir } from './support.mjs';
import { apacheDefaultModules, documentRoot, get, readmeBlock, startApache, startNginx } from './servers.mjs';

const types = {
  html: 'text/html',
  css: 'text/css',
  mjs: 'text/javascript',
  js: /^(text|application)\/javascript$/,
  wasm: 'application/wasm',
  svg: 'image/svg+xml',
};
const sent = readdirSync(siteDir).filter((name) => !/\.(gz|br)$/.test(name) && name !== '.htaccess');
const named = (name) => /\.[0-9a-f]{8}\.[a-z]+$/.test(name);

// encoding: what a browser asking for "br, gzip" gets; headers: whether the caching and
// security headers come.
const servers = [
  { name: 'nginx with the README\'s lines', start: (root) => startNginx(root), encoding: 'gzip', headers: true },
  { name: 'Apache with Debian\'s default modules', start: (root) => startApache(root, apacheDefaultModules),
    encoding: 'gzip', headers: false },
  { name: 'Apache with headers, expires, rewrite and brotli',
    start: (root) => startApache(root, [...apacheDefaultModules, 'headers', 'expires', 'rewrite', 'brotli']),
    encoding: 'br', headers: true },
  { name: 'Apache that reads no .htaccess, with the README\'s <Directory> block',
    start: (root) => startApache(root, [...apacheDefaultModules, 'headers', 'brotli'], { allowOverride: 'None',
      extra: readmeBlock('apache config').replace('/var/www/shop/calculator', join(root, 'calculator')) }),
    encoding: 'br', headers: true },
];

// tools/check-site on an address: its exit status and what it printed.
function checkSite(address) {
  try {
    return { status: 0, output: execFileSync(checkSiteTool, [address], { encoding: 'utf8' }) };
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
// with `headers`, its cache lifetime and nosniff; with `encoding`, sent in that encoding to a
// browser that takes brotli and gzip, and as it is to one that takes neither.
async function assertServed(origin, { headers, encoding = null }) {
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
        named(name) ? 'public, max-age=31536000, immutable' : 'no-cache', `${path} Cache-Control`);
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
      await assertServed(running.origin, { headers: server.headers, encoding: server.encoding });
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

    test('tools/check-site holds it right, or names what is wrong', () => {
      const checked = checkSite(`${running.origin}/calculator/`);
      if (server.headers) assert.equal(checked.status, 0, checked.output);
      else {
        assert.equal(checked.status, 1, checked.output);
        assert.match(checked.output, /FAULT {2}the page: Cache-Control "none"/);
        assert.match(checked.output, /the folder's \.htaccess is not read/);
      }
    });

    test('the page prices the defaults', async () => {
      const page = await browser.newPage();
      try {
        const problems = [];
        page.on('pageerror', (error) => problems.push(error.message));
        page.on('console', (message) => message.type() === 'error' && problems.push(message.text()));
        await page.goto(`${running.origin}/calculator/`, { waitUntil: 'load' });
        await calculatorReady(page);
        await page.click('#ButtonJournalCalc');
        assert.equal(await page.$eval('#EditPrice', (e) => e.value), '57,44');
        assert.equal(await page.$eval('#EditPriceAll', (e) => e.value), '5744');
        assert.deepEqual(problems, []);
      } finally {
        await page.close();
      }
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

// What an admin's mistakes look like to tools/check-site, on nginx with the README's lines made
// wrong as they are in practice: each named.
describe('tools/check-site names each fault', () => {
  const cases = [
    { name: 'the year-long lines kept "always": a 404 kept a year',
      edit: (lines) => lines.replaceAll('immutable";', 'immutable" always;'), fault: /not there answers 404 with Cache-Control/ },
    { name: 'index.html edited by hand: its compressed copies stale',
      change: (dir) => writeFileSync(join(dir, 'index.html'), `${readFileSync(join(dir, 'index.html'), 'utf8')}<!-- edited -->`),
      fault: /the page: its gzip copy differs from the file/ },
    { name: 'a named file missing', change: (dir) => {
      for (const suffix of ['', '.gz', '.br']) rmSync(join(dir, `${sent.find((n) => n.startsWith('core.') && n.endsWith('.wasm'))}${suffix}`));
    }, fault: /core\.[0-9a-f]{8}\.wasm: HTTP 404/ },
    { name: 'a policy header of an older README, without the inline request\'s hash',
      edit: (lines) => lines.replace(/ 'sha256-[^']*'/, ''), fault: /script-src lacks 'sha256-/ },
    { name: 'no types for the modules', edit: (lines) => lines.replaceAll('default_type "text/javascript; charset=utf-8";', ''),
      fault: /sent as "application\/octet-stream", browsers need text\/javascript/ },
  ];
  for (const row of cases) {
    test(row.name, async () => {
      const root = documentRoot(siteDir);
      row.change?.(join(root, 'calculator'));
      const running = await startNginx(root, row.edit);
      try {
        const checked = checkSite(`${running.origin}/calculator/`);
        assert.equal(checked.status, 1, checked.output);
        assert.match(checked.output, row.fault);
      } finally {
        await running.stop();
        rmSync(root, { recursive: true, force: true });
      }
    });
  }
});
