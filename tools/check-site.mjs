// The deployed calculator as a browser fetches it, every finding in one of three kinds:
//   FAULT   the page cannot work there (a file missing or of a type browsers refuse, a copy or a
//           module of another build, a policy that refuses it): exit 1;
//   ADVICE  the page works, but slower or less safe than it could (compression, cache lifetimes,
//           nosniff, the policy header, a 404 kept): each with the line that mends it on the
//           server that answered; exit 0, or 1 with --strict;
//   ok      what holds.
//
//   tools/check-site [--strict] https://www.shop.example/calculator/
import http from 'node:http';
import https from 'node:https';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { readManifest } from '../web/manifest.mjs';

const usage = 'usage: tools/check-site [--strict] https://www.shop.example/calculator/';
const args = process.argv.slice(2);
const strict = args.includes('--strict');
const address = args.find((arg) => !arg.startsWith('--'));
if (!address || !/^https?:\/\//.test(address) || args.some((arg) => arg.startsWith('--') && arg !== '--strict')) {
  console.error(usage);
  process.exit(2);
}
// The folder's address, given with its index.html or without, with its slash or without.
const base = new URL(address);
base.search = '';
base.hash = '';
base.pathname = base.pathname.replace(/\/index\.html?$/, '/').replace(/([^/])$/, '$1/');

function get(url, headers = {}) {
  return new Promise((done, fail) => {
    const client = url.protocol === 'https:' ? https : http;
    const request = client.get(url, { headers: { 'User-Agent': 'journal-calculator check-site', ...headers } }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.setTimeout(15000, () => request.destroy(new Error('no answer in 15 seconds')));
    request.on('error', fail);
  });
}

function decoded(response) {
  const encoding = response.headers['content-encoding'];
  if (encoding === 'br') return brotliDecompressSync(response.body);
  if (encoding === 'gzip') return gunzipSync(response.body);
  return response.body;
}

// --- The servers shops use, and what mends each finding on each ---------------------------------

let server = null;
const serverOf = (response) => {
  const name = response.headers.server ?? '';
  for (const [kind, pattern] of [['nginx', /nginx/i], ['Apache', /apache/i], ['lighttpd', /lighttpd/i],
    ['Caddy', /caddy/i], ['python', /python/i]]) {
    if (pattern.test(name)) return kind;
  }
  return null;
};
const mends = {
  types: {
    nginx: 'the nginx lines of docs/web.md: location ~ "\\.[0-9a-f]{8}\\.mjs$" { types { } default_type "text/javascript; charset=utf-8"; }',
    Apache: 'AddType "text/javascript; charset=utf-8" .mjs .js (the folder\'s .htaccess has it; AllowOverride FileInfo lets it work)',
    lighttpd: '$HTTP["url"] =~ "\\.mjs$" { mimetype.assign = (".mjs" => "text/javascript; charset=utf-8") } (Debian\'s own types have it right)',
    Caddy: 'header /calculator/*.mjs Content-Type "text/javascript; charset=utf-8"',
    other: 'send .mjs as text/javascript and .wasm as application/wasm (busybox httpd: the lines .mjs:text/javascript and .wasm:application/wasm in its httpd.conf)',
  },
  compression: {
    nginx: 'gzip_static on; gzip on; gzip_types text/css text/javascript application/wasm image/svg+xml; (the nginx lines of docs/web.md)',
    Apache: 'mod_deflate, which Debian enables, with the folder\'s .htaccess or the <Directory> block of docs/web.md: AddOutputFilterByType DEFLATE text/html text/css text/javascript application/wasm image/svg+xml',
    lighttpd: 'server.modules += ("mod_deflate") and deflate.mimetypes = ("text/html", "text/css", "text/javascript", "application/wasm", "image/svg+xml") (the lighttpd lines of docs/web.md)',
    Caddy: 'encode gzip, and file_server { precompressed br gzip } (the Caddy lines of docs/web.md)',
    other: 'send the .gz and .br copies beside each file, or compress text/html, text/css, text/javascript, application/wasm and image/svg+xml',
  },
  headers: {
    nginx: 'the nginx lines of docs/web.md in the server { } block that serves the site',
    Apache: 'mod_headers (a2enmod headers) with the folder\'s .htaccess read (AllowOverride FileInfo or All); where the host reads no .htaccess, the <Directory> block of docs/web.md',
    lighttpd: 'the lighttpd lines of docs/web.md (mod_setenv and mod_expire)',
    Caddy: 'the Caddy lines of docs/web.md (its header directives)',
    other: 'send the headers the lines of docs/web.md send: X-Content-Type-Options, Cache-Control (a year for the named files, no-cache for the rest) and the page\'s Content-Security-Policy',
  },
  'missing-kept': {
    nginx: 'drop "always" from the add_header Cache-Control lines of the named files, as in the lines of docs/web.md',
    Apache: 'set the year in a <FilesMatch> on the named files with "Header set", not "Header always set", as the .htaccess does',
    lighttpd: 'give the named files their year with mod_expire (expire.url), which leaves a 404 alone, as the lines of docs/web.md do',
    Caddy: 'match the named files with the file matcher too, as the lines of docs/web.md do',
    other: 'give the year only to a named file that is there, never to a 404',
  },
  hidden: {
    Apache: '<FilesMatch "^\\.ht"> Require all denied </FilesMatch>, as Debian\'s apache2.conf has it',
  },
};
// python's server has nothing to mend: it is for trying the page on one's own machine.
const mendFor = (kind) => {
  const line = mends[kind]?.[server] ?? mends[kind]?.other;
  if (!line || server === 'python') return null;
  return server ? `on ${server}, ${line}` : line;
};

// --- Findings ----------------------------------------------------------------------------------

const findings = [];
const ok = (text) => console.log(`ok      ${text}`);
// One finding of each kind, listing the files it holds for.
const noted = new Map();
const note = (level, key, text, mend, file) => {
  if (!noted.has(key)) {
    const entry = { level, text, mend, files: [] };
    noted.set(key, entry);
    findings.push(entry);
  }
  if (file) noted.get(key).files.push(file);
};
const fault = (text, mend = null, key = text, file = null) => note('FAULT', key, text, mend, file);
const advise = (key, text, mend = null, file = null) => note('ADVICE', key, text, mend, file);

const types = { html: ['text/html'], css: ['text/css'], wasm: ['application/wasm'], svg: ['image/svg+xml'] };
// Every JavaScript type a browser takes for a module or a script.
const javascript = /^(text\/(javascript(1\.[0-5])?|ecmascript|jscript|livescript|x-ecmascript|x-javascript)|application\/(javascript|ecmascript|x-ecmascript|x-javascript))$/;
const yearLong = (value) => Number(/max-age=(\d+)/.exec(value ?? '')?.[1] ?? 0) >= 31536000;

// One file: there, of a type browsers take, compressed where it could be, its copies equal to it.
// `role`: 'page', 'module', 'style', 'core', 'icon' or 'host script'.
async function checkFile(file, role) {
  const url = new URL(file, base);
  const name = file || 'the page';
  const plain = await get(url, { 'Accept-Encoding': 'identity' });
  server ??= serverOf(plain);
  if (plain.status !== 200) {
    const why = `${name}: HTTP ${plain.status}`;
    if (role === 'icon') advise(`icon-${file}`, `${why}: the page shows no icon`);
    else if (role === 'host script') advise('embed', `${why}: the shop's pages cannot size a calculator frame without it; publish the folder whole`);
    else if (role !== 'page') fault('not there: the page cannot start without it; publish the folder whole (tools/publish-web)', null, 'missing', why);
    return null;
  }
  const extension = file ? file.split('.').pop() : 'html';
  const type = (plain.headers['content-type'] ?? '').split(';')[0].trim().toLowerCase();
  const shown = type || 'no type';
  const nosniff = plain.headers['x-content-type-options'] === 'nosniff';
  if (extension === 'mjs' || extension === 'js') {
    if (javascript.test(type)) ok(`${name}: ${type}`);
    else if (role === 'module') fault('sent as a type browsers refuse for a module: they run one only when it comes as JavaScript (text/javascript)', mendFor('types'), 'module-type', `${name} (${shown})`);
    else if (nosniff) advise('embed', `${name}: sent as "${shown}" with nosniff: browsers refuse it, and the shop's pages cannot size a calculator frame`, mendFor('types'));
    else advise('embed-type', `${name}: sent as "${shown}"; browsers run it as a script still, but it should come as text/javascript`, mendFor('types'));
  } else if (types[extension].includes(type)) {
    ok(`${name}: ${type}`);
  } else if (role === 'page' || role === 'style') {
    fault(`${name}: sent as "${shown}"; browsers take it only as ${types[extension][0]}`, mendFor('types'));
  } else if (role === 'core') {
    advise('wasm-type', `${name}: sent as "${shown}", not application/wasm: the calculator starts, but cannot compile its core while it arrives`, mendFor('types'));
  } else {
    advise(`icon-${file}`, `${name}: sent as "${shown}", not ${types[extension][0]}: the page shows no icon`, mendFor('types'));
  }
  if (!nosniff) advise('nosniff', 'no "X-Content-Type-Options: nosniff": browsers may guess a type for a file the server sends without one', mendFor('headers'), name);
  const cache = plain.headers['cache-control'];
  if (role === 'page' || role === 'host script') {
    if (!/no-cache|max-age=0|no-store/.test(cache ?? '')) {
      advise('cache-page', 'not "Cache-Control: no-cache": browsers may keep an old copy, and an update reaches returning visitors late', mendFor('headers'), `${name} (${cache ?? 'none'})`);
    } else {
      ok(`${name}: Cache-Control ${cache}`);
    }
  } else if (!yearLong(cache)) {
    advise('cache-named', 'not kept a year ("Cache-Control: public, max-age=31536000, immutable"; its name changes with its content): a returning visitor asks for it again', mendFor('headers'), `${name} (${cache ?? 'none'})`);
  } else {
    ok(`${name}: Cache-Control ${cache}`);
  }
  let compressedOnce = false;
  for (const encoding of ['gzip', 'br']) {
    const compressed = await get(url, { 'Accept-Encoding': encoding });
    if (compressed.headers['content-encoding'] !== encoding) continue;
    compressedOnce = true;
    let body;
    try {
      body = decoded(compressed);
    } catch {
      fault(`${name}: its ${encoding} copy cannot be unpacked`);
      continue;
    }
    if (!body.equals(plain.body)) {
      fault(`${name}: its ${encoding} copy differs from the file (a copy left from another build, or the file edited by hand): rebuild and publish the folder whole`);
    }
  }
  if (!compressedOnce) advise('compression', 'sent uncompressed to a browser that takes gzip and brotli: the page comes slower', mendFor('compression'), name);
  return plain;
}

// Why the page itself cannot be had: what a 403 or a 404 means on a server.
async function explainPage(status) {
  if (status === 403) {
    const index = await get(new URL('index.html', base)).catch(() => null);
    if (index?.status === 200) {
      fault(`the page: HTTP 403 for the folder, though its index.html is served: the server does not take index.html as the folder's index (an "index index.php;" of a PHP site, say). nginx: index index.html; in the calculator's location (the lines of docs/web.md have it); Apache: DirectoryIndex index.html; lighttpd: index-file.names += ("index.html")`);
    } else {
      fault(`the page: HTTP 403: the server may not read the folder or its files. Each folder on the way must be readable by the server's user (0755, as tools/publish-web makes them) and each file 0644; on the server, namei -m /var/www/shop/calculator/index.html shows each folder's mode`);
    }
  } else if (status === 404) {
    fault(`the page: HTTP 404: nothing of the calculator is at ${base.href}. Publish the folder where this address leads (the server's root or alias for it), or give the address the folder has`);
  } else {
    fault(`the page: HTTP ${status}; the page cannot start without it`);
  }
}

// The policy header: it must allow what the page runs, and should name who may frame it.
function checkPolicy(page, manifest) {
  const policy = page.headers['content-security-policy'];
  if (!policy) {
    advise('policy', 'the page: no Content-Security-Policy header, so no frame-ancestors: any site may show the calculator in a frame', mendFor('headers'));
    return;
  }
  const directives = new Map(policy.split(';').map((part) => part.trim().split(/\s+/)).filter(([key]) => key)
    .map(([key, ...values]) => [key.toLowerCase(), values]));
  const scripts = directives.get('script-src') ?? directives.get('default-src');
  if (scripts && !scripts.includes("'self'") && !scripts.includes(base.origin) && !scripts.includes('*')) {
    fault('the page: the Content-Security-Policy header\'s script-src does not allow the page\'s own scripts (\'self\')');
  }
  if (scripts && !scripts.includes("'wasm-unsafe-eval'") && !scripts.includes("'unsafe-eval'")) {
    fault('the page: the Content-Security-Policy header\'s script-src refuses WebAssembly: it needs \'wasm-unsafe-eval\', as the lines of docs/web.md have it');
  }
  if (!directives.has('frame-ancestors')) {
    advise('policy', 'the page: its Content-Security-Policy header names no frame-ancestors: any site may show the calculator in a frame', mendFor('headers'));
  } else {
    ok(`the page: Content-Security-Policy with frame-ancestors ${directives.get('frame-ancestors').join(' ')}`);
  }
  // The page's one inline script (the module's early request) runs only where the header allows
  // its hash too, which the manifest names; without it the calculator still starts, a round trip
  // later.
  const inline = manifest?.inline;
  if (scripts && inline) {
    const hash = `'${inline}'`;
    if (!scripts.includes(hash)) {
      advise('policy-hash', `the page: the Content-Security-Policy header's script-src lacks ${hash} (the lines of docs/web.md have it): the calculator starts a round trip later`, mendFor('headers'));
    }
  }
}

async function main() {
  const first = await get(base, { 'Accept-Encoding': 'identity' }).catch((error) => {
    fault(`the page: ${error.message}`);
    return null;
  });
  if (!first) return;
  server = serverOf(first);
  if (first.status !== 200) {
    await explainPage(first.status);
    return;
  }
  const page = await checkFile('', 'page');
  if (!page) return;
  // The site's manifest names its build, the hash of the page's inline script, and its files.
  const listing = await get(new URL('manifest.txt', base), { 'Accept-Encoding': 'identity' }).catch(() => null);
  const manifest = listing?.status === 200 ? readManifest(listing.body.toString('utf8')) : null;
  checkPolicy(page, manifest);

  const html = page.body.toString('utf8');
  const namePattern = /[\w-]+\.[0-9a-f]{8}\.(?:mjs|js|css|svg|wasm)/g;
  const names = new Set(html.match(namePattern) ?? []);
  const pageModule = [...names].find((name) => /^calculator\.[0-9a-f]{8}\.mjs$/.test(name));
  if (!pageModule) {
    fault('the page names no calculator.*.mjs: it is not the calculator\'s index.html, or it was edited by hand');
    return;
  }
  const role = (name) => ({ mjs: 'module', css: 'style', wasm: 'core', svg: 'icon' })[name.split('.').pop()] ?? 'module';
  const contents = new Map();
  for (const name of names) contents.set(name, await checkFile(name, role(name)));
  // What the page's module names in turn: the core's loader and the module.
  const moduleText = contents.get(pageModule)?.body.toString('utf8') ?? '';
  for (const name of moduleText.match(namePattern) ?? []) {
    if (!contents.has(name)) contents.set(name, await checkFile(name, role(name)));
  }
  const moduleName = [...contents.keys()].find((name) => /^core\.[0-9a-f]{8}\.wasm$/.test(name));
  const wasm = moduleName && contents.get(moduleName)?.body;
  // The page and the module must be of the manifest's build.
  const build = manifest?.build;
  if (!build) {
    advise('manifest', `manifest.txt: ${listing ? `HTTP ${listing.status}` : 'no answer'}${manifest ? ', no build in it' : ''}: the folder was not published whole (tools/publish-web), so which build it holds is not known`);
  } else {
    const listed = new Set(manifest.files.filter(({ role }) => role === 'named').map(({ name }) => name));
    const strays = [...contents.keys()].filter((name) => !listed.has(name));
    if (strays.length) fault(`the page names ${strays.join(', ')}, which manifest.txt (build ${build}) does not: an upload mixed two builds; publish the folder whole`);
  }
  if (wasm && build) {
    let found = 'none';
    try {
      const [section] = WebAssembly.Module.customSections(new WebAssembly.Module(wasm), manifest.section ?? '');
      if (section) found = new TextDecoder().decode(section);
    } catch (error) {
      found = `unreadable (${error.message})`;
    }
    if (found === build) ok(`${moduleName}: of the page's build ${build}`);
    else fault(`${moduleName}: of build ${found}, the page of build ${build}: an upload mixed two builds; publish the folder whole`);
  }
  await checkFile('embed.js', 'host script');

  // A named file that is not there: its 404 should not be kept, or a visitor who came during an
  // upload keeps it.
  const missing = await get(new URL('core.00000000.wasm', base));
  if (missing.status === 200) {
    advise('missing-200', 'a named file that is not there answers 200: a visitor who comes during an upload gets something else in its place');
  } else if (/immutable|max-age=[1-9]/.test(missing.headers['cache-control'] ?? '')) {
    advise('missing-kept', `a named file that is not there answers ${missing.status} with Cache-Control "${missing.headers['cache-control']}": a file missing during an upload stays missing for the browsers that asked`, mendFor('missing-kept'));
  } else {
    ok(`a named file that is not there: ${missing.status}, not kept`);
  }
  // Apache's own files stay its own; elsewhere the .htaccess is only the calculator's rules.
  if (server === 'Apache') {
    const hidden = await get(new URL('.htaccess', base));
    if (hidden.status === 200) advise('hidden', '.htaccess is served to anyone who asks, and so may be the site\'s other .ht files', mendFor('hidden'));
    else ok(`.htaccess: ${hidden.status}`);
  }
}

const print = () => {
  for (const finding of findings) {
    const files = finding.files?.length ? ` [${finding.files.join(', ')}]` : '';
    console.log(`${finding.level.padEnd(7)} ${finding.text}${files}`);
    if (finding.mend) console.log(`        mend: ${finding.mend}`);
  }
  if (server === 'python' && findings.length) {
    console.log('\npython3 -m http.server is for trying the page on one\'s own machine; visitors want nginx, Apache, lighttpd or Caddy with the lines of docs/web.md');
  }
  const faults = findings.filter((finding) => finding.level === 'FAULT').length;
  const advice = findings.length - faults;
  if (faults) console.log(`\nthe page cannot work here: ${faults} fault(s)${advice ? `, and ${advice} advice` : ''}`);
  else if (advice) console.log(`\nthe page works here; ${advice} advice would make it faster or safer`);
  else console.log('\nall checks hold');
  return faults || (strict && advice) ? 1 : 0;
};

main().then(() => process.exit(print()), (error) => {
  console.error(`check-site: ${error.message}`);
  process.exit(2);
});
