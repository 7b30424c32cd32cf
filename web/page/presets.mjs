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

// Sets what `value(name)` names, each value through the rules of its control: an item by its name
// as the core reads it, a number repaired as if typed over the field's text. What is not known is
// left at its default. True when it set anything: the page then opens priced.
export function applyPresets(state, value) {
  const { core } = state;
  let set = false;
  core.presets.groups.forEach(({ name }, group) => {
    const given = value(name);
    if (given === null) return;
    const index = core.presetItem(group, given);
    if (index < 0) {
      console.info(`The preset ${name} has no item ${JSON.stringify(given.slice(0, 40))}: left as it is`);
      return;
    }
    $(`${groups[group]}Item${index}`).checked = true;
    set = true;
  });
  const fields = [[core.presets.sheets, 'EditJournalMassPage', core.maxSheets],
    [core.presets.copies, 'EditJournalMass', core.maxQuantity]];
  for (const [name, id, upper] of fields) {
    const given = value(name);
    if (given === null) continue;
    const repaired = core.repair(given, given.length, upper);
    if (!repaired) continue; // longer than any field holds
    $(id).value = repaired.text;
    showCount($(id));
    set = true;
  }
  return set;
}

// The shop's page with the choices in its own address, namespaced so they cannot clash with the
// shop's parameters; standalone, the calculator's own address with them.
export function calculationLink(state) {
  const framedAt = state.host?.address;
  const link = new URL(framedAt ?? window.location.href);
  const hostPrefix = state.core.presets.prefix;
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
