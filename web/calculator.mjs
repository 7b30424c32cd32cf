// The calculator's web page: the window's behaviour in a browser's terms. The core decides every
// text and number; this module only passes the page's events to it and shows what it returns.
const $ = (id) => document.getElementById(id);

// --- In a frame: the host page sizes it to the content ------------------------------------------

// Nothing but the height goes to the parent, whoever it is; the host's script takes it only from
// its own calculator frames, and answers with what the shop's page tells its calculator.
const framed = window.parent !== window;
if (framed) {
  let reported = 0;
  new ResizeObserver(() => {
    const height = Math.ceil(document.body.getBoundingClientRect().height);
    if (height !== reported) window.parent.postMessage((reported = height), '*');
  }).observe(document.body);
}

// The shop's colours are asked for with the core; a page whose theme module is missing keeps its own.
const themeModule = import('./theme.mjs');
themeModule.catch(() => {});

// What the shop's page announced through its embed script, once: its origin, the only one the
// page's events go to, and its address (the page the customer sees, where a link to this
// calculation leads); its colours; its address's presets, applied once the calculator works.
let host = null;
const hostAnnounced = new Promise((announce) => {
  if (!framed) return;
  const heard = (event) => {
    const data = event.data;
    if (event.source !== window.parent || typeof data !== 'object' || data === null
      || data.type !== 'journal-calculator:host') return;
    window.removeEventListener('message', heard);
    let address = null;
    try {
      const url = new URL(String(data.address));
      if (url.origin === event.origin && (url.protocol === 'https:' || url.protocol === 'http:')) address = url;
    } catch {
      // No address to link to: the link leads to the calculator itself.
    }
    // A sandboxed parent has no origin a message can be addressed to.
    host = { origin: event.origin === 'null' ? null : event.origin, address };
    // Heard as ready once dressed in the shop's colours, which the embed script waits for.
    (typeof data.theme === 'object' && data.theme !== null ? applyTheme(data.theme) : Promise.resolve())
      .finally(() => announce(host));
  };
  window.addEventListener('message', heard);
});

async function applyTheme(given) {
  let theme;
  try {
    theme = await themeModule;
  } catch (cause) {
    console.warn('The shop\'s colours are not applied: the theme module did not load', cause);
    return;
  }
  const names = theme.themeNames.filter((name) => typeof given[name] === 'string' && given[name] !== '');
  if (names.length === 0) return;
  const root = document.documentElement;
  const current = getComputedStyle(root);
  const base = {
    accent: current.getPropertyValue('--accent').trim(),
    text: current.getPropertyValue('--text').trim(),
    background: current.getPropertyValue('--face').trim(),
  };
  try {
    const properties = theme.themeProperties(Object.fromEntries(names.map((name) => [name, given[name]])), base);
    // Through the CSSOM, which the page's policy allows where a style attribute would be refused.
    for (const [name, value] of Object.entries(properties)) root.style.setProperty(name, value);
  } catch (cause) {
    if (!(cause instanceof theme.ThemeError)) throw cause;
    console.warn(`The shop's colours are refused and the page keeps its own: ${cause.message}`);
  }
}

// Told to the shop's page, and to no other: a namespaced message to the origin it announced.
function tell(name, detail) {
  if (!host?.origin) return;
  window.parent.postMessage({ type: `journal-calculator:${name}`, detail: detail ?? null }, host.origin);
}

// --- The window's layout only where its text fits it ----------------------------------------

// At desktop width the page is the window, sized in rem; a text larger than the root's (a
// minimum font size) or spaced wider (a user's style sheet) can need more room than its boxes
// have. Then the root is marked .large-text and the page takes its one-column layout, which
// grows with its text; asked again whenever a box or the window changes size.
const desktop = matchMedia('(min-width: 52.5em)');
function overflows(element) {
  return element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1;
}
// A link shown to copy scrolls inside its field, as any long address does.
function desktopFits() {
  const boxes = document.querySelectorAll('#PageControl1, #GroupBoxOtvet, #TabSheetJournal, fieldset.group, #SheetsRow, '
    + '#QuantityRow, #Panel1, button, input[type="text"]:not(#CalculationLink)');
  for (const box of boxes) if (overflows(box)) return false;
  for (const legend of document.querySelectorAll('fieldset.group > legend')) {
    if (legend.getBoundingClientRect().right > legend.parentElement.getBoundingClientRect().right + 1) return false;
  }
  return true;
}
function chooseLayout() {
  const root = document.documentElement;
  if (!desktop.matches) {
    root.classList.remove('large-text');
    return;
  }
  // Measured in the window's layout, and marked in the same frame: nothing flickers.
  root.classList.remove('large-text');
  if (!desktopFits()) root.classList.add('large-text');
}
chooseLayout();
desktop.addEventListener('change', chooseLayout);
{
  // Chosen in the next frame, not while sizes are being reported, so the choice's own change of
  // sizes is reported as any other.
  let queued = false;
  const watched = new ResizeObserver(() => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(() => {
      queued = false;
      chooseLayout();
    });
  });
  for (const element of document.querySelectorAll('legend, label, button, #SheetsRow, #QuantityRow, #Panel1, #Form1')) {
    watched.observe(element);
  }
}

// --- Start, or say why not ------------------------------------------------------------------

// The message stands in the page from the start, shown by the style sheet when no script has
// started the calculator in time; here it comes at once, and is said again.
function failedToStart(cause) {
  console.error('The calculator could not start:', cause);
  const form = $('Form1');
  form.classList.add('failed');
  form.removeAttribute('aria-busy');
  const message = $('StartFailure');
  // Where the browser runs no WebAssembly, a reload cannot help: it says so instead.
  if (typeof WebAssembly !== 'object') {
    $('StartFailureReload').hidden = true;
    $('StartFailureNoWasm').hidden = false;
  }
  message.replaceChildren(...[...message.childNodes].map((node) => node.cloneNode(true)));
}

// The module, as the page's first script asked for it; or asked for now, should that script not
// have run yet (it then finds the request made) or at all.
const moduleAddress = new URL('core.wasm', import.meta.url);
window.journalCalculatorModule ??= fetch(moduleAddress);
const module = window.journalCalculatorModule;
const loaderAddress = new URL('./core.mjs', import.meta.url);
let core;
let QuoteKind;
try {
  const loader = await import(loaderAddress.href).catch((cause) => {
    // Refused for its type, it is the server's fault: the page's first script says so.
    window.journalCalculatorRefused?.(loaderAddress.href);
    throw cause;
  });
  QuoteKind = loader.QuoteKind;
  try {
    core = await loader.loadCore(module);
  } catch (cause) {
    // What failed may be the browser's copy of an upload still under way (a file missing, one
    // half written): asked once more past the browser's cache before the page gives up.
    if (cause instanceof loader.CoreError && /no WebAssembly/.test(cause.message)) throw cause;
    console.warn('The calculator\'s module failed, asked once more:', cause);
    core = await loader.loadCore(fetch(moduleAddress, { cache: 'reload' }));
  }
} catch (cause) {
  failedToStart(cause);
}
// Without a core the rest of the page never runs: it stays as the message leaves it.
if (!core) await new Promise(() => {});

const memo = $('MemoDescription');
const sheets = $('EditJournalMassPage');
const quantity = $('EditJournalMass');
const groups = ['RGJournalFormat', 'RGJournalOrient', 'RGJournalMatPage', 'RGJournalMatOblojka'];
const groupTexts = {
  RGJournalFormat: core.formatTexts,
  RGJournalOrient: core.orientationTexts,
  RGJournalMatPage: core.paperTexts,
  RGJournalMatOblojka: core.coverTexts,
};
let calculated = false;
let quoteShown = false; // the printed quote is the last calculation's
let quotePage = null; // the address of the quote opened as a page of its own
let answerInSight = true;
let lastCalculation = null; // the six choices by their preset names, and the figures as shown

// The memo shows one text at a time; the last writer wins.
function showInMemo(text) {
  if (memo.value !== text) memo.value = text;
}

function selectedIndex(group) {
  const checked = document.querySelector(`input[name="${group}"]:checked`);
  return checked ? Number(checked.value) : -1;
}

// The decimal sign of the user's first preferred language.
function decimalSeparator() {
  const language = navigator.languages?.[0] ?? navigator.language;
  try {
    const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
    return part?.value || '.';
  } catch {
    return '.';
  }
}

// Read once the page is ready, while nobody waits (the browser's first number format takes
// tens of milliseconds), and again whenever the user's languages change.
let separator = null;
const readSeparator = () => (separator = decimalSeparator());
window.addEventListener('languagechange', readSeparator);

// --- A result that no longer matches the inputs ------------------------------------------------

// The figures keep their texts; they are greyed and described as of the previous choices until
// "Рассчитать" is pressed again, or the inputs are set back.
const staleDescribed = ['EditPrice', 'EditPriceAll', 'ButtonPrint', 'LabelDescription'];
let stale = false;
function showWhetherStale() {
  const now = calculated && !core.pricedFor(inputs());
  if (now === stale) return;
  stale = now;
  $('GroupBoxOtvet').classList.toggle('stale', stale);
  $('LabelStale').hidden = !stale;
  describeResult('StaleHint', stale);
}

// Said of the result beside its value: stale, or of prices no longer held.
function describeResult(hint, on) {
  for (const id of staleDescribed) {
    const ids = ($(id).getAttribute('aria-describedby') ?? '').split(' ').filter((d) => d && d !== hint);
    if (on) ids.push(hint);
    $(id).setAttribute('aria-describedby', ids.join(' '));
  }
}

function inputs() {
  return {
    format: selectedIndex('RGJournalFormat'),
    orientation: selectedIndex('RGJournalOrient'),
    paper: selectedIndex('RGJournalMatPage'),
    cover: selectedIndex('RGJournalMatOblojka'),
    sheets: sheets.value,
    quantity: quantity.value,
  };
}

// A double click on a price selects the whole of it, not the digits on one side of its comma.
for (const id of ['EditPrice', 'EditPriceAll']) {
  $(id).addEventListener('dblclick', (event) => {
    event.preventDefault();
    $(id).select();
  });
}

// --- The number fields ------------------------------------------------------------------------

function showCount(field) {
  if (field.getAttribute('role') === 'spinbutton') field.setAttribute('aria-valuenow', field.value);
}

// What the window's change event runs: the core's rules, with every nested run they make.
function fieldChanged(field, upper) {
  const repaired = core.repair(field.value, field.selectionStart ?? field.value.length, upper);
  if (!repaired) return; // longer than any field holds
  if (field.value !== repaired.text) field.value = repaired.text;
  field.setSelectionRange(repaired.caret, repaired.caret);
  showCount(field);
  if (field === sheets) showInMemo(core.sheetCountHint);
  showWhetherStale();
}

// An input method (a phone's keyboard, Chinese, Japanese or Korean input) composes its text
// before it commits it: meanwhile the field is left alone, and the committed text is repaired as
// if it had been typed at once. An engine that sends one more input event after the end finds
// the field repaired already, which the rules leave as it is.
for (const [field, upper] of [[sheets, core.maxSheets], [quantity, core.maxQuantity]]) {
  let composing = false;
  field.addEventListener('compositionstart', () => (composing = true));
  field.addEventListener('compositionend', () => {
    composing = false;
    fieldChanged(field, upper);
  });
  field.addEventListener('input', (event) => {
    if (!composing && !event.isComposing) fieldChanged(field, upper);
  });
}
quantity.addEventListener('click', (event) => {
  if (event.button === 0) showInMemo(core.quantityHint);
});

// A step writes the field's new text, which is a change of the field.
function spin(direction) {
  const next = core.step(sheets.value, direction);
  if (next === null) return;
  sheets.value = next;
  sheets.setSelectionRange(0, 0);
  fieldChanged(sheets, core.maxSheets);
}

sheets.addEventListener('keydown', (event) => {
  if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
  if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
    event.preventDefault();
    spin(event.key === 'ArrowUp' ? 1 : -1);
  }
});

// Held down, a spinner button repeats its step, as the window's does.
for (const [id, direction] of [['UpDownJournaMassPageUp', 1], ['UpDownJournaMassPageDown', -1]]) {
  const button = $(id);
  let delay = null;
  let repeat = null;
  const stop = () => {
    clearTimeout(delay);
    clearInterval(repeat);
    delay = repeat = null;
  };
  button.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    event.preventDefault(); // the focus stays where it is
    stop();
    spin(direction);
    delay = setTimeout(() => (repeat = setInterval(() => spin(direction), 60)), 400);
  });
  // WebKit still moves the focus on the press's mousedown.
  button.addEventListener('mousedown', (event) => event.preventDefault());
  for (const end of ['pointerup', 'pointerleave', 'pointercancel']) button.addEventListener(end, stop);
  // A click that came without a pointer press: assistive technology's own press.
  button.addEventListener('click', (event) => {
    if (event.detail === 0) spin(direction);
  });
}

// --- Choices ---------------------------------------------------------------------------------

for (const group of groups) {
  for (const radio of document.querySelectorAll(`input[name="${group}"]`)) {
    radio.addEventListener('change', () => {
      const text = groupTexts[group][selectedIndex(group)];
      if (text) showInMemo(text);
      showWhetherStale();
    });
  }
}

// --- The calculation -------------------------------------------------------------------------

function calculate() {
  const chosen = inputs();
  const result = core.calculate({ ...chosen, separator: separator ?? readSeparator(), date: new Date() });
  if (!result) return; // the input rules keep both counts within bounds
  $('EditPrice').value = result.unitText;
  $('EditPriceAll').value = result.runText;
  showInMemo(result.memo);
  $('LabelTariff').textContent = result.tariffNotice;
  $('LabelTariff').hidden = !result.tariffNotice;
  describeResult('LabelTariff', Boolean(result.tariffNotice));
  calculated = true;
  quoteShown = false;
  showWhetherStale();
  $('LabelZakaz').href = core.orderMail();
  lastCalculation = { ...presetsOf(chosen), unitPrice: result.unitText, runCost: result.runText };
  // A new calculation has a new link and a new order: what was shown of the last ones goes.
  $('LinkToCalculation').hidden = false;
  for (const id of ['LinkCopied', 'OrderCopied']) $(id).textContent = '';
  for (const id of ['CalculationLink', 'OrderText', 'OrderFallback']) $(id).hidden = true;
  tell('calculated', lastCalculation);
  announce(`${$('EditPriceLabel').textContent} ${result.unitText}, ${$('EditPriceAllLabel').textContent} ${result.runText}`
    + (result.tariffNotice ? `. ${result.tariffNotice}` : ''));
  // On a phone the answer is above the button: bring it into sight.
  if (!answerInSight) $('GroupBoxOtvet').scrollIntoView({ block: 'start' });
}

// Known without asking for a layout at each press.
new IntersectionObserver(([entry]) => (answerInSight = entry.intersectionRatio === 1), { threshold: 1 })
  .observe($('EditPrice'));

// Heard once, while the focus stays on the button.
function announce(text) {
  const status = $('Announcement');
  status.textContent = '';
  requestAnimationFrame(() => (status.textContent = text));
}

$('ButtonJournalCalc').addEventListener('click', calculate);

// --- The quote -------------------------------------------------------------------------------

function element(document, name, text, className) {
  const node = document.createElement(name);
  if (text !== undefined) node.textContent = text;
  if (className) node.className = className;
  return node;
}

// The quote's blocks as the page's elements, in `container` of `document`.
function buildQuote(container, blocks, document = window.document) {
  container.replaceChildren();
  const tags = {
    [QuoteKind.Title]: ['h1', 'quote-title'],
    [QuoteKind.Line]: ['p', 'quote-line'],
    [QuoteKind.Heading]: ['h2', 'quote-heading'],
    [QuoteKind.Remark]: ['p', 'quote-remark'],
    [QuoteKind.Closing]: ['p', 'quote-closing'],
  };
  for (const block of blocks) {
    if (block.kind !== QuoteKind.Table) {
      const [tag, className] = tags[block.kind] ?? ['p', 'quote-line'];
      container.append(element(document, tag, block.text, className));
      continue;
    }
    const table = element(document, 'table', undefined, 'quote-table');
    block.rows.forEach((cells, r) => {
      const row = element(document, 'tr');
      cells.forEach((cell, c) => {
        const header = block.headerRow && r === 0;
        const node = element(document, header ? 'th' : 'td', cell);
        if (header) node.scope = 'col';
        if (block.rightAligned.includes(c)) node.className = 'figure';
        row.append(node);
      });
      table.append(row);
    });
    container.append(table);
  }
}

// The quote's last line: the link that reopens its calculation.
function addLink(container, document = window.document) {
  container.append(element(document, 'p', `Ссылка на расчёт: ${calculationLink()}`, 'quote-line quote-link'));
}

// The printed page is the quote of the last calculation, made when it is printed. A print to a
// file is named after the page's title: while it prints, the quote's own name, so that each
// offer of a day has its own.
const pageTitle = document.title;
function prepareForPrinting() {
  if (!calculated) return;
  if (!quoteShown) {
    buildQuote($('Quote'), core.quote());
    addLink($('Quote'));
    quoteShown = true;
    document.body.classList.add('quoted');
  }
  document.title = core.quoteName(new Date()) ?? pageTitle;
}
window.addEventListener('beforeprint', prepareForPrinting);
window.addEventListener('afterprint', () => (document.title = pageTitle));

$('ButtonPrint').addEventListener('click', () => {
  if (!calculated) return;
  prepareForPrinting();
  tell('print', lastCalculation);
  window.print();
});

// The quote as a page of its own, to print or to save: made as a document, not as text.
$('LabelDescription').addEventListener('click', () => {
  if (!calculated) return;
  // Named as a saved file is named.
  const page = document.implementation.createHTMLDocument(core.quoteName(new Date()) ?? core.title);
  page.documentElement.lang = 'ru';
  const charset = page.createElement('meta');
  charset.setAttribute('charset', 'utf-8');
  const style = page.createElement('link');
  style.rel = 'stylesheet';
  style.href = new URL('calculator.css', import.meta.url).href;
  page.head.prepend(charset);
  page.head.append(style);
  const article = element(page, 'article', undefined, 'quote-page');
  buildQuote(article, core.quote(), page);
  addLink(article, page);
  page.body.append(article);
  if (quotePage) URL.revokeObjectURL(quotePage);
  // The document serialised as it stands, its doctype included.
  quotePage = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(page)], { type: 'text/html' }));
  window.open(quotePage, '_blank', 'noopener');
  tell('description', lastCalculation);
});

// --- Presets: the choices from an address ---------------------------------------------------

// The names a shop writes in a link, and the items they choose.
const presetGroups = {
  format: ['RGJournalFormat', ['A5', 'A4', 'A3']],
  orientation: ['RGJournalOrient', ['portrait', 'landscape']],
  paper: ['RGJournalMatPage', ['newsprint', 'offset']],
  cover: ['RGJournalMatOblojka', ['leatherette', 'cardboard']],
};
const presetFields = { sheets: [sheets, core.maxSheets], copies: [quantity, core.maxQuantity] };

// The inputs by their preset names: what a link to them carries.
function presetsOf(chosen) {
  const out = {};
  for (const [name, [, values]] of Object.entries(presetGroups)) out[name] = values[chosen[name]];
  out.sheets = chosen.sheets;
  out.copies = chosen.quantity;
  return out;
}

// Sets what `value(name)` names, each value through the rules of its control: an item by its name
// (a format's letter Latin or Cyrillic, any case), a number repaired as if typed over the field's
// text. What is not known is left at its default. A preset that sets anything opens priced.
function applyPresets(value) {
  let set = false;
  for (const [name, [group, values]] of Object.entries(presetGroups)) {
    const given = value(name);
    if (given === null) continue;
    const wanted = given.trim().toLowerCase().replace(/^а/, 'a');
    const index = values.findIndex((item) => item.toLowerCase() === wanted);
    if (index < 0) {
      console.info(`The preset ${name} has no item ${JSON.stringify(given.slice(0, 40))}: left as it is`);
      continue;
    }
    $(`${group}Item${index}`).checked = true;
    set = true;
  }
  for (const [name, [field, upper]] of Object.entries(presetFields)) {
    const given = value(name);
    if (given === null) continue;
    const repaired = core.repair(given, given.length, upper);
    if (!repaired) continue; // longer than any field holds
    field.value = repaired.text;
    showCount(field);
    set = true;
  }
  if (set) calculate();
  return set;
}

// --- A link to this calculation --------------------------------------------------------------

// The shop's page with the choices in its own address, namespaced so they cannot clash with the
// shop's parameters; standalone, the calculator's own address with them.
const hostPrefix = 'jc-';
function calculationLink() {
  const framedAt = host?.address;
  const link = new URL(framedAt ?? window.location.href);
  const prefix = framedAt ? hostPrefix : '';
  if (framedAt) {
    for (const name of [...link.searchParams.keys()]) if (name.startsWith(hostPrefix)) link.searchParams.delete(name);
  } else {
    link.search = '';
    link.hash = '';
  }
  const { unitPrice, runCost, ...choices } = lastCalculation;
  for (const [name, value] of Object.entries(choices)) link.searchParams.set(prefix + name, value);
  return link.href;
}

// Copies `text`, and says so; where the clipboard is refused (another origin's frame, a page not
// served securely), shows it in `field`, selected, and copies it from there if the browser lets it.
async function copy(text, field, status, [copied, selectedToCopy]) {
  let done = false;
  try {
    await navigator.clipboard.writeText(text);
    done = true;
    field.hidden = true;
  } catch {
    field.value = text;
    field.hidden = false;
    field.focus();
    field.select();
    try {
      done = document.execCommand('copy');
    } catch {
      done = false;
    }
  }
  status.textContent = '';
  requestAnimationFrame(() => (status.textContent = done ? copied : selectedToCopy));
}

$('LinkToCalculation').addEventListener('click', () => {
  if (!lastCalculation) return;
  copy(calculationLink(), $('CalculationLink'), $('LinkCopied'),
    ['Ссылка на расчёт скопирована', 'Ссылка на расчёт выделена: скопируйте её']);
});
$('CalculationLink').addEventListener('focus', (event) => event.target.select());

// --- Footer links ----------------------------------------------------------------------------

const pages = {
  LabelPricelist: 'priceList',
  LabelVerkanta: 'verkanta',
  LabelJournal: 'journals',
  LabelBlank: 'forms',
  LabelUdostov: 'certificates',
  LabelLiteratura: 'literature',
};
for (const [id, page] of Object.entries(pages)) $(id).href = core.pages[page];
for (const link of document.querySelectorAll('#Panel1 a')) link.removeAttribute('aria-disabled');

// Before the first calculation the e-mail order does nothing.
const order = $('LabelZakaz');
order.href = '#';
order.addEventListener('click', (event) => {
  if (!calculated) {
    event.preventDefault();
    return;
  }
  // The mail program opens, or nothing happens where there is none: the address and the order
  // to copy are shown beside it either way. Nothing is sent from here.
  const words = core.orderText();
  $('OrderAddress').textContent = words.email;
  $('OrderFallback').hidden = false;
  // Heard too, by a visitor who cannot see that it appeared: its words, the button's own left to the button.
  const said = [...$('OrderFallback').querySelector('p').childNodes].filter((node) => node.nodeName !== 'BUTTON');
  announce(said.map((node) => node.textContent).join('').replace(/\s+/g, ' ').trim().replace(/:$/, '.'));
  tell('order', lastCalculation);
});
$('CopyOrder').addEventListener('click', () => {
  const words = core.orderText();
  if (!words) return;
  copy(`${words.subject}\r\n\r\n${words.body}`, $('OrderText'), $('OrderCopied'),
    ['Заказ скопирован: вставьте его в письмо', 'Заказ выделен: скопируйте его и вставьте в письмо']);
});
$('OrderText').addEventListener('focus', (event) => event.target.select());

// --- Start -----------------------------------------------------------------------------------

for (const group of groups) {
  groupTexts[group].forEach((text, i) => ($(`${group}Help${i}`).textContent = text));
}
$('EditJournalMassPageHelp').textContent = core.sheetCountHint;
$('EditJournalMassHelp').textContent = core.quantityHint;
showInMemo(core.generalHelp);
$('StartFailure').remove();
$('TabSheetJournal').disabled = false;
$('ButtonPrint').disabled = false;
$('LabelDescription').disabled = false;
$('Loading').remove();
$('Form1').removeAttribute('aria-busy');
$('EditPrice').focus();
(window.requestIdleCallback ?? setTimeout)(() => separator ?? readSeparator());

// The choices in the calculator's own address (a product page's frame, a link to a calculation),
// then those in the shop's page's address, namespaced; the shop's page hears that it is ready.
const ownAddress = new URLSearchParams(window.location.search);
applyPresets((name) => ownAddress.get(name));
hostAnnounced.then(({ address }) => {
  tell('ready');
  const priced = address && applyPresets((name) => address.searchParams.get(hostPrefix + name));
  // Priced by the frame's own presets before the shop's page was there to hear it.
  if (!priced && lastCalculation) tell('calculated', lastCalculation);
});
