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

// Heard once, while the focus stays where it is.
export function announce(text, status = $('Announcement')) {
  status.textContent = '';
  requestAnimationFrame(() => (status.textContent = text));
}

// A number field's count, for a field that speaks as a spin button.
export function showCount(field) {
  if (field.getAttribute('role') === 'spinbutton') field.setAttribute('aria-valuenow', field.value);
}
