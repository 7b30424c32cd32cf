// What every room of the page uses: its elements by id, elements made from text, and a status
// heard once.
export const $ = (id) => document.getElementById(id);

export function element(document, name, text, className) {
  const node = document.createElement(name);
  if (text !== undefined) node.textContent = text;
  if (className) node.className = className;
  return node;
}

// The four groups' controls, in the core's order: format, orientation, paper, cover.
export const groups = ['RGJournalFormat', 'RGJournalOrient', 'RGJournalMatPage', 'RGJournalMatOblojka'];

// Heard once, while the focus stays where it is; the same words again are heard again, as a
// trailing no-break space comes and goes (a browser may let the same text pass unsaid).
const again = new WeakMap();
export function announce(text, status = $('Announcement')) {
  status.textContent = '';
  const twice = again.get(status) === false;
  again.set(status, twice);
  requestAnimationFrame(() => (status.textContent = twice ? `${text}\u00a0` : text));
}

// A number field's count, for a field that speaks as a spin button; set only when it changes,
// for a change a screen reader says.
export function showCount(field) {
  if (field.getAttribute('role') === 'spinbutton' && field.getAttribute('aria-valuenow') !== field.value) {
    field.setAttribute('aria-valuenow', field.value);
  }
}
