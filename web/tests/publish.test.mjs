// tools/publish-web as shops run it, into a folder of its own and into a document root that holds
// the shop's site, on this machine and over ssh (a server of the test's own), three builds in a
// row under a umask that would hide what it writes: every file of the shop's stays byte for byte,
// only the build before the last stays of ours, every folder it makes is readable, the others keep
// their modes, and one ssh login serves a whole publish.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { chmodSync, cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync,
  writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { otherSite, siteDir, thirdBuild } from './support.mjs';
import { startSshd } from './servers.mjs';

const publishTool = fileURLToPath(new URL('../../tools/publish-web', import.meta.url));

// The shop's site as a WordPress host has it, certificate renewals and a bundle named as ours
// are included.
const shopFiles = {
  'index.php': '<?php define(\'WP_USE_THEMES\', true); require __DIR__ . \'/wp-blog-header.php\';\n',
  'robots.txt': 'User-agent: *\nDisallow: /wp-admin/\n',
  'wp-content/uploads/2026/12/journal.jpg': Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 0x4a, 0x46, 0x49, 0x46]),
  '.well-known/acme-challenge/Xy3-token': 'Xy3-token.account-key\n',
  'assets/main.1a2b3c4d.js': 'console.log("the shop\'s own bundle");\n',
  'main.0badc0de.css': 'body { margin: 0; }\n',
};
// What the shop puts beside the calculator once it is there, as docs/web.md asks.
const besideFiles = { 'screenshot.png': Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]) };

function writeTree(root, files) {
  for (const [path, content] of Object.entries(files)) {
    mkdirSync(dirname(join(root, path)), { recursive: true });
    writeFileSync(join(root, path), content);
  }
}
function assertTree(root, files, when) {
  for (const [path, content] of Object.entries(files)) {
    assert.ok(existsSync(join(root, path)), `${when}: ${path} is gone`);
    assert.deepEqual(readFileSync(join(root, path)), Buffer.from(content), `${when}: ${path} changed`);
  }
}

// tools/publish-web under umask 027, with the sshd's own ssh first on the PATH.
function publish(args, { bin = null } = {}) {
  const env = bin ? { ...process.env, PATH: `${bin}:${process.env.PATH}` } : process.env;
  const run = spawnSync('bash', ['-c', 'umask 027 && exec "$0" "$@"', publishTool, ...args], { encoding: 'utf8', env });
  return { status: run.status, output: `${run.stdout}${run.stderr}` };
}

// Over ssh where OpenSSH's server is installed (CI has it; a developer's machine need not).
const sshdThere = existsSync('/usr/sbin/sshd');
const remoteSkipped = sshdThere ? false : 'no OpenSSH server here (apt-get install openssh-server)';
let sshd;
let withoutRsync;
let third;
before(async () => {
  if (sshdThere) {
    sshd = await startSshd({ umask: 0o027 });
    withoutRsync = await startSshd({ path: '/nonexistent' });
  }
  third = thirdBuild();
});
after(async () => {
  await sshd?.stop();
  await withoutRsync?.stop();
  if (third) rmSync(third, { recursive: true, force: true });
});

const builds = () => [siteDir, otherSite, third];
const files = (dir) => readdirSync(dir).filter((name) => statSync(join(dir, name)).isFile());

// where: the folder published into, under the document root; args: the options and the
// destination as given for a site and that folder.
const rows = [
  { name: 'on this machine, into a new folder two levels down', where: 'journals/calculator', args: (site, path) => [site, path] },
  { name: 'on this machine, into the document root', where: '', args: (site, path) => [site, path] },
  { name: 'over ssh as user@host:port:/path with --identity, into a new folder two levels down',
    where: 'journals/calculator', remote: true,
    args: (site, path) => ['--identity', sshd.key, site, `${sshd.user}@127.0.0.1:${sshd.port}:${path}`] },
  { name: 'over ssh as ssh://user@host:port/path with -i, into the document root', where: '',
    remote: true, args: (site, path) => ['-i', sshd.key, site, `ssh://${sshd.user}@127.0.0.1:${sshd.port}${path}`] },
];

describe('three builds in a row', () => {
  for (const row of rows) {
    test(row.name, { skip: row.remote && remoteSkipped }, () => {
      const root = mkdtempSync(join(tmpdir(), 'jc-shop-'));
      try {
        chmodSync(root, 0o751);
        writeTree(root, shopFiles);
        const dest = row.where ? join(root, row.where) : root;
        const [first, second, last] = builds();
        let logins = row.remote ? sshd.logins() : 0;
        for (const [i, build] of builds().entries()) {
          const published = publish(row.args(build, dest), { bin: row.remote ? sshd.bin : null });
          assert.equal(published.status, 0, published.output);
          if (i === 0) writeTree(dest, besideFiles);
          const when = `after build ${i + 1}`;
          assertTree(root, shopFiles, when);
          assertTree(dest, besideFiles, when);
          for (const name of files(build)) {
            assert.deepEqual(readFileSync(join(dest, name)), readFileSync(join(build, name)), `${when}: ${name}`);
            assert.equal(statSync(join(dest, name)).mode & 0o777, 0o644, `${when}: ${name}'s mode`);
          }
          assert.ok(!readdirSync(dest).some((name) => name.startsWith('.publish-')), `${when}: a temporary file left`);
          if (row.remote) {
            assert.equal(sshd.logins() - logins, 1, `${when}: ssh logins`);
            logins = sshd.logins();
          }
        }
        // The last build's files and the one before's stay; the first's own are gone.
        const now = new Set(readdirSync(dest));
        for (const name of files(second)) assert.ok(now.has(name), `kept: ${name}`);
        const firstOwn = files(first).filter((name) => !files(second).includes(name) && !files(last).includes(name));
        assert.ok(firstOwn.length > 0);
        for (const name of firstOwn) assert.ok(!now.has(name), `gone: ${name}`);
        // The folders it made are readable; the document root keeps its own mode.
        assert.equal(statSync(root).mode & 0o777, 0o751, 'the document root\'s mode');
        if (row.where) {
          for (const folder of ['journals', 'journals/calculator']) {
            assert.equal(statSync(join(root, folder)).mode & 0o777, 0o755, `${folder}'s mode`);
          }
        }
      } finally {
        rmSync(root, { recursive: true, force: true });
      }
    });
  }
});

// A folder filled before publishes kept their list (by an older tools/publish-web, or by hand):
// the build its page names is taken for the calculator's, and goes two builds later, the shop's
// files beside it staying.
test('a folder the calculator was copied into before there was a list', () => {
  const root = mkdtempSync(join(tmpdir(), 'jc-shop-'));
  try {
    writeTree(root, shopFiles);
    const dest = join(root, 'calculator');
    cpSync(siteDir, dest, { recursive: true });
    writeTree(dest, besideFiles);
    for (const build of [otherSite, third]) {
      const published = publish([build, dest]);
      assert.equal(published.status, 0, published.output);
    }
    assertTree(root, shopFiles, 'after two builds');
    assertTree(dest, besideFiles, 'after two builds');
    const now = new Set(readdirSync(dest));
    for (const name of files(otherSite)) assert.ok(now.has(name), `kept: ${name}`);
    const firstOwn = files(siteDir).filter((name) => !files(otherSite).includes(name) && !files(third).includes(name));
    assert.ok(firstOwn.length > 0);
    for (const name of firstOwn) assert.ok(!now.has(name), `gone: ${name}`);
  } finally {
    rmSync(root, { recursive: true, force: true });
  }
});

// A file of the calculator's name that no publish wrote (WordPress's own .htaccess, the shop's
// index.html) is never written over: the publish stops before it writes anything. A login that
// fails, or a server without rsync, says so.
describe('what it refuses', () => {
  const refused = [
    { name: 'a document root with the shop\'s own .htaccess and index.html, on this machine', args: (site, path) => [site, path],
      output: /already holds \.htaccess index\.html, which no earlier publish/ },
    { name: 'the same over ssh', args: (site, path) => ['-i', sshd.key, site, `${sshd.user}@127.0.0.1:${sshd.port}:${path}`],
      remote: true, output: /already holds \.htaccess index\.html, which no earlier publish/ },
    { name: 'a key the server does not know', args: (site, path) => ['--port', String(sshd.port), '--identity', sshd.otherKey,
      site, `${sshd.user}@127.0.0.1:${path}`], remote: true, output: /could not log in to [^ ]+@127\.0\.0\.1 \(port \d+\)/ },
    { name: 'a server without rsync', args: (site, path) => ['-i', withoutRsync.key, site, `${withoutRsync.user}@127.0.0.1:${withoutRsync.port}:${path}`],
      remote: true, bin: () => withoutRsync.bin, output: /logged in to [^ ]+, but rsync does not answer there[^\n]*\n[^\n]*sudo apt-get install rsync/ },
  ];
  for (const row of refused) {
    test(row.name, { skip: row.remote && remoteSkipped }, () => {
      const root = mkdtempSync(join(tmpdir(), 'jc-shop-'));
      try {
        const own = { ...shopFiles, '.htaccess': 'RewriteEngine On\nRewriteRule . /index.php [L]\n', 'index.html': '<p>Our shop</p>\n' };
        writeTree(root, own);
        const before = readdirSync(root).sort();
        const published = publish(row.args(siteDir, root), { bin: row.remote ? (row.bin?.() ?? sshd.bin) : null });
        assert.equal(published.status, 1, published.output);
        assert.match(published.output, row.output);
        assertTree(root, own, 'refused');
        assert.deepEqual(readdirSync(root).sort(), before, 'nothing written');
      } finally {
        rmSync(root, { recursive: true, force: true });
      }
    });
  }
});
