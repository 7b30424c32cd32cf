// Presets: the choices from an address, and the address that carries a calculation's choices.
import { $, showCount } from './dom.mjs';

// The names a shop writes in a link, and the items they choose.
const presetGroups = {
  format: ['RGJournalFormat', ['A5', 'A4', 'A3']],
  orientation: ['RGJournalOrient', ['portrait', 'landscape']],
  paper: ['RGJournalMatPage', ['newsprint', 'offset']],
  cover: ['RGJournalMatOblojka', ['leatherette', 'cardboard']],
};

// The inputs by their preset names: what a link to them carries.
export function presetsOf(chosen) {
  const out = {};
  for (const [name, [, values]] of Object.entries(presetGroups)) out[name] = values[chosen[name]];
  out.sheets = chosen.sheets;
  out.copies = chosen.quantity;
  return out;
}

// Sets what `value(name)` names, each value through the rules of its control: an item by its name
// (a format's letter Latin or Cyrillic, any case), a number repaired as if typed over the field's
// text. What is not known is left at its default. True when it set anything: the page then opens
// priced.
export function applyPresets(state, value) {
  let set = false;
  for (const [name, [group, values]] of Object.entries(presetGroups)) {
    const given = value(name);
    if (given === null) continue;
    const wanted = given.trim().toLowerCase().replace(/^а/, 'a');
    const index = values.findIndex((item) => item.toLowerCase() === wanted);
    if (index < 0) {
      console.info(`The preset ${name} has no item ${JSON.stringify(given.slice(0, 40))}: left as it is`);
      continue;
    }
    $(`${group}Item${index}`).checked = true;
    set = true;
  }
  const fields = { sheets: ['EditJournalMassPage', state.core.maxSheets], copies: ['EditJournalMass', state.core.maxQuantity] };
  for (const [name, [id, upper]] of Object.entries(fields)) {
    const given = value(name);
    if (given === null) continue;
    const repaired = state.core.repair(given, given.length, upper);
    if (!repaired) continue; // longer than any field holds
    $(id).value = repaired.text;
    showCount($(id));
    set = true;
  }
  return set;
}

// The shop's page with the choices in its own address, namespaced so they cannot clash with the
// shop's parameters; standalone, the calculator's own address with them.
export const hostPrefix = 'jc-';
export function calculationLink(state) {
  const framedAt = state.host?.address;
  const link = new URL(framedAt ?? window.location.href);
  const prefix = framedAt ? hostPrefix : '';
  if (framedAt) {
    for (const name of [...link.searchParams.keys()]) if (name.startsWith(hostPrefix)) link.searchParams.delete(name);
  } else {
    link.search = '';
    link.hash = '';
  }
  const { unitPrice, runCost, ...choices } = state.lastCalculation;
  for (const [name, value] of Object.entries(choices)) link.searchParams.set(prefix + name, value);
  return link.href;
}
