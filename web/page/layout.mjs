// The window's layout only where its text fits it.
//
// At desktop width the page is the window, sized in rem; a text larger than the root's (a
// minimum font size) or spaced wider (a user's style sheet) can need more room than its boxes
// have. Then the root is marked .large-text and the page takes its one-column layout, which
// grows with its text; asked again whenever a box or the window changes size. Narrower, the
// figures go one to a row where two do not fit.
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

// Below desktop width, the figures two to a row only while each fits its field.
export function fitFigures() {
  const root = document.documentElement;
  root.classList.remove('tight-figures');
  if (desktop.matches && !root.classList.contains('large-text')) return;
  const fields = ['EditPrice', 'EditPriceAll'].map((id) => document.getElementById(id));
  if (fields.some(overflows)) root.classList.add('tight-figures');
}

function chooseLayout() {
  const root = document.documentElement;
  if (!desktop.matches) {
    root.classList.remove('large-text');
    fitFigures();
    return;
  }
  // Measured in the window's layout, and marked in the same frame: nothing flickers.
  root.classList.remove('large-text');
  if (!desktopFits()) root.classList.add('large-text');
  fitFigures();
}

export function watchLayout() {
  chooseLayout();
  desktop.addEventListener('change', chooseLayout);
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
