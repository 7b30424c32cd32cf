// An offer as the page shows it: the core's blocks as elements, never markup, and an offer opened
// as a page of its own, to print or to save.
import { element } from './dom.mjs';

// The blocks as the page's elements, in `container` of `document`.
export function buildBlocks(blocks, container, document = window.document) {
  container.replaceChildren();
  const tags = {
    Title: ['h1', 'quote-title'],
    Line: ['p', 'quote-line'],
    Heading: ['h2', 'quote-heading'],
    Remark: ['p', 'quote-remark'],
    Closing: ['p', 'quote-closing'],
  };
  for (const block of blocks) {
    if (block.kind !== 'Table') {
      const [tag, className] = tags[block.kind] ?? ['p', 'quote-line'];
      container.append(element(document, tag, block.text, className));
      continue;
    }
    const table = element(document, 'table', undefined, 'quote-table');
    block.rows.forEach((cells, r) => {
      const row = element(document, 'tr');
      const header = r < block.headerRows;
      for (let c = 0; c < cells.length; ++c) {
        const node = element(document, header ? 'th' : 'td', cells[c]);
        if (header) node.scope = 'col';
        // A heading over a pair of columns, centred over them: the cells it covers are left out.
        const span = block.spans.find((s) => s.row === r && s.column === c);
        if (block.rightAligned.includes(c) && !span) node.className = 'figure';
        if (span) {
          node.colSpan = span.columns;
          node.scope = 'colgroup';
          c += span.columns - 1;
        }
        row.append(node);
      }
      table.append(row);
    });
    container.append(table);
  }
}

// Opens a page of its own named `title`, which `fill(article, page)` fills.
let openedPage = null; // its address, given back when the next one is made
export function openOfferPage(state, title, fill) {
  const page = document.implementation.createHTMLDocument(title);
  page.documentElement.lang = 'ru';
  const charset = page.createElement('meta');
  charset.setAttribute('charset', 'utf-8');
  const style = page.createElement('link');
  style.rel = 'stylesheet';
  style.href = state.styleAddress;
  page.head.prepend(charset);
  page.head.append(style);
  const article = element(page, 'article', undefined, 'quote-page');
  fill(article, page);
  // Read from its heading: the page opens with the focus there.
  const heading = article.querySelector('h1');
  if (heading) {
    heading.tabIndex = -1;
    heading.setAttribute('autofocus', '');
  }
  page.body.append(article);
  if (openedPage) URL.revokeObjectURL(openedPage);
  // The document serialised as it stands, its doctype included.
  openedPage = URL.createObjectURL(new Blob([new XMLSerializer().serializeToString(page)], { type: 'text/html' }));
  window.open(openedPage, '_blank', 'noopener');
}
