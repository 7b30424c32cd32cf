// The servers shops use, each started as a process of the test's own on 127.0.0.1, with its own
// prefix and configuration, never the system's service: Debian's nginx with exactly docs/web.md's
// lines, and Debian's Apache with the site's own .htaccess.
import { execFileSync, spawn } from 'node:child_process';
import { chmodSync, cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir, userInfo } from 'node:os';
import { join } from 'node:path';

const documented = readFileSync(new URL('../../docs/web.md', import.meta.url), 'utf8');

// The code block under a marker of docs/web.md, the shop's manual for its site.
export function documentedBlock(marker) {
  const lines = documented.split('\n');
  const at = lines.indexOf(`<!-- ${marker} -->`);
  if (at < 0) throw new Error(`docs/web.md has no <!-- ${marker} -->`);
  const start = lines.findIndex((line, i) => i > at && line.startsWith('```'));
  const end = lines.findIndex((line, i) => i > start && line.startsWith('```'));
  return lines.slice(start + 1, end).join('\n');
}

// A port no one listens on now, for a server of the test's own: the system's choice or, on a
// machine that lets the tests have a range only, the next free one from JC_TEST_PORT_BASE up
// (test programs run side by side then each want a base of their own).
let nextPort = Number(process.env.JC_TEST_PORT_BASE) || 0;
export async function freePort() {
  for (;;) {
    const asked = nextPort;
    if (asked) nextPort = asked + 1;
    if (asked > 65535) throw new Error(`no free port from JC_TEST_PORT_BASE=${process.env.JC_TEST_PORT_BASE} up`);
    const server = createServer();
    const bound = await new Promise((done) => {
      server.once('error', () => done(false));
      server.listen(asked, '127.0.0.1', () => done(true));
    });
    if (!bound) {
      if (!asked) throw new Error('no free port');
      continue;
    }
    const { port } = server.address();
    await new Promise((done) => server.close(done));
    return port;
  }
}

// A document root with the site as /calculator/, readable by the user a server may switch to.
export function documentRoot(siteDir) {
  const root = mkdtempSync(join(tmpdir(), 'jc-root-'));
  chmodSync(root, 0o755);
  mkdirSync(join(root, 'calculator'));
  cpSync(siteDir, join(root, 'calculator'), { recursive: true });
  return root;
}

async function waitForPort(port, process, log) {
  for (let tries = 0; tries < 100; ++tries) {
    if (process.exitCode !== null) break;
    const up = await new Promise((done) => {
      const probe = request({ host: '127.0.0.1', port, path: '/', method: 'HEAD' }, (response) => {
        response.resume();
        done(true);
      });
      probe.on('error', () => done(false));
      probe.end();
    });
    if (up) return;
    await new Promise((done) => setTimeout(done, 100));
  }
  throw new Error(`the server did not start: ${existsSync(log) ? readFileSync(log, 'utf8') : ''}`);
}

function started(command, args, prefix, port, log, { env = process.env } = {}) {
  const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'pipe'], env });
  let errors = '';
  child.stderr.on('data', (data) => (errors += data));
  const stop = async () => {
    if (child.exitCode === null) {
      child.kill('SIGTERM');
      await new Promise((done) => child.once('exit', done));
    }
    rmSync(prefix, { recursive: true, force: true });
  };
  return waitForPort(port, child, log).then(
    () => ({ origin: `http://127.0.0.1:${port}`, stop, errors: () => errors }),
    async (error) => {
      await stop();
      throw new Error(`${error.message}${errors}`);
    });
}

// nginx as a process of its own, under a prefix of its own; `http` gives the rest of its http
// block for the port it listens on.
async function startOwnNginx(name, http) {
  const prefix = mkdtempSync(join(tmpdir(), `jc-${name}-`));
  const port = await freePort();
  const log = join(prefix, 'error.log');
  writeFileSync(join(prefix, 'nginx.conf'), `
daemon off;
master_process off;
pid ${prefix}/nginx.pid;
error_log ${log} warn;
events { worker_connections 64; }
http {
    access_log off;
    client_body_temp_path ${prefix}/body;
    proxy_temp_path ${prefix}/proxy;
    fastcgi_temp_path ${prefix}/fastcgi;
    uwsgi_temp_path ${prefix}/uwsgi;
    scgi_temp_path ${prefix}/scgi;
${http(port, prefix)}
}
`);
  return started('/usr/sbin/nginx', ['-p', prefix, '-c', join(prefix, 'nginx.conf')], prefix, port, log);
}

// nginx with the lines of docs/web.md in its server block; `edit` may change them as an admin would.
export function startNginx(root, edit = (lines) => lines) {
  return startNginxServer(root, edit(documentedBlock('nginx config')));
}

// nginx as Debian's nginx.conf has it (its types, gzip for HTML), with `server` the rest of the
// server block: Debian's default site's lines, a PHP site's, docs/web.md's.
export function startNginxServer(root, server) {
  return startOwnNginx('nginx', (port) => `
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    gzip on;
    server {
        listen 127.0.0.1:${port};
        root ${root};
${server}
    }`);
}
// Debian's default site.
export const nginxDefaultSite = `
        index index.html index.htm index.nginx-debian.html;
        location / { try_files $uri $uri/ =404; }`;
// A WordPress site, its PHP left out: the index, the front controller, long-kept assets.
export const nginxPhpSite = `
        index index.php;
        location / { try_files $uri $uri/ /index.php?$args; }
        location ~ \\.php$ { return 502; }
        location ~* \\.(js|css|png|jpg|jpeg|gif|ico|svg)$ { expires max; log_not_found off; }`;

// A caching proxy in front of `upstream`, as a CDN or the shop's own nginx is: it keeps what the
// upstream's headers allow, and nothing else, with no overrides of its own.
export function startCachingProxy(upstream) {
  return startOwnNginx('proxy', (port, prefix) => `
    proxy_cache_path ${prefix}/cache keys_zone=calculator:1m;
    server {
        listen 127.0.0.1:${port};
        location / {
            proxy_pass ${upstream};
            proxy_cache calculator;
        }
    }`);
}

// The modules Debian's apache2 enables when it is installed.
export const apacheDefaultModules = ['access_compat', 'alias', 'auth_basic', 'authn_core', 'authn_file', 'authz_core',
  'authz_host', 'authz_user', 'autoindex', 'deflate', 'dir', 'env', 'filter', 'mime', 'mpm_event', 'negotiation',
  'reqtimeout', 'setenvif', 'status'];

// Apache with these modules, each with Debian's own settings, and the site's .htaccess allowed
// as `allowOverride` says (All unless told), with the document root's Options if given.
// `extra` is more of the server's configuration, as an admin adds it.
export async function startApache(root, modules, { allowOverride = 'All', options = null, extra = '' } = {}) {
  const prefix = mkdtempSync(join(tmpdir(), 'jc-apache-'));
  chmodSync(prefix, 0o755);
  const port = await freePort();
  const log = join(prefix, 'error.log');
  const available = '/etc/apache2/mods-available';
  const includes = modules.flatMap((name) =>
    ['load', 'conf'].map((kind) => join(available, `${name}.${kind}`)).filter(existsSync).map((file) => `Include ${file}`));
  const asRoot = process.getuid?.() === 0;
  writeFileSync(join(prefix, 'apache2.conf'), `
ServerRoot ${prefix}
ServerName 127.0.0.1
Listen 127.0.0.1:${port}
PidFile ${prefix}/apache2.pid
DefaultRuntimeDir ${prefix}
Mutex file:${prefix} default
ErrorLog ${log}
LogLevel warn
${asRoot ? 'User nobody\nGroup nogroup' : ''}
${includes.join('\n')}
DocumentRoot ${root}
<Directory />
    AllowOverride None
    Require all denied
</Directory>
<Directory ${root}>
    AllowOverride ${allowOverride}
    ${options === null ? '' : `Options ${options}`}
    Require all granted
</Directory>
DirectoryIndex index.html
# As Debian's apache2.conf has it.
AccessFileName .htaccess
<FilesMatch "^\\.ht">
    Require all denied
</FilesMatch>
${extra}
`);
  return started('/usr/sbin/apache2', ['-f', join(prefix, 'apache2.conf'), '-DFOREGROUND'], prefix, port, log);
}

// One request, the body as it came over the wire.
export function get(url, headers = {}) {
  return new Promise((done, fail) => {
    const asked = request(url, { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    asked.on('error', fail);
    asked.end();
  });
}

// sshd as a process of the test's own on 127.0.0.1, under `umask` as a server's may be, that
// lets in the current user with a key of its own; `bin` holds an ssh that knows its host key, to
// put first on the PATH of whatever logs in; `logins()` counts the connections made so far.
// `path`: the sessions' PATH, for a server that lacks a program.
export async function startSshd({ umask = 0o022, path = null } = {}) {
  const prefix = mkdtempSync(join(tmpdir(), 'jc-sshd-'));
  chmodSync(prefix, 0o755);
  const port = await freePort();
  for (const name of ['host', 'key', 'other-key']) {
    execFileSync('ssh-keygen', ['-q', '-t', 'ed25519', '-N', '', '-C', name, '-f', join(prefix, name)]);
  }
  cpSync(join(prefix, 'key.pub'), join(prefix, 'authorized_keys'));
  // As root, sshd wants the folder its privilege separation uses, which its service makes.
  if (process.getuid?.() === 0) mkdirSync('/run/sshd', { recursive: true, mode: 0o755 });
  writeFileSync(join(prefix, 'sshd_config'), `
Port ${port}
ListenAddress 127.0.0.1
HostKey ${prefix}/host
PidFile ${prefix}/sshd.pid
AuthorizedKeysFile ${prefix}/authorized_keys
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
PermitRootLogin prohibit-password
LogLevel VERBOSE
# A home of its own: the sessions start as on a server, with none of this machine's shell setup.
SetEnv HOME=${prefix}/home${path ? ` PATH=${path}` : ''}
`);
  mkdirSync(join(prefix, 'home'));
  const bin = join(prefix, 'bin');
  mkdirSync(bin);
  writeFileSync(join(bin, 'ssh'), `#!/bin/sh
exec /usr/bin/ssh -o UserKnownHostsFile=${prefix}/known_hosts -o StrictHostKeyChecking=accept-new -o IdentitiesOnly=yes "$@"
`, { mode: 0o755 });
  // Its log in a file, which the tests read while they wait for a tool of theirs.
  const log = join(prefix, 'sshd.log');
  const child = spawn('sh', ['-c', `umask ${umask.toString(8)} && exec /usr/sbin/sshd -D -E "$1" -f "$0"`,
    join(prefix, 'sshd_config'), log], { stdio: 'ignore' });
  const logged = () => (existsSync(log) ? readFileSync(log, 'utf8') : '');
  for (let tries = 0; !/Server listening/.test(logged()); ++tries) {
    if (child.exitCode !== null || tries > 100) throw new Error(`sshd did not start: ${logged()}`);
    await new Promise((done) => setTimeout(done, 100));
  }
  return {
    port,
    key: join(prefix, 'key'),
    otherKey: join(prefix, 'other-key'),
    bin,
    user: userInfo().username,
    logins: () => (logged().match(/Connection from /g) ?? []).length,
    stop: async () => {
      if (child.exitCode === null) {
        child.kill('SIGTERM');
        await new Promise((done) => child.once('exit', done));
      }
      rmSync(prefix, { recursive: true, force: true });
    },
  };
}

// A server of the test's own, under a prefix of its own that goes when it stops: `setup` writes
// its configuration for the port it listens on and gives back its command, arguments and options.
async function startProcess(name, setup) {
  const prefix = mkdtempSync(join(tmpdir(), `jc-${name}-`));
  const port = await freePort();
  const [command, args, options = {}] = setup(prefix, port);
  return started(command, args, prefix, port, join(prefix, 'error.log'), options);
}

// lighttpd as Debian's lighttpd.conf has it, with `enabled` the conf-enabled files' lines
// (Debian's 20-deflate, docs/web.md's), which come before mod_staticfile as there.
export function startLighttpd(root, enabled = []) {
  return startProcess('lighttpd', (prefix, port) => {
    writeFileSync(join(prefix, 'lighttpd.conf'), `
server.modules = ("mod_indexfile", "mod_access", "mod_alias", "mod_redirect")
server.document-root = "${root}"
server.errorlog = "${prefix}/error.log"
server.pid-file = "${prefix}/lighttpd.pid"
server.bind = "127.0.0.1"
server.port = ${port}
index-file.names = ("index.php", "index.html")
url.access-deny = ("~", ".inc")
static-file.exclude-extensions = (".php", ".pl", ".fcgi")
include_shell "/usr/share/lighttpd/create-mime.conf.pl"
${enabled.join('\n')}
server.modules += ("mod_dirlisting", "mod_staticfile")
`);
    return ['/usr/sbin/lighttpd', ['-D', '-f', join(prefix, 'lighttpd.conf')]];
  });
}
// Debian's conf-available/20-deflate.conf, compressing afresh each time rather than into the
// system's cache folder.
export const lighttpdDeflate = () => readFileSync('/etc/lighttpd/conf-available/20-deflate.conf', 'utf8')
  .replace(/^deflate\.cache-dir.*$/m, '');

// Caddy with `site` as its site block's lines after the root; nothing of it outside its prefix.
export function startCaddy(root, site) {
  return startProcess('caddy', (prefix, port) => {
    writeFileSync(join(prefix, 'Caddyfile'), `{
\tadmin off
\tauto_https off
}
http://127.0.0.1:${port} {
\troot * ${root}
${site}
}
`);
    return ['/usr/bin/caddy', ['run', '--config', join(prefix, 'Caddyfile'), '--adapter', 'caddyfile'],
      { env: { ...process.env, HOME: prefix, XDG_DATA_HOME: join(prefix, 'data'), XDG_CONFIG_HOME: join(prefix, 'config') } }];
  });
}

// python's http.server and busybox's httpd, as a developer tries a page.
export function startPython(root) {
  return startProcess('python', (prefix, port) => ['python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', root,
    String(port)]]);
}
export function startBusybox(root) {
  return startProcess('busybox', (prefix, port) => ['/usr/bin/busybox', ['httpd', '-f', '-p', `127.0.0.1:${port}`, '-h', root]]);
}
