// The alloy list: the 82 entries in the window's order, narrowed by a search
// box. An entry is found by either designation, as `vemlo-calc --alloy`
// finds it (the core's own lookup, which also takes Latin letters for their
// Cyrillic twins), or by any part of its text.

import { alloys, findAlloy } from '../core.js';

export function optionText(alloy) {
  return `${alloy.listText} — ${alloy.densityText} г/см³`;
}

export function fillAlloyList(list) {
  alloys.forEach((alloy, position) => {
    list.add(new Option(optionText(alloy), String(position)));
  });
}

// Shows the entries that match, and selects the one that the text names, or
// the only one shown. Gives whether the selection changed.
export function narrowAlloyList(list, text) {
  const wanted = text.trim().toLowerCase();
  const named = wanted === '' ? null : findAlloy(text);
  const shown = [];
  for (const option of list.options) {
    const position = Number(option.value);
    option.hidden = !(wanted === '' || position === named ||
      alloys[position].listText.toLowerCase().includes(wanted));
    if (!option.hidden) shown.push(option.value);
  }
  const choice = named !== null ? String(named) : shown.length === 1 ? shown[0] : null;
  if (choice === null || choice === list.value) return false;
  list.value = choice;
  return true;
}
