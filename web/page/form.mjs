// The form: the choices, the two number fields with the sheets' spinner, the memo, and the
// calculation with its answer, marked stale while it no longer matches the inputs.
import { showComparison } from './compare.mjs';
import { $, announce, groups, showCount } from './dom.mjs';
import { framed, tell } from './frame.mjs';
import { fitFigures } from './layout.mjs';
import { presetsOf } from './presets.mjs';

export const sheets = () => $('EditJournalMassPage');
export const quantity = () => $('EditJournalMass');

// The memo shows one text at a time; the last writer wins. Its caret at the start, as the
// window's is, where a screen reader begins to read it.
export function showInMemo(text) {
  const memo = $('MemoDescription');
  if (memo.value === text) return;
  memo.value = text;
  memo.setSelectionRange(0, 0);
  memo.scrollTop = 0;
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
export function readSeparator(state) {
  return (state.separator = decimalSeparator());
}

export function inputs() {
  return {
    format: selectedIndex('RGJournalFormat'),
    orientation: selectedIndex('RGJournalOrient'),
    paper: selectedIndex('RGJournalMatPage'),
    cover: selectedIndex('RGJournalMatOblojka'),
    sheets: sheets().value,
    quantity: quantity().value,
  };
}

// --- A result that no longer matches the inputs ------------------------------------------------

// The figures keep their texts; they are greyed and described as of the previous choices until
// "Рассчитать" is pressed again, or the inputs are set back.
// "ЗАКАЗАТЬ" orders the last calculation as it stands, and says so.
const staleDescribed = ['EditPrice', 'EditPriceAll', 'ButtonPrint', 'LabelDescription', 'LinkToCalculation', 'CopyOrder'];
function showWhetherStale(state) {
  const now = state.calculated && !state.core.pricedFor(inputs());
  if (now === state.stale) return;
  state.stale = now;
  $('GroupBoxOtvet').classList.toggle('stale', now);
  if (now) $('AnswerEcho').hidden = true;
  $('LabelStale').hidden = !now;
  describeResult('StaleHint', now);
  describeResult('StaleOrderHint', now, ['LabelZakaz']);
  showComparison(state);
}

// What goes out of a result that no longer matches the inputs is calculated first, as
// "Рассчитать" does: the journal shown.
export function calculateIfStale(state) {
  if (state.stale) calculate(state);
}

// Said of the result beside its value: stale, or of prices no longer held.
function describeResult(hint, on, described = staleDescribed) {
  for (const id of described) {
    const ids = ($(id).getAttribute('aria-describedby') ?? '').split(' ').filter((d) => d && d !== hint);
    if (on) ids.push(hint);
    $(id).setAttribute('aria-describedby', ids.join(' '));
  }
}

// --- The calculation -------------------------------------------------------------------------

export function calculate(state) {
  const { core } = state;
  const chosen = inputs();
  const result = core.calculate({ ...chosen, separator: state.separator ?? readSeparator(state), date: new Date() });
  if (!result) return; // the input rules keep both counts within bounds
  $('EditPrice').value = result.unitText;
  $('EditPriceAll').value = result.runText;
  fitFigures();
  showInMemo(result.memo);
  $('LabelTariff').textContent = result.tariffNotice;
  $('LabelTariff').hidden = !result.tariffNotice;
  describeResult('LabelTariff', Boolean(result.tariffNotice));
  state.calculated = true;
  state.quoteShown = false;
  showWhetherStale(state);
  showComparison(state);
  $('LabelZakaz').href = core.orderMail();
  // The figures in one form for the shop's page, whatever the visitor's language.
  state.lastCalculation = { ...presetsOf(core, chosen), ...result.figures };
  // A new calculation has a new link and a new order: what was shown of the last ones goes.
  $('LinkToCalculation').hidden = false;
  for (const id of ['LinkCopied', 'OrderCopied']) $(id).textContent = '';
  for (const id of ['CalculationLink', 'OrderText', 'OrderFallback', 'PresetNote']) $(id).hidden = true;
  tell(state, 'calculated', state.lastCalculation);
  const said = core.announcement($('EditPriceLabel').textContent, result.unitText, $('EditPriceAllLabel').textContent,
    result.runText, result.tariffNotice);
  // After a slow start, the page's first words say that it works.
  announce(state.greeting ? `${state.greeting}. ${said}` : said);
  state.greeting = null;
  // On a phone the answer is above the button: standalone, brought into sight; in a frame, where
  // scrolling would move the shop's page, which is the visitor's alone, said by the button.
  $('AnswerEcho').textContent = said;
  $('AnswerEcho').hidden = !framed || state.answerInSight;
  if (!state.answerInSight && !framed) $('GroupBoxOtvet').scrollIntoView({ block: 'start' });
}

// --- The number fields ------------------------------------------------------------------------

// What the window's change event runs: the core's rules, with every nested run they make.
// A rule that changes what was typed is heard with the field's hint: the eye sees the new number,
// the ear would hear only the key. A step of the spinner is no repair.
function fieldChanged(state, field, upper, stepped = false) {
  state.touched = true;
  const repaired = state.core.repair(field.value, field.selectionStart ?? field.value.length, upper);
  if (!repaired) return; // longer than any field holds
  const hint = field === sheets() ? state.core.sheetCountHint : state.core.quantityHint;
  if (field.value !== repaired.text) {
    field.value = repaired.text;
    if (!stepped) announce(state.core.repairAnnouncement(repaired.text, hint));
  }
  field.setSelectionRange(repaired.caret, repaired.caret);
  showCount(field);
  if (field === sheets()) showInMemo(state.core.sheetCountHint);
  showWhetherStale(state);
}

// A step writes the field's new text, which is a change of the field.
function spin(state, direction) {
  const field = sheets();
  const next = state.core.step(field.value, direction);
  if (next === null) return;
  field.value = next;
  field.setSelectionRange(0, 0);
  fieldChanged(state, field, state.core.maxSheets, true);
}

function watchFields(state) {
  const { core } = state;
  // An input method (a phone's keyboard, Chinese, Japanese or Korean input) composes its text
  // before it commits it: meanwhile the field is left alone, and the committed text is repaired
  // as if it had been typed at once. An engine that sends one more input event after the end
  // finds the field repaired already, which the rules leave as it is.
  for (const [field, upper] of [[sheets(), core.maxSheets], [quantity(), core.maxQuantity]]) {
    let composing = false;
    field.addEventListener('compositionstart', () => (composing = true));
    field.addEventListener('compositionend', () => {
      composing = false;
      fieldChanged(state, field, upper);
    });
    field.addEventListener('input', (event) => {
      if (!composing && !event.isComposing) fieldChanged(state, field, upper);
    });
  }
  quantity().addEventListener('click', (event) => {
    if (event.button === 0) showInMemo(core.quantityHint);
  });

  sheets().addEventListener('keydown', (event) => {
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
      event.preventDefault();
      spin(state, event.key === 'ArrowUp' ? 1 : -1);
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
      spin(state, direction);
      delay = setTimeout(() => (repeat = setInterval(() => spin(state, direction), 60)), 400);
    });
    // WebKit still moves the focus on the press's mousedown.
    button.addEventListener('mousedown', (event) => event.preventDefault());
    for (const end of ['pointerup', 'pointerleave', 'pointercancel']) button.addEventListener(end, stop);
    // A click that came without a pointer press: assistive technology's own press.
    button.addEventListener('click', (event) => {
      if (event.detail === 0) spin(state, direction);
    });
  }
}

// The form's texts from the core, and its events.
export function setUpForm(state) {
  const { core } = state;
  const groupTexts = {
    RGJournalFormat: core.formatTexts,
    RGJournalOrient: core.orientationTexts,
    RGJournalMatPage: core.paperTexts,
    RGJournalMatOblojka: core.coverTexts,
  };
  window.addEventListener('languagechange', () => readSeparator(state));

  // A double click on a price selects the whole of it, not the digits on one side of its comma.
  for (const id of ['EditPrice', 'EditPriceAll']) {
    $(id).addEventListener('dblclick', (event) => {
      event.preventDefault();
      $(id).select();
    });
  }

  watchFields(state);

  for (const group of groups) {
    for (const radio of document.querySelectorAll(`input[name="${group}"]`)) {
      radio.addEventListener('change', () => {
        state.touched = true;
        const text = groupTexts[group][selectedIndex(group)];
        if (text) showInMemo(text);
        showWhetherStale(state);
      });
    }
    groupTexts[group].forEach((text, i) => ($(`${group}Help${i}`).textContent = text));
  }
  $('EditJournalMassPageHelp').textContent = core.sheetCountHint;
  $('EditJournalMassHelp').textContent = core.quantityHint;
  $('StaleOrderHint').textContent = core.staleOrderHint;

  // Known without asking for a layout at each press.
  new IntersectionObserver(([entry]) => (state.answerInSight = entry.intersectionRatio === 1), { threshold: 1 })
    .observe($('EditPrice'));
  $('ButtonJournalCalc').addEventListener('click', () => calculate(state));
}
