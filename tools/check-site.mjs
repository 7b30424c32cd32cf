// The deployed calculator as a browser fetches it, checked for what breaks it for visitors or
// keeps it broken: types, compression, the cache lifetimes of the page, of the named files and
// of a missing one, the policy header, nosniff, every file the page names there and of this
// build, compressed copies equal to their file, a server that ignores the .htaccess.
//
//   tools/check-site https://www.shop.example/calculator/
//
// Prints one line a check, and exits with 0 only when every check holds.
import { createHash } from 'node:crypto';
import http from 'node:http';
import https from 'node:https';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

const address = process.argv[2];
if (!address || !/^https?:\/\//.test(address)) {
  console.error('usage: tools/check-site https://www.shop.example/calculator/');
  process.exit(2);
}
const base = new URL(address.endsWith('/') ? address : `${address}/`);
const faults = [];
const ok = (text) => console.log(`ok     ${text}`);
const fault = (text) => {
  faults.push(text);
  console.log(`FAULT  ${text}`);
};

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

const types = { html: 'text/html', css: 'text/css', mjs: 'text/javascript', js: 'text/javascript', wasm: 'application/wasm',
  svg: 'image/svg+xml' };
const yearLong = (value) => /immutable/.test(value ?? '') && Number(/max-age=(\d+)/.exec(value ?? '')?.[1] ?? 0) >= 31536000;
const apache = (response) => /apache/i.test(response.headers.server ?? '');
// Said once, after the faults it explains.
const hints = new Set();
const headersHint = (response) => {
  if (apache(response)) {
    hints.add('Apache sends none of the .htaccess\'s headers: the folder\'s .htaccess is not read (AllowOverride None) or '
      + 'mod_headers is off; enable mod_headers, or put the README\'s <Directory> block in the site\'s configuration.');
  }
  return '';
};

// One file: there, of its type, compressed where it should be, its copies equal to it.
async function checkFile(file, { lifetime }) {
  const url = new URL(file, base);
  const name = file || 'the page';
  const plain = await get(url, { 'Accept-Encoding': 'identity' });
  if (plain.status !== 200) {
    fault(`${name}: HTTP ${plain.status}; the page cannot start without it`);
    return null;
  }
  const extension = file ? file.split('.').pop() : 'html';
  const type = (plain.headers['content-type'] ?? '').split(';')[0].trim();
  if (type !== types[extension] && !(extension === 'js' && type === 'application/javascript')) {
    fault(`${name}: sent as "${type || 'no type'}", browsers need ${types[extension]}`);
  } else {
    ok(`${name}: ${type}`);
  }
  if (plain.headers['x-content-type-options'] !== 'nosniff') fault(`${name}: no "X-Content-Type-Options: nosniff"${headersHint(plain)}`);
  const cache = plain.headers['cache-control'];
  if (lifetime === 'year' && !yearLong(cache)) {
    fault(`${name}: Cache-Control "${cache ?? 'none'}": a named file should be kept a year, "public, max-age=31536000, immutable"${headersHint(plain)}`);
  } else if (lifetime === 'no-cache' && !/no-cache|max-age=0/.test(cache ?? '')) {
    fault(`${name}: Cache-Control "${cache ?? 'none'}": it must be asked for afresh each time ("no-cache"), or an update reaches returning visitors late${headersHint(plain)}`);
  } else {
    ok(`${name}: Cache-Control ${cache}`);
  }
  for (const encoding of ['gzip', 'br']) {
    const compressed = await get(url, { 'Accept-Encoding': encoding });
    const used = compressed.headers['content-encoding'];
    if (used !== encoding) continue;
    let body;
    try {
      body = decoded(compressed);
    } catch {
      fault(`${name}: its ${encoding} copy cannot be unpacked`);
      continue;
    }
    if (!body.equals(plain.body)) {
      fault(`${name}: its ${encoding} copy differs from the file (a copy left from another build, or the file edited by hand: rebuild and publish the folder whole)`);
    }
  }
  const compressed = await get(url, { 'Accept-Encoding': 'br, gzip' });
  if (!compressed.headers['content-encoding']) fault(`${name}: sent uncompressed to a browser that takes gzip and brotli`);
  return plain;
}

async function main() {
  const page = await checkFile('', { lifetime: 'no-cache' }).catch((error) => {
    fault(`the page: ${error.message}`);
    return null;
  });
  if (!page) return;
  const policy = page.headers['content-security-policy'];
  if (!policy) fault(`the page: no Content-Security-Policy header, so no frame-ancestors: any site may show the calculator in a frame${headersHint(page)}`);
  else if (!/frame-ancestors/.test(policy)) fault('the page: its Content-Security-Policy header names no frame-ancestors');
  else ok(`the page: Content-Security-Policy with ${/frame-ancestors[^;]*/.exec(policy)[0]}`);
  // The page's one inline script (the module's early request) runs only where the header allows
  // its hash too; without it the calculator still starts, a round trip later.
  const inline = /<script data-module="[^"]*">([^<]*)<\/script>/.exec(page.body.toString('utf8'))?.[1];
  if (policy && inline) {
    const hash = `'sha256-${createHash('sha256').update(inline).digest('base64')}'`;
    if (!/script-src[^;]*/.exec(policy)?.[0].includes(hash)) {
      fault(`the page: the Content-Security-Policy header's script-src lacks ${hash} (the README's lines have it): the calculator starts a round trip later`);
    }
  }

  const html = page.body.toString('utf8');
  const namePattern = /[\w-]+\.[0-9a-f]{8}\.(?:mjs|js|css|svg|wasm)/g;
  const named = new Set(html.match(namePattern) ?? []);
  const pageModule = [...named].find((name) => /^calculator\.[0-9a-f]{8}\.mjs$/.test(name));
  if (!pageModule) {
    fault('the page names no calculator.*.mjs: it is not the calculator\'s index.html, or it was edited by hand');
    return;
  }
  const contents = new Map();
  for (const name of [...named]) contents.set(name, await checkFile(name, { lifetime: 'year' }));
  // What the page's module names in turn: the core's loader and the module.
  const moduleText = contents.get(pageModule)?.body.toString('utf8') ?? '';
  for (const name of moduleText.match(namePattern) ?? []) {
    if (!contents.has(name)) contents.set(name, await checkFile(name, { lifetime: 'year' }));
  }
  const loaderName = [...contents.keys()].find((name) => /^core\.[0-9a-f]{8}\.mjs$/.test(name));
  const moduleName = [...contents.keys()].find((name) => /^core\.[0-9a-f]{8}\.wasm$/.test(name));
  const loader = loaderName && contents.get(loaderName)?.body.toString('utf8');
  const wasm = moduleName && contents.get(moduleName)?.body;
  if (loader && wasm) {
    const build = /const build = '([^']*)'/.exec(loader)?.[1];
    let found = 'none';
    try {
      const [section] = WebAssembly.Module.customSections(new WebAssembly.Module(wasm), 'journal-calculator-build');
      if (section) found = new TextDecoder().decode(section);
    } catch (error) {
      found = `unreadable (${error.message})`;
    }
    if (found === build) ok(`${moduleName}: of the page's build ${build}`);
    else fault(`${moduleName}: of build ${found}, the page of build ${build}: an upload mixed two builds`);
  }
  await checkFile('embed.js', { lifetime: 'no-cache' });

  // A named file that is not there: its 404 must not be kept, or a visitor who came during an
  // upload keeps it.
  const missing = await get(new URL('core.00000000.wasm', base));
  if (missing.status === 200) fault('a named file that is not there answers 200');
  else if (/immutable|max-age=[1-9]/.test(missing.headers['cache-control'] ?? '')) {
    fault(`a named file that is not there answers ${missing.status} with Cache-Control "${missing.headers['cache-control']}": a file missing during an upload stays missing for the browsers that asked (drop "always" from the named files' lines)`);
  } else {
    ok(`a named file that is not there: ${missing.status}, not kept`);
  }
  const hidden = await get(new URL('.htaccess', base));
  if (hidden.status === 200) fault('.htaccess is served to anyone who asks');
  else ok(`.htaccess: ${hidden.status}`);
}

main().then(() => {
  for (const hint of hints) console.log(`\n${hint}`);
  console.log(faults.length ? `\n${faults.length} fault(s) found` : '\nall checks hold');
  process.exit(faults.length ? 1 : 0);
}, (error) => {
  console.error(`check-site: ${error.message}`);
  process.exit(2);
});
