// The alloy list: the 82 entries in the window's order, narrowed by a search
// box. An entry is found by either designation, as `vemlo-calc --alloy`
// finds it (the core's own lookup, which also takes Latin letters for their
// Cyrillic twins), or by any part of its text.
//
// A WAI-ARIA listbox rather than a select: phones draw a select of any size
// as a one-line picker, where a search cannot show what it narrowed. The
// selection follows the focus, as in a select; the chosen position is kept in
// a hidden input of the form, which the page reads and keeps.

import { alloys, findAlloy } from '../core.js';

const pageStep = 8;

export class AlloyList {
  constructor(listbox, value) {
    this.listbox = listbox;
    this.input = value;
    this.options = alloys.map((alloy, position) => {
      const option = document.createElement('div');
      option.id = `${listbox.id}-${position}`;
      option.setAttribute('role', 'option');
      option.setAttribute('aria-selected', 'false');
      option.dataset.value = String(position);
      option.textContent = alloy.optionText;
      return option;
    });
    listbox.replaceChildren(...this.options);
    listbox.addEventListener('keydown', (event) => this.onKey(event));
    listbox.addEventListener('click', (event) => {
      const option = event.target.closest('[role="option"]');
      if (option) this.choose(option);
    });
  }

  get value() {
    return this.input.value;
  }

  // Shows a position the page restored, without telling it of a change.
  show(value) {
    this.input.value = value;
    for (const option of this.options) option.setAttribute('aria-selected', String(option.dataset.value === value));
    const selected = this.selected();
    if (selected) this.listbox.setAttribute('aria-activedescendant', selected.id);
    else this.listbox.removeAttribute('aria-activedescendant');
    if (selected && !selected.hidden) this.scrollTo(selected);
  }

  selected() {
    return this.input.value === '' ? null : this.options[Number(this.input.value)] ?? null;
  }

  visible() {
    return this.options.filter((option) => !option.hidden);
  }

  // The selected position when the search hides it, else null.
  hiddenSelection() {
    const selected = this.selected();
    return selected && selected.hidden ? Number(selected.dataset.value) : null;
  }

  choose(option) {
    if (option.dataset.value === this.input.value) return;
    this.show(option.dataset.value);
    this.listbox.dispatchEvent(new Event('change', { bubbles: true }));
  }

  // Within the list's own scrolling, so that the page itself stays put.
  scrollTo(option) {
    const list = this.listbox;
    if (option.offsetTop < list.scrollTop) list.scrollTop = option.offsetTop;
    else if (option.offsetTop + option.offsetHeight > list.scrollTop + list.clientHeight)
      list.scrollTop = option.offsetTop + option.offsetHeight - list.clientHeight;
  }

  // The keys of a select: the arrows, Home, End and the page keys move over
  // the entries shown.
  onKey(event) {
    const shown = this.visible();
    if (shown.length === 0) return;
    const at = shown.indexOf(this.selected());
    const last = shown.length - 1;
    const moves = {
      ArrowDown: at < 0 ? 0 : Math.min(at + 1, last),
      ArrowUp: at < 0 ? 0 : Math.max(at - 1, 0),
      Home: 0,
      End: last,
      PageDown: at < 0 ? 0 : Math.min(at + pageStep, last),
      PageUp: at < 0 ? 0 : Math.max(at - pageStep, 0),
    };
    if (!(event.key in moves) || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    this.choose(shown[moves[event.key]]);
    this.scrollTo(shown[moves[event.key]]);
  }

  // Shows the entries that match, and selects the one that the text names, or
  // the only one shown. Gives whether the selection changed.
  narrow(text) {
    const wanted = text.trim().toLowerCase();
    const named = wanted === '' ? null : findAlloy(text);
    for (const option of this.options) {
      const position = Number(option.dataset.value);
      option.hidden = !(wanted === '' || position === named ||
        alloys[position].listText.toLowerCase().includes(wanted));
    }
    const shown = this.visible();
    const choice = named !== null ? this.options[named] : shown.length === 1 ? shown[0] : null;
    if (choice === null || choice.dataset.value === this.input.value) {
      const selected = this.selected();
      if (selected && !selected.hidden) this.scrollTo(selected);
      return false;
    }
    this.show(choice.dataset.value);
    return true;
  }
}
