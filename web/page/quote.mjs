// The quote's view: the last calculation's quote, printed with the page or opened as a page of
// its own. A result that no longer matches the inputs is calculated first, as "Рассчитать" does:
// what goes out is the journal shown.
import { $, element } from './dom.mjs';
import { calculateIfStale } from './form.mjs';
import { tell } from './frame.mjs';
import { buildBlocks, openOfferPage } from './offer.mjs';
import { calculationLink } from './presets.mjs';

// The quote's blocks, then the link that reopens its calculation.
function buildQuote(state, container, document = window.document) {
  buildBlocks(state.core.quote(), container, document);
  container.append(element(document, 'p', `Ссылка на расчёт: ${calculationLink(state)}`, 'quote-line quote-link'));
}

export function setUpQuote(state) {
  const { core } = state;
  // The printed page is the quote of the last calculation, made when it is printed. A print to a
  // file is named after the page's title: while it prints, the quote's own name, so that each
  // offer has its own.
  const pageTitle = document.title;
  const prepareForPrinting = () => {
    if (!state.calculated) return;
    calculateIfStale(state);
    if (!state.quoteShown) {
      buildQuote(state, $('Quote'));
      state.quoteShown = true;
      document.body.classList.add('quoted');
    }
    // Named once a print: the button's own naming stands when the browser then says it prints.
    if (document.title === pageTitle) document.title = core.quoteName(new Date()) ?? pageTitle;
  };
  window.addEventListener('beforeprint', prepareForPrinting);
  window.addEventListener('afterprint', () => (document.title = pageTitle));

  $('ButtonPrint').addEventListener('click', () => {
    if (!state.calculated) return;
    prepareForPrinting();
    tell(state, 'print', state.lastCalculation);
    window.print();
  });

  // The quote as a page of its own, named as a saved file is named.
  $('LabelDescription').addEventListener('click', () => {
    if (!state.calculated) return;
    calculateIfStale(state);
    openOfferPage(state, core.quoteName(new Date()) ?? core.title, (article, page) => buildQuote(state, article, page));
    tell(state, 'description', state.lastCalculation);
  });
}
