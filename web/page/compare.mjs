// Variants side by side: the current journal in or out of the comparison, and the comparison
// opened as a page of its own, as the quote is. Kept for this tab only, in the core.
import { $, announce } from './dom.mjs';
import { buildBlocks, openOfferPage } from './offer.mjs';

// The links as the last calculation and the inputs leave them: adding only a result that stands.
export function showComparison(state) {
  const { addText, openText, count } = state.core.compareLinks();
  const add = $('LabelCompareAdd');
  add.textContent = addText;
  add.hidden = false;
  add.disabled = !state.calculated || state.stale;
  $('LabelCompare').textContent = openText;
  $('LabelCompare').hidden = count === 0;
}

export function setUpComparison(state) {
  const { core } = state;
  $('LabelCompareAddHint').textContent = core.compareAddHint;
  $('LabelCompareHint').textContent = core.compareOpenHint;
  showComparison(state);
  $('LabelCompareAdd').addEventListener('click', () => {
    if (!state.calculated || state.stale) return;
    const toggled = core.compareToggle();
    if (!toggled) return;
    // A refusal stays in words where the visitor looks; every change is heard.
    if (toggled.change === 'Refused') $('MemoDescription').value = toggled.message;
    showComparison(state);
    announce(toggled.message);
  });
  $('LabelCompare').addEventListener('click', () => {
    // Something is compared only after a calculation, which read the separator.
    const comparison = core.comparison(state.separator ?? '.', new Date());
    if (!comparison) return;
    openOfferPage(state, comparison.name, (article, page) => buildBlocks(comparison.blocks, article, page));
  });
}
