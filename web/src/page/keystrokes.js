// The boxes let through what the window's boxes let through: digits, and the
// comma where a fraction makes sense, judged by the core one character at a
// time. Phones' decimal keypads type a point, which the core turns into the
// comma where the comma passes. A paste or a drop is filtered the same way.

import { typedCharacter } from '../core.js';

function filtered(text, input) {
  let kept = '';
  for (const character of text) kept += typedCharacter(character, input);
  return kept;
}

// Puts the text where the selection is, as typing would, and tells the page.
function insert(box, text) {
  box.setRangeText(text, box.selectionStart, box.selectionEnd, 'end');
  box.dispatchEvent(new Event('input', { bubbles: true }));
}

const insertions = new Set(['insertText', 'insertReplacementText', 'insertFromDrop', 'insertFromPaste']);

export function filterTyping(box, input) {
  box.addEventListener('beforeinput', (event) => {
    if (!insertions.has(event.inputType)) return;
    const text = event.data ?? event.dataTransfer?.getData('text/plain');
    if (text === null || text === undefined) return;
    const kept = filtered(text, input);
    if (kept === text) return;
    event.preventDefault();
    if (kept !== '') insert(box, kept);
  });
  // Some browsers give a paste no text before it lands; the clipboard has it.
  box.addEventListener('paste', (event) => {
    const text = event.clipboardData?.getData('text/plain') ?? '';
    event.preventDefault();
    const kept = filtered(text, input);
    if (kept !== '') insert(box, kept);
  });
}
