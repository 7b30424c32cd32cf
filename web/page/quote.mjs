// The quote's view: the last calculation's quote, printed with the page or opened as a page of
// its own, always made from the core's blocks as elements, never from markup.
import { $, element } from './dom.mjs';
import { tell } from './frame.mjs';
import { calculationLink } from './presets.mjs';

// The quote's blocks as the page's elements, in `container` of `document`.
function buildQuote(state, container, document = window.document) {
  container.replaceChildren();
  const tags = {
    Title: ['h1', 'quote-title'],
    Line: ['p', 'quote-line'],
    Heading: ['h2', 'quote-heading'],
    Remark: ['p', 'quote-remark'],
    Closing: ['p', 'quote-closing'],
  };
  for (const block of state.core.quote()) {
    if (block.kind !== 'Table') {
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
  // The quote's last line: the link that reopens its calculation.
  container.append(element(document, 'p', `Ссылка на расчёт: ${calculationLink(state)}`, 'quote-line quote-link'));
}

export function setUpQuote(state) {
  const { core } = state;
  // The printed page is the quote of the last calculation, made when it is printed. A print to a
  // file is named after the page's title: while it prints, the quote's own name, so that each
  // offer of a day has its own.
  const pageTitle = document.title;
  const prepareForPrinting = () => {
    if (!state.calculated) return;
    if (!state.quoteShown) {
      buildQuote(state, $('Quote'));
      state.quoteShown = true;
      document.body.classList.add('quoted');
    }
    document.title = core.quoteName(new Date()) ?? pageTitle;
  };
  window.addEventListener('beforeprint', prepareForPrinting);
  window.addEventListener('afterprint', () => (document.title = pageTitle));

  $('ButtonPrint').addEventListener('click', () => {
    if (!state.calculated) return;
    prepareForPrinting();
    tell(state, 'print', state.lastCalculation);
    window.print();
  });

  // The quote as a page of its own, to print or to save: made as a document, not as text.
  let quotePage = null; // its address, given back when the next one is made
  $('LabelDescription').addEventListener('click', () => {
    if (!state.calculated) return;
    // Named as a saved file is named.
    const page = document.implementation.createHTMLDocument(core.quoteName(new Date()) ?? core.title);
    page.documentElement.lang = 'ru';
    const charset = page.createElement('meta');
    charset.setAttribute('charset', 'utf-8');
    const style = page.createElement('link');
    style.rel = 'stylesheet';
    style.href = state.styleAddress;
    page.head.prepend(charset);
    page.head.append(style);
    const article = element(page, 'article', undefined, 'quote-page');
    buildQuote(state, article, page);
    page.body.append(article);
    if (quotePage) URL.revokeObjectURL(quotePage);
    // The document serialised as it stands, its doctype included.
    quotePage = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(page)], { type: 'text/html' }));
    window.open(quotePage, '_blank', 'noopener');
    tell(state, 'description', state.lastCalculation);
  });
}
