// Presets: the choices from an address, and the address that carries a calculation's choices.
import { $, groups, showCount } from './dom.mjs';

// The choices' names in inputs(), in the groups' order.
const groupInputs = ['format', 'orientation', 'paper', 'cover'];

// The inputs by their preset names: what a link to them carries.
export function presetsOf(core, chosen) {
  const { sheets, copies } = core.presets;
  const out = {};
  core.presets.groups.forEach(({ name, items }, group) => (out[name] = items[chosen[groupInputs[group]]]));
  out[sheets] = chosen.sheets;
  out[copies] = chosen.quantity;
  return out;
}

// Sets what the address's parameters name, each read by the core: an item by its name, a number
// only as plain digits within its field's bounds. `prefix` marks the calculator's parameters
// among the shop's, whose other parameters are not ours to judge; without one only the known
// names are read. Gives whether it set anything (the page then opens priced) and the note of
// what it set and refused, for showNote().
export function applyPresets(state, parameters, prefix = '') {
  const { core } = state;
  const outcomes = [];
  let set = false;
  const take = (name, given, apply) => {
    const taken = apply(given);
    outcomes.push({ name: prefix + name, value: given, taken });
    set ||= taken;
  };
  core.presets.groups.forEach(({ name }, group) => {
    const given = parameters.get(prefix + name);
    if (given === null) return;
    take(name, given, () => {
      const index = core.presetItem(group, given);
      if (index >= 0) $(`${groups[group]}Item${index}`).checked = true;
      return index >= 0;
    });
  });
  const fields = [[core.presets.sheets, 'EditJournalMassPage', core.minSheets, core.maxSheets],
    [core.presets.copies, 'EditJournalMass', core.minQuantity, core.maxQuantity]];
  for (const [name, id, lower, upper] of fields) {
    const given = parameters.get(prefix + name);
    if (given === null) continue;
    take(name, given, () => {
      const number = core.presetNumber(given, lower, upper);
      if (number < 0) return false;
      $(id).value = String(number);
      showCount($(id));
      return true;
    });
  }
  // A name of ours the calculator does not know, in the shop's page's address.
  const known = new Set([...core.presets.groups.map((g) => g.name), core.presets.sheets, core.presets.copies]);
  if (prefix) {
    for (const [name, given] of parameters) {
      if (name.startsWith(prefix) && !known.has(name.slice(prefix.length))) outcomes.push({ name, value: given, taken: false });
    }
  }
  return { set, note: core.presetNote(outcomes) };
}

// The choices and the numbers as the page opened with them.
export function resetForm() {
  for (const group of groups) {
    for (const radio of document.querySelectorAll(`input[name="${group}"]`)) radio.checked = radio.defaultChecked;
  }
  for (const id of ['EditJournalMassPage', 'EditJournalMass']) {
    $(id).value = $(id).defaultValue;
    showCount($(id));
  }
}

// Says what a link set and refused, under the answer; the visitor's next calculation takes it away.
export function showNote(note) {
  $('PresetNote').textContent = note;
  $('PresetNote').hidden = !note;
}

// The prefix of this frame's parameters on the shop's page: its own where the shop named the frame.
export function hostPrefix(state) {
  return state.core.framePrefix(state.host?.name ?? '');
}

// The shop's page with the choices in its own address under the frame's prefix, so they cannot
// clash with the shop's parameters, which stay as they were; standalone, the calculator's own
// address with them alone.
export function calculationLink(state) {
  const framedAt = state.host?.address;
  const { unitPrice, runCost, unitKopecks, runKopecks, ...choices } = state.lastCalculation;
  if (framedAt) return state.core.calculationLink(framedAt, hostPrefix(state), choices);
  return state.core.calculationLink(window.location.origin + window.location.pathname, '', choices);
}
