// WebKit for the page's tests: WebKitGTK's MiniBrowser driven by WebKitWebDriver through
// selenium-webdriver, on an X server of its own (it has no headless mode). It offers the part of
// puppeteer's Browser and Page that the tests use, so that one table of tests runs in every engine.
//
// What the protocol lacks is made up here: the page's errors are collected in the page (there is
// no console log), a viewport narrower than the window's least width (447 px) is a frame of that
// width, and text no key can type is inserted as an input method would.
import { spawn } from 'node:child_process';
import { Builder, By, Origin } from 'selenium-webdriver';
import { freePort } from './servers.mjs';

const miniBrowser = process.env.JC_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const delay = (ms) => new Promise((done) => setTimeout(done, ms));

// The protocol's codes for the keys that are not characters.
const keys = {
  Backspace: '\uE003', Tab: '\uE004', Enter: '\uE007', NumpadEnter: '\uE007', Shift: '\uE008', Control: '\uE009',
  Alt: '\uE00A', Escape: '\uE00C', Space: ' ', PageUp: '\uE00E', PageDown: '\uE00F', End: '\uE010', Home: '\uE011',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015', Insert: '\uE016',
  Delete: '\uE017', '\t': '\uE004', '\n': '\uE007', '\r': '\uE007',
};
const keyValue = (key) => keys[key] ?? (/^Key[A-Z]$/.test(key) ? key.slice(3).toLowerCase() : key);

// Xvfb picks a free display and names it on the descriptor it is given, once it accepts clients;
// with JC_TEST_DISPLAY_BASE, the first free one from there up.
async function startDisplay() {
  const base = Number(process.env.JC_TEST_DISPLAY_BASE) || null;
  for (let asked = base; ; ++asked) {
    const xvfb = spawn('Xvfb', [...(base ? [`:${asked}`] : []), '-displayfd', '3', '-screen', '0', '1600x1200x24',
      '-nolisten', 'tcp', '-noreset'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    const number = await new Promise((done) => {
      let text = '';
      xvfb.stdio[3].on('data', (chunk) => {
        text += chunk;
        if (text.includes('\n')) done(text.trim());
      });
      xvfb.on('exit', () => done(null));
    });
    if (number) return { display: `:${number}`, stop: () => xvfb.kill() };
    if (!base || asked > base + 100) throw new Error('Xvfb did not start');
  }
}

export async function launchWebKit({ language = 'ru-RU' } = {}) {
  const x = await startDisplay();
  const port = await freePort();
  const locale = `${language.replace('-', '_')}.UTF-8`;
  const server = spawn(process.env.JC_WEBKITDRIVER ?? 'WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, DISPLAY: x.display, LANG: locale, LC_ALL: locale, LANGUAGE: language.replace('-', '_') },
  });
  // Both end with the tests, however they end.
  const stop = () => {
    server.kill();
    x.stop();
  };
  process.once('exit', stop);
  const base = `http://127.0.0.1:${port}`;
  for (let waited = 0; ; waited += 50) {
    try {
      if ((await fetch(`${base}/status`)).ok) break;
    } catch (error) {
      if (waited > 10000) throw error;
    }
    await delay(50);
  }
  const driver = await new Builder().usingServer(base).withCapabilities({
    browserName: 'MiniBrowser',
    'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
  }).build();
  const browser = new Browser(driver, stop);
  browser.home = await driver.getWindowHandle();
  browser.current = browser.home;
  return browser;
}

class Browser {
  webdriver = true;

  constructor(driver, stop) {
    this.driver = driver;
    this.stop = stop;
  }

  // The session's own window serves one page after another; a second page at once gets a window
  // of its own. A window opened and closed for each page would move the keyboard's focus about.
  async newPage() {
    if (!this.homeInUse) {
      this.homeInUse = true;
      return this.page(this.home);
    }
    await this.driver.switchTo().newWindow('window');
    this.current = await this.driver.getWindowHandle();
    this.frame = null;
    return this.page(this.current);
  }

  page(handle) {
    return new Page(this, handle);
  }

  async switchTo(page) {
    const to = this.driver.switchTo();
    if (this.current !== page.handle) {
      await to.window(page.handle);
      this.current = page.handle;
      this.frame = null;
    }
    // A page's frame is the path of frame elements down to its document.
    if (this.frame !== page.frame) {
      await to.defaultContent();
      for (const frame of page.frame ?? []) await to.frame(frame);
      this.frame = page.frame;
    }
  }

  handles() {
    return this.driver.getAllWindowHandles();
  }

  // The windows `action` opens, once they are there (or after `settle` ms, if `wanted` is 0).
  async windowsOpenedBy(action, { wanted = 1, settle = 5000 } = {}) {
    const before = new Set(await this.handles());
    await action();
    let opened = [];
    for (let waited = 0; waited < settle; waited += 50) {
      opened = (await this.handles()).filter((handle) => !before.has(handle));
      if (wanted && opened.length >= wanted) break;
      await delay(50);
    }
    return opened.map((handle) => this.page(handle));
  }

  // The session's end, after every test: a driver that fails to end it is said, not taken for a
  // fault of the page's, and the driver and its display end all the same.
  async close() {
    try {
      await this.driver.quit();
    } catch (error) {
      console.warn(`WebKit's driver did not end its session: ${error.message}`);
    } finally {
      this.stop();
    }
  }
}

class Page {
  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.frame = null;
    this.viewport = { width: 1280, height: 800 };
    this.keyboard = new Keyboard(this);
    this.mouse = new Mouse(this);
  }

  // The driver, switched to this page's window and frame.
  async driver() {
    await this.browser.switchTo(this);
    return this.browser.driver;
  }

  async find(selector) {
    return (await this.driver()).findElement(By.css(selector));
  }

  // Actions, built on a fresh builder of the driver's and performed; keys and buttons stay held
  // from one call to the next, as the protocol keeps them.
  async act(build) {
    await build((await this.driver()).actions({ async: true })).perform();
  }

  async setViewport(viewport) {
    this.viewport = viewport;
    // The window's frame and toolbar take their share of its size.
    const [width, height] = await this.evaluate(() => [outerWidth - innerWidth, outerHeight - innerHeight]);
    await (await this.driver()).manage().window().setRect({ width: Math.max(viewport.width, 447) + width, height: viewport.height + height });
  }

  // Narrower than the window can be, the page is shown in a frame of that width, held by the
  // server's empty "not found" page: about:blank, once navigated to, loads no frame in WebKit.
  async goto(url) {
    this.frame = null;
    const { width, height } = this.viewport;
    if (width >= await this.evaluate(() => window.innerWidth)) {
      await (await this.driver()).get(url);
      return;
    }
    await (await this.driver()).get(new URL('/.frame-holder', url).href);
    await this.evaluate((url, width, height) => {
      const frame = document.createElement('iframe');
      frame.title = 'calculator';
      frame.style.cssText = `border: 0; display: block; width: ${width}px; height: ${height}px`;
      frame.src = url;
      document.body.style.margin = '0';
      document.body.append(frame);
    }, url, width, height);
    this.frame = [await this.find('iframe')];
    await this.waitForFunction(() => document.readyState === 'complete' && location.href !== 'about:blank');
  }

  async url() {
    return (await this.driver()).getCurrentUrl();
  }

  // The document in the frame `selector` of this page's, driven as a page of its own.
  async contentFrame(selector) {
    const view = new Page(this.browser, this.handle);
    view.viewport = this.viewport;
    view.frame = [...(this.frame ?? []), await this.find(selector)];
    return view;
  }

  async title() {
    return (await this.driver()).getTitle();
  }

  async close() {
    const driver = await this.driver();
    if (this.handle === this.browser.home) {
      await driver.get('about:blank');
      this.browser.homeInUse = false;
      return;
    }
    await driver.close();
    this.browser.current = null;
    await driver.switchTo().window(this.browser.home);
    this.browser.current = this.browser.home;
    this.browser.frame = null;
  }

  // A function is called with the arguments; a text is run as a script's body.
  async evaluate(code, ...args) {
    const script = typeof code === 'string' ? code : `return (${code}).apply(null, arguments);`;
    return (await this.driver()).executeScript(script, ...args);
  }

  $eval(selector, code, ...args) {
    return this.evaluate(`const e = document.querySelector(arguments[0]);
      if (!e) throw new Error('no element ' + arguments[0]);
      return (${code}).apply(null, [e, ...Array.prototype.slice.call(arguments, 1)]);`, selector, ...args);
  }

  $$eval(selector, code, ...args) {
    return this.evaluate(`return (${code}).apply(null, [Array.from(document.querySelectorAll(arguments[0])),
      ...Array.prototype.slice.call(arguments, 1)]);`, selector, ...args);
  }

  async $(selector) {
    const element = await this.find(selector);
    return {
      boundingBox: () => this.evaluate((e) => {
        const box = e.getBoundingClientRect();
        return { x: box.x, y: box.y, width: box.width, height: box.height };
      }, element),
    };
  }

  async waitForFunction(code, { timeout = 30000 } = {}, ...args) {
    for (let waited = 0; ; waited += 50) {
      if (await this.evaluate(code, ...args)) return;
      if (waited > timeout) throw new Error(`waited ${timeout} ms for ${code}`);
      await delay(50);
    }
  }

  focus(selector) {
    return this.$eval(selector, (e) => e.focus());
  }

  async click(selector) {
    await (await this.find(selector)).click();
  }

  // Two clicks in a row at `x` px from the element's left edge, half way down.
  async doubleClick(selector, x) {
    const element = await this.find(selector);
    const width = await this.$eval(selector, (e) => e.getBoundingClientRect().width);
    await this.act((actions) => actions.move({ origin: element, x: Math.round(x - width / 2), y: 0 })
      .press().release().press().release());
  }

  async hover(selector) {
    const element = await this.find(selector);
    await this.$eval(selector, (e) => e.scrollIntoView({ block: 'nearest' }));
    await this.act((actions) => actions.move({ origin: element, x: 0, y: 0 }));
  }

  // Of what the screen shows: once the page has painted twice since.
  async screenshot() {
    await this.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    return Buffer.from(await (await this.driver()).takeScreenshot(), 'base64');
  }

  // What the page reported: errors and warnings written to the console, uncaught errors and
  // rejections. Collected from the moment this is called.
  async collectProblems() {
    await this.evaluate(() => {
      window.jcProblems = [];
      for (const level of ['error', 'warn']) {
        const write = console[level];
        console[level] = (...args) => {
          window.jcProblems.push(`console: ${args.join(' ')}`);
          write.apply(console, args);
        };
      }
      window.addEventListener('error', (e) => window.jcProblems.push(`page error: ${e.message}`));
      window.addEventListener('unhandledrejection', (e) => window.jcProblems.push(`page error: ${e.reason}`));
    });
  }

  problems() {
    return this.evaluate(() => window.jcProblems ?? []);
  }
}

// Keys go through the protocol's key actions, which hold a modifier from its down to its up; a
// character no key of the driver's layout makes is inserted as committed text, as puppeteer does.
class Keyboard {
  constructor(page) {
    this.page = page;
  }

  down(key) {
    return this.page.act((actions) => actions.keyDown(keyValue(key)));
  }

  up(key) {
    return this.page.act((actions) => actions.keyUp(keyValue(key)));
  }

  press(key) {
    const value = keyValue(key);
    return this.page.act((actions) => actions.keyDown(value).keyUp(value));
  }

  async type(text) {
    for (const character of text) {
      if (keys[character] || /^[\x20-\x7e]$/.test(character)) await this.press(character);
      else await this.page.evaluate((text) => document.execCommand('insertText', false, text), character);
    }
  }
}

class Mouse {
  constructor(page) {
    this.page = page;
  }

  move(x, y) {
    return this.page.act((actions) => actions.move({ origin: Origin.VIEWPORT, x: Math.round(x), y: Math.round(y) }));
  }

  down() {
    return this.page.act((actions) => actions.press());
  }

  up() {
    return this.page.act((actions) => actions.release());
  }
}
