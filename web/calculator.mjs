// The calculator's web page: the window's behaviour in a browser's terms. The core decides every
// text and number; the rooms in page/ only pass the page's events to it and show what it returns,
// sharing one state. This module starts them, or says why the calculator cannot start. The site
// ships it as one file (site.mjs), so the addresses of the other files are written here alone.
import { applyTheme } from './page/colours.mjs';
import { setUpComparison } from './page/compare.mjs';
import { $, announce } from './page/dom.mjs';
import { calculate, readSeparator, setUpForm, showInMemo } from './page/form.mjs';
import { framed, hostAnnounced, reportHeight, sayFrameFocus, tell } from './page/frame.mjs';
import { watchLayout } from './page/layout.mjs';
import { setUpLinks } from './page/order.mjs';
import { applyPresets, hostPrefix, resetForm, showNote } from './page/presets.mjs';
import { setUpQuote } from './page/quote.mjs';

// A script of the page's runs: the style sheet's wait for one that never comes is off.
document.documentElement.classList.add('watched');

const state = {
  core: null,
  host: null, // the shop's page, once it has announced itself
  styleAddress: new URL('calculator.css', import.meta.url).href,
  separator: null, // the decimal sign of the user's language
  calculated: false,
  stale: false,
  quoteShown: false, // the printed quote is the last calculation's
  answerInSight: true,
  lastCalculation: null, // the six choices by their preset names, and the figures as shown
  touched: false, // the visitor has changed an input
  greeting: null, // said with the first announcement after a slow start
  coreReady: null, // the core, once it is in
};
let coreIn;
state.coreReady = new Promise((done) => (coreIn = done));

reportHeight();
if (framed) document.documentElement.classList.add('framed');
// The shop's colours are asked for with the core; a page whose theme module is missing keeps its own.
const themeModule = import('./theme.mjs');
themeModule.catch(() => {});
// The shop's page's presets, while the visitor has not touched the form: the visitor's own input
// wins over an announcement that comes late or a page that moves on.
const hostPresets = (address, moved = false) => {
  if (state.touched || !address || !state.core) return false;
  // A page moved to another product: its presets alone, over the form as it opened.
  if (moved) resetForm();
  const { set, note } = applyPresets(state, new URL(address).searchParams, hostPrefix(state));
  if (set || (moved && state.calculated)) calculate(state);
  if (note || moved) showNote(note);
  return set;
};
const hostReady = hostAnnounced(state, (given) => applyTheme(themeModule, given), (address) => hostPresets(address, true));
watchLayout();

// --- Start, or say why not ------------------------------------------------------------------

// The message stands in the page from the start, shown by the style sheet when no script has
// started the calculator in time; here it comes at once, and is said again.
function failedToStart(cause) {
  console.error('The calculator could not start:', cause);
  const form = $('Form1');
  form.classList.add('failed');
  form.classList.remove('starting');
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
try {
  const loader = await import(loaderAddress.href).catch((cause) => {
    // Refused for its type, it is the server's fault: the page's first script says so.
    window.journalCalculatorRefused?.(loaderAddress.href);
    throw cause;
  });
  try {
    state.core = await loader.loadCore(module);
  } catch (cause) {
    // What failed may be the browser's copy of an upload still under way (a file missing, one
    // half written): asked once more past the browser's cache before the page gives up.
    if (cause instanceof loader.CoreError && /no WebAssembly/.test(cause.message)) throw cause;
    console.warn('The calculator\'s module failed, asked once more:', cause);
    state.core = await loader.loadCore(fetch(moduleAddress, { cache: 'reload' }));
  }
} catch (cause) {
  failedToStart(cause);
}
// Without a core the rest of the page never runs: it stays as the message leaves it.
if (!state.core) await new Promise(() => {});
coreIn(state.core);

setUpForm(state);
setUpQuote(state);
setUpComparison(state);
setUpLinks(state);
sayFrameFocus(state);

showInMemo(state.core.generalHelp);
$('StartFailure').remove();
$('TabSheetJournal').disabled = false;
$('ButtonPrint').disabled = false;
$('LabelDescription').disabled = false;
// Where the wait was said, its end is said too, once.
if ($('Loading').hasAttribute('data-said')) state.greeting = state.core.readyText;
$('Loading').remove();
$('Form1').classList.remove('starting');
(window.requestIdleCallback ?? setTimeout)(() => state.separator ?? readSeparator(state));

// The choices in the calculator's own address (a product page's frame, a link to a calculation),
// then those in the shop's page's address, namespaced; the shop's page hears that it is ready.
const own = applyPresets(state, new URLSearchParams(window.location.search));
if (own.set) calculate(state);
showNote(own.note);
if (state.greeting) announce(state.greeting);
state.greeting = null;
// The window's first focus, standalone, on the price as it opens; a little after the page has
// loaded, as a screen reader that is still telling of the loaded page (Orca in Firefox) passes over
// a focus that comes meanwhile. Not taken from a visitor who has moved it already. In a shop's page
// the focus is the visitor's to give, and focusing would scroll the shop's page to the frame.
if (!framed) {
  const focusPrice = () => setTimeout(() => $('Form1').contains(document.activeElement) || $('EditPrice').focus(), 300);
  if (document.readyState === 'complete') focusPrice();
  else window.addEventListener('load', focusPrice, { once: true });
}
hostReady.then(({ address }) => {
  tell(state, 'ready');
  const priced = hostPresets(address);
  // Priced by the frame's own presets before the shop's page was there to hear it.
  if (!priced && state.lastCalculation) tell(state, 'calculated', state.lastCalculation);
});
