// The boxes let through what the window's boxes let through: digits, and the
// comma where a fraction makes sense, judged by the core one key at a time.
// Phones' decimal keypads type a point, which the core turns into the comma
// where the comma passes. A refused key says why beside its box, in the
// core's words: a key that does nothing looks broken.
//
// A paste, a drop or an input method's text is no keystroke: filtered one
// character at a time, "Ø20×2" would become 202. It goes in as the core reads
// a typed number ("6 000.5" as "6000,5"), and what is still no number is the
// calculation's to explain.

import { pastedText, refusedKeyText, typedCharacter } from '../core.js';

// Puts the text where the selection is, as typing would, and tells the page.
function insert(box, text) {
  box.setRangeText(text, box.selectionStart, box.selectionEnd, 'end');
  box.dispatchEvent(new Event('input', { bubbles: true }));
}

const keyed = new Set(['insertText']);
const pasted = new Set(['insertReplacementText', 'insertFromDrop', 'insertFromPaste', 'insertFromYank']);

// hint shows why a key was refused; it is a live region, so a screen reader
// says it too, and a text said again is blanked first to be said again.
export function filterTyping(box, input, hint) {
  const explain = (why) => {
    if (hint.textContent === why && why !== '') {
      hint.textContent = '';
      requestAnimationFrame(() => { hint.textContent = why; });
    } else {
      hint.textContent = why;
    }
  };

  box.addEventListener('beforeinput', (event) => {
    if (event.isComposing) return;
    const text = event.data ?? event.dataTransfer?.getData('text/plain');
    if (text === null || text === undefined) return;
    let kept = text;
    if (keyed.has(event.inputType)) {
      kept = '';
      let why = '';
      for (const character of text) {
        const typed = typedCharacter(character, input);
        if (typed === '' && why === '') why = refusedKeyText(character, input);
        kept += typed;
      }
      explain(why);
    } else if (pasted.has(event.inputType)) {
      kept = pastedText(text);
      explain('');
    } else {
      return;
    }
    if (kept === text) return;
    event.preventDefault();
    if (kept !== '') insert(box, kept);
  });

  // Some browsers give a paste no text before it lands; the clipboard has it.
  box.addEventListener('paste', (event) => {
    const text = event.clipboardData?.getData('text/plain') ?? '';
    event.preventDefault();
    explain('');
    const kept = pastedText(text);
    if (kept !== '') insert(box, kept);
  });

  // An input method's text lands in the box before any script may refuse it,
  // so it is put right when the composition ends: what stood around the
  // selection it replaced, with the text read as a paste between.
  let around = null;
  box.addEventListener('compositionstart', () => {
    around = { before: box.value.slice(0, box.selectionStart), after: box.value.slice(box.selectionEnd) };
  });
  box.addEventListener('compositionend', (event) => {
    if (around === null) return;
    const { before, after } = around;
    around = null;
    const kept = pastedText(event.data ?? '');
    explain('');
    if (box.value === before + kept + after) return;
    box.value = before + kept + after;
    box.setSelectionRange(before.length + kept.length, before.length + kept.length);
    box.dispatchEvent(new Event('input', { bubbles: true }));
  });
}
