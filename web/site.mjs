// Puts the page together as the shop serves it: every file but index.html (and the host's embed
// script, whose address the shop's own pages carry) named after a hash of its content, so that a
// browser never mixes the files of two builds; the module marked with its build, which the
// loader checks; the shop's order address and site in the message shown when the calculator
// cannot start; the scripts and the style sheet minified, the page without its comments and
// indentation; a .gz and a .br beside every file a server may send compressed; and
// manifest.txt, which names the build and every file.
//
//   node site.mjs SOURCE_DIR MODULE ICON SITE_DIR --site=https://... [--theme-accent=#rrggbb
//        --theme-text=#rrggbb --theme-background=#rrggbb --theme-radius=N]
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';
import { buildSection, Core, instantiate } from './core.mjs';
import { manifestText } from './manifest.mjs';
import { ThemeError, themeNames, themeProperties } from './theme.mjs';

const [sourceDir, modulePath, iconPath, siteDir, ...options] = process.argv.slice(2);
const option = (name, fallback) => {
  const found = options.find((o) => o.startsWith(`--${name}=`));
  if (!found && fallback !== undefined) return fallback;
  if (!found) throw new Error(`site.mjs: --${name}= is missing`);
  return found.slice(name.length + 3);
};
const site = option('site');
// The shop's colours, if set: refused here, with the reason, as the page refuses them at run time.
const given = Object.fromEntries(themeNames.map((name) => [name, option(`theme-${name}`, '')]));
let themeRule = '';
if (Object.values(given).some(Boolean)) {
  try {
    const properties = themeProperties(given);
    themeRule = `\n/* The shop's colours, set when the site was built. */\n:root {\n${
      Object.entries(properties).map(([name, value]) => `  ${name}: ${value};\n`).join('')}}\n`;
  } catch (cause) {
    if (!(cause instanceof ThemeError)) throw cause;
    console.error(`site.mjs: the shop's colours are refused: ${cause.message}`);
    process.exit(1);
  }
}

const hash = (bytes) => createHash('sha256').update(bytes).digest('hex');
const source = (name) => readFileSync(join(sourceDir, name), 'utf8');

// Shipped minified: every visitor downloads the code, and only the code runs. esbuild parses
// what it shortens, so that a string or a template is kept as it is; a module's imports and
// exports keep their names, and a classic script's top level is left alone.
function esbuild(args, input) {
  try {
    return execFileSync('esbuild', ['--minify', '--log-level=warning', ...args],
      { input: input ?? '', encoding: 'utf8', stdio: ['pipe', 'pipe', 'inherit'] });
  } catch (cause) {
    throw new Error(`site.mjs: esbuild could not minify ${args[0]} (${cause.message})`);
  }
}
const scriptMinified = (text, sourceType) =>
  esbuild(['--loader=js', ...(sourceType === 'module' ? ['--format=esm'] : [])], text);
const styleMinified = (text) => esbuild(['--loader=css'], text);
// The page's module with its rooms, as one file; the loader and the theme stay files of their own.
const bundled = (entry) =>
  esbuild([entry, '--bundle', '--format=esm', '--external:./core.mjs', '--external:./theme.mjs']);

// The page's and the icon's comments and each line's indentation, outside scripts (whose text
// the page's policy hashes); a comment that stands alone goes with its line. Neither has a
// <pre> or a <textarea> with text, where a line's blanks would show.
function htmlTrimmed(text) {
  let out = '';
  let at = 0;
  for (let i = 0; i < text.length;) {
    if ((i === 0 || text[i - 1] === '\n') && (text[i] === ' ' || text[i] === '\t')) {
      let end = i;
      while (text[end] === ' ' || text[end] === '\t') ++end;
      out += text.slice(at, i);
      at = i = end;
    } else if (text.startsWith('<script', i)) {
      const end = text.indexOf('</script>', i);
      if (end < 0) throw new Error('site.mjs: a script of index.html never ends');
      i = end + 9;
    } else if (text.startsWith('<!--', i)) {
      const end = text.indexOf('-->', i + 4);
      if (end < 0) throw new Error('site.mjs: a comment of index.html never ends');
      let start = i;
      while (start > at && (text[start - 1] === ' ' || text[start - 1] === '\t')) --start;
      let after = end + 3;
      if ((start === 0 || text[start - 1] === '\n') && text[after] === '\n') ++after;
      out += text.slice(at, start);
      at = i = after;
    } else {
      ++i;
    }
  }
  return out + text.slice(at);
}

// Every reference must be found, so that a renamed file can never leave a stale one behind.
function replaceAll(text, from, to, where) {
  if (!text.includes(from)) throw new Error(`site.mjs: ${where} has no ${from}`);
  return text.split(from).join(to);
}

const htmlEscaped = (text) =>
  text.replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

// The module with a custom section naming its build: the hash of the module itself.
function markedModule(bytes) {
  const build = hash(bytes).slice(0, 16);
  const name = Buffer.from(buildSection);
  const content = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(build)]);
  if (content.length > 127) throw new Error('site.mjs: the build section needs a longer size');
  return { build, bytes: Buffer.concat([bytes, Buffer.from([0, content.length]), content]) };
}

const files = new Map(); // final name -> content
const roles = new Map(); // final name -> named (after its content), page (a fixed name), server
function hashed(base, extension, content) {
  const name = `${base}.${hash(content).slice(0, 8)}.${extension}`;
  files.set(name, content);
  roles.set(name, 'named');
  return name;
}

const module = markedModule(readFileSync(modulePath));
const wasm = hashed('core', 'wasm', module.bytes);
const loader = hashed('core', 'mjs',
  scriptMinified(replaceAll(source('core.mjs'), "'@BUILD@'", `'${module.build}'`, 'core.mjs'), 'module'));
const style = hashed('calculator', 'css', styleMinified(source('calculator.css') + themeRule));
const theme = hashed('theme', 'mjs', scriptMinified(source('theme.mjs'), 'module'));
const icon = hashed('icon', 'svg', htmlTrimmed(readFileSync(iconPath, 'utf8')));

// The addresses as the bundle writes them, between double quotes.
let page = bundled(join(sourceDir, 'calculator.mjs'));
page = replaceAll(page, '"./core.mjs"', `"./${loader}"`, 'calculator.mjs');
page = replaceAll(page, '"./theme.mjs"', `"./${theme}"`, 'calculator.mjs');
page = replaceAll(page, '"core.wasm"', `"${wasm}"`, 'calculator.mjs');
page = replaceAll(page, '"calculator.css"', `"${style}"`, 'calculator.mjs');
const script = hashed('calculator', 'mjs', page);

// The module started as the page starts it, so that a text the page takes and the module does
// not give stops the build here; then the order address, and as a mailto link carries it.
const instance = await instantiate(readFileSync(modulePath));
new Core(instance);
const core = instance.exports;
core.jc_order_address();
const output = new Uint16Array(core.memory.buffer, core.jc_output(), core.jc_output_size());
const texts = [];
for (let at = 0; at < output.length; at += 2 + texts.at(-1).length) {
  texts.push(String.fromCharCode(...output.subarray(at + 2, at + 2 + (output[at] | (output[at + 1] << 16)))));
}
const [email, mailto] = texts;
const host = new URL(site).host;
let html = htmlTrimmed(source('index.html'));
for (const [from, to] of [
  ['href="icon.svg"', `href="${icon}"`],
  ['href="calculator.css"', `href="${style}"`],
  ['href="core.mjs"', `href="${loader}"`],
  ['href="theme.mjs"', `href="${theme}"`],
  ['data-module="core.wasm"', `data-module="${wasm}"`],
  ['src="calculator.mjs"', `src="${script}"`],
  ['@ORDER_MAILTO@', htmlEscaped(mailto)],
  ['@ORDER_EMAIL@', htmlEscaped(email)],
  ['@SITE@', htmlEscaped(`${site}/`)],
  ['@SITE_HOST@', htmlEscaped(host)],
]) {
  html = replaceAll(html, from, to, 'index.html');
}
// The page's one inline script runs only if its hash is in the page's policy.
const inline = /<script data-module="[^"]*">([^<]*)<\/script>/.exec(html)?.[1];
if (!inline) throw new Error('site.mjs: index.html has no inline script for the module');
const inlineHash = createHash('sha256').update(inline).digest('base64');
if (!html.includes(`'sha256-${inlineHash}'`)) throw new Error(`site.mjs: the page's policy lacks 'sha256-${inlineHash}'`);
files.set('index.html', html);
files.set('embed.js', scriptMinified(source('embed.js'), 'script'));
files.set('.htaccess', source('htaccess'));
for (const name of ['index.html', 'embed.js']) roles.set(name, 'page');
roles.set('.htaccess', 'server');

// The manifest: the build and what checks it, and every file of the folder with its role, each
// compressed copy after its file. The tools, the tests and CI read the site from here, and
// check-site from the server.
const compressed = (name) => name !== '.htaccess';
const listed = [];
for (const [name, role] of roles) {
  listed.push({ role, name });
  if (compressed(name)) listed.push({ role, name: `${name}.gz` }, { role, name: `${name}.br` });
}
files.set('manifest.txt', manifestText({ build: module.build, section: buildSection, inline: `sha256-${inlineHash}`, files: listed }));

// The folder holds this build only.
rmSync(siteDir, { recursive: true, force: true });
mkdirSync(siteDir, { recursive: true });
for (const [name, content] of files) {
  writeFileSync(join(siteDir, name), content);
  if (!compressed(name) || name === 'manifest.txt') continue;
  const bytes = Buffer.from(content);
  // zopfli's gzip: any browser reads it, and it is some 5 % smaller than zlib's best.
  writeFileSync(join(siteDir, `${name}.gz`), execFileSync('zopfli', ['-c', join(siteDir, name)], { maxBuffer: 1 << 24 }));
  writeFileSync(join(siteDir, `${name}.br`), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
console.log(readdirSync(siteDir).filter((n) => !/\.(gz|br)$/.test(n)).sort().join(' '));
