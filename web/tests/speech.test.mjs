// What a blind visitor hears: the page in Firefox under the Orca screen reader, on the X server and
// accessibility bus of tests/a11y-session.sh, keys pressed as a keyboard presses them (xdotool), and
// what Orca spoke read from its own record. One visit, step by step, from one table.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { loader, moduleFile, serve } from './support.mjs';

const core = await loader.loadCore(readFileSync(moduleFile));
const home = mkdtempSync(join(tmpdir(), 'jc-speech-'));
const log = join(home, 'orca.log');
const processes = [];
let server;

// Speech goes nowhere: speech-dispatcher's espeak-ng into a null sound device.
function quietSpeech() {
  const config = join(home, '.config', 'speech-dispatcher');
  mkdirSync(config, { recursive: true });
  if (existsSync('/etc/speech-dispatcher/modules')) cpSync('/etc/speech-dispatcher/modules', join(config, 'modules'), { recursive: true });
  const speechd = existsSync('/etc/speech-dispatcher/speechd.conf') ? readFileSync('/etc/speech-dispatcher/speechd.conf', 'utf8') : '';
  writeFileSync(join(config, 'speechd.conf'), speechd.replace(/^# *AudioOutputMethod .*$/m, 'AudioOutputMethod "alsa"'));
  writeFileSync(join(home, '.asoundrc'), 'pcm.!default {\n  type null\n}\n');
}

// A profile that opens the page alone, without a first-run tab or a browser's own page.
function firefoxProfile() {
  const profile = join(home, 'firefox');
  mkdirSync(profile);
  const prefs = {
    'browser.shell.checkDefaultBrowser': false,
    'browser.startup.homepage_override.mstone': 'ignore',
    'startup.homepage_welcome_url': '',
    'startup.homepage_welcome_url.additional': '',
    'browser.aboutwelcome.enabled': false,
    'datareporting.policy.dataSubmissionEnabled': false,
    'toolkit.telemetry.reportingpolicy.firstRun': false,
    'app.update.disabledForTesting': true,
    'browser.safebrowsing.malware.enabled': false,
    'browser.safebrowsing.phishing.enabled': false,
    'network.captive-portal-service.enabled': false,
    'network.connectivity-service.enabled': false,
    'browser.newtabpage.enabled': false,
    'intl.accept_languages': 'ru-RU',
    'intl.locale.requested': 'ru-RU',
  };
  writeFileSync(join(profile, 'user.js'), Object.entries(prefs).map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join(''));
  return profile;
}

// Orca writes its record in large blocks: opened line by line, each utterance is there once said.
function lineBufferedLog() {
  const dir = join(home, 'python');
  mkdirSync(dir);
  writeFileSync(join(dir, 'sitecustomize.py'), `import builtins, os
_open, _log = builtins.open, os.environ.get("JC_ORCA_LOG")
def _line_buffered(file, mode="r", *args, **kwargs):
    if _log and isinstance(file, str) and os.path.abspath(file) == _log and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return _open(file, mode, *args, **kwargs)
builtins.open = _line_buffered
`);
  return dir;
}

const environment = () => ({ ...process.env, HOME: home, LANG: 'ru_RU.UTF-8', LC_ALL: 'ru_RU.UTF-8', LANGUAGE: 'ru', GNOME_ACCESSIBILITY: '1' });
const start = (command, args) => {
  const child = spawn(command, args, { env: environment(), stdio: 'ignore', detached: true });
  processes.push(child);
  return child;
};

// Everything Orca has spoken so far.
function spoken() {
  const text = existsSync(log) ? readFileSync(log, 'latin1') : '';
  return [...Buffer.from(text, 'latin1').toString('utf8').matchAll(/SPEECH OUTPUT: '(.*?)'\s*(?:\{.*)?$/gm)].map((m) => m[1]);
}

// What Orca says after `action`: its speech until all of `expected` is heard and a second more
// has passed, or until it has had twenty seconds.
async function heardAfter(action, expected) {
  const before = spoken().length;
  await action?.();
  const heard = () => spoken().slice(before).join(' | ');
  for (const started = Date.now(); Date.now() - started < 20000;) {
    await new Promise((done) => setTimeout(done, 250));
    if (expected.every((pattern) => pattern.test(heard()))) {
      await new Promise((done) => setTimeout(done, 1000));
      break;
    }
  }
  return heard();
}

const keys = (...names) => async () => {
  for (const name of names) {
    execFileSync('xdotool', ['key', '--clearmodifiers', name]);
    await new Promise((done) => setTimeout(done, 300));
  }
};

before(async () => {
  quietSpeech();
  server = await serve();
  const python = lineBufferedLog();
  processes.push(spawn('orca', ['--debug-file', log], { env: { ...environment(), JC_ORCA_LOG: log, PYTHONPATH: python }, stdio: 'ignore', detached: true }));
  for (const started = Date.now(); !spoken().length; ) {
    if (Date.now() - started > 60000) throw new Error('Orca said nothing within a minute');
    await new Promise((done) => setTimeout(done, 250));
  }
});

after(async () => {
  for (const child of processes.reverse()) {
    try {
      process.kill(-child.pid, 'SIGTERM');
    } catch {
      // gone already
    }
  }
  await server?.close();
  // Orca's whole record, for a look at why it said what it said.
  if (process.env.JC_SPEECH_LOG && existsSync(log)) cpSync(log, process.env.JC_SPEECH_LOG);
  rmSync(home, { recursive: true, force: true });
});

const stale = 'расчет для прежних данных';
// Each step: what is done, and what must be heard after it (and what must not).
const steps = [
  ['the page opens: the focus said as the window says it', async () => {
    start('firefox-esr', ['--no-remote', '--profile', firefoxProfile(), `${server.origin}/`]);
    const [window] = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'firefox'], { encoding: 'utf8' }).split('\n');
    execFileSync('xdotool', ['windowfocus', '--sync', window]);
  }, [/цена \(руб\) только для чтения/, /Цена за одну расчетную единицу/]],
  // From the price to "Рассчитать" in the window's Tab order, then pressed.
  ['a calculation: the result said where the focus is', keys('Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'Tab', 'space'),
    [/Рассчитать/, /цена \(руб\) 57,44, стоимость 5744/]],
  ['a repair: 0 sheets become 1, said with the field\'s hint', keys('Tab', 'Tab', 'Tab', 'ctrl+a', '0'),
    [new RegExp(`Исправлено: 1\\. ${core.sheetCountHint}`)]],
  // Back to the run's cost, past the journal's tab and "Рассчитать".
  ['the stale cost: said as of the earlier inputs', keys(...Array(5).fill('shift+Tab')), [/стоимость.*5744/, new RegExp(stale)]],
  // On to the footer, past the choices and the fields.
  ['a stale order: "ЗАКАЗАТЬ" says that it orders the last calculation', keys(...Array(10).fill('Tab')),
    [/ЗАКАЗАТЬ/, new RegExp(core.staleOrderHint)]],
];

for (const [name, action, expected] of steps) {
  test(name, async () => {
    const heard = await heardAfter(action, expected);
    for (const pattern of expected) assert.match(heard, pattern);
    // Nothing English of the page's own.
    assert.doesNotMatch(heard.replace(/Mozilla Firefox|Firefox/g, ''), /\b(?:button|link|entry|read only|status)\b/i);
  });
}
