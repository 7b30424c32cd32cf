// The links of the page: the shop's pages, the e-mail order with its address and text to copy,
// and the link to a calculation.
import { $, announce } from './dom.mjs';
import { calculateIfStale } from './form.mjs';
import { tell } from './frame.mjs';
import { calculationLink } from './presets.mjs';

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
    // Inside the frame the visitor just clicked: the focus moves, the shop's page stays where it is.
    field.focus({ preventScroll: true });
    field.select();
    try {
      done = document.execCommand('copy');
    } catch {
      done = false;
    }
  }
  announce(done ? copied : selectedToCopy, status);
}

const pages = {
  LabelPricelist: 'priceList',
  LabelVerkanta: 'verkanta',
  LabelJournal: 'journals',
  LabelBlank: 'forms',
  LabelUdostov: 'certificates',
  LabelLiteratura: 'literature',
};

export function setUpLinks(state) {
  const { core } = state;
  // The link is to the journal the form shows.
  $('LinkToCalculation').addEventListener('click', () => {
    if (!state.lastCalculation) return;
    calculateIfStale(state);
    copy(calculationLink(state), $('CalculationLink'), $('LinkCopied'),
      ['Ссылка на расчёт скопирована', 'Ссылка на расчёт выделена: скопируйте её']);
  });
  $('CalculationLink').addEventListener('focus', (event) => event.target.select());

  for (const [id, page] of Object.entries(pages)) $(id).href = core.pages[page];
  for (const link of document.querySelectorAll('#Panel1 a')) link.removeAttribute('aria-disabled');

  // Before the first calculation the e-mail order does nothing.
  const order = $('LabelZakaz');
  order.href = '#';
  order.addEventListener('click', (event) => {
    if (!state.calculated) {
      event.preventDefault();
      announce(core.nothingToOrderText);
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
    tell(state, 'order', state.lastCalculation);
  });
  $('CopyOrder').addEventListener('click', () => {
    const words = core.orderText();
    if (!words) return;
    copy(words.copy, $('OrderText'), $('OrderCopied'),
      ['Заказ скопирован: вставьте его в письмо', 'Заказ выделен: скопируйте его и вставьте в письмо']);
  });
  $('OrderText').addEventListener('focus', (event) => event.target.select());
}
