// The list's two dialogs, as modal <dialog>s: the offer's header
// ("Реквизиты…") and "Подобрать по массе…". Every caption comes from the
// core; the dialogs only ask and show what the core answers.

import { massOrderTexts } from '../../list.js';

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

function buttons(notices, acceptText) {
  const accept = element('button', { type: 'submit', value: 'accept', textContent: acceptText ?? notices.accept });
  const cancel = element('button', { type: 'button', textContent: notices.cancel });
  return { accept, cancel, row: element('p', { className: 'dialog-buttons' }, accept, cancel) };
}

function dialogOf(id, title) {
  const dialog = element('dialog', { id, className: 'list-dialog' });
  const heading = element('h2', { id: `${id}-title`, textContent: title });
  dialog.setAttribute('aria-labelledby', heading.id);
  dialog.append(heading);
  document.body.append(dialog);
  dialog.addEventListener('close', () => dialog.remove());
  return dialog;
}

// The header in its groups, as the desktop's dialog asks it; one change
// when accepted, or the first refused field focused with its reason.
export function editOffer(list, notices, done) {
  const dialog = dialogOf('offer-dialog', notices.offerTitle);
  const form = element('form', { method: 'dialog' });
  const { fields, switches } = list.offer();
  const boxes = new Map();
  const groups = new Map();
  for (const field of fields) {
    if (!groups.has(field.group)) {
      const group = element('fieldset', {}, element('legend', { textContent: field.group }));
      groups.set(field.group, group);
      form.append(group);
    }
    const id = `offer-${field.key}`;
    const box = element('input', { id, name: field.key, value: field.value, autocomplete: 'off' });
    boxes.set(field.key, box);
    groups.get(field.group).append(element('p', { className: 'field' }, element('label', { htmlFor: id, textContent: field.label }), box));
  }
  // The switches stand with the rate, as on the desktop.
  const rateGroup = fields.find((field) => field.key === 'vat')?.group;
  const switchGroup = groups.get(rateGroup) ?? form.appendChild(element('fieldset'));
  for (const entry of switches) {
    const id = `offer-${entry.key}`;
    const box = element('input', { id, type: 'checkbox', checked: entry.value });
    boxes.set(entry.key, box);
    switchGroup.append(element('p', { className: 'check' }, box, element('label', { htmlFor: id, textContent: entry.label })));
  }
  const refusal = element('p', { className: 'reason', id: 'offer-refusal' });
  refusal.setAttribute('role', 'alert');
  const { cancel, row } = buttons(notices);
  form.append(refusal, row);
  dialog.append(form);
  cancel.addEventListener('click', () => dialog.close());
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const changes = {};
    for (const [key, box] of boxes) changes[key] = box.type === 'checkbox' ? box.checked : box.value;
    const result = list.setOffer(changes);
    for (const box of boxes.values()) box.removeAttribute('aria-invalid');
    if (result.error) {
      refusal.textContent = result.error;
      const box = boxes.get(result.field);
      box?.setAttribute('aria-invalid', 'true');
      box?.setAttribute('aria-describedby', refusal.id);
      box?.focus();
      return;
    }
    dialog.close();
    done();
  });
  dialog.showModal();
}

// "Подобрать по массе…": the count of pieces that make a wanted mass, for a
// row of the list (applied to it) or for the calculator's pipe (added).
// `order(wanted, length)` answers {found, pieces, metres, mass, reason};
// `accept(wanted, length)` applies and answers {error, message}.
export function orderByMass({ notices, length, acceptText, order, accept, done }) {
  const dialog = dialogOf('mass-dialog', massOrderTexts.title);
  const form = element('form', { method: 'dialog' });
  const wanted = element('input', { id: 'mass-wanted', inputMode: 'decimal', autocomplete: 'off' });
  const hint = element('p', { id: 'mass-wanted-hint', className: 'hint', textContent: massOrderTexts.wantedMassHint });
  wanted.setAttribute('aria-describedby', hint.id);
  const lengthBox = element('input', { id: 'mass-length', inputMode: 'decimal', value: length, autocomplete: 'off' });
  const answer = element('output', { id: 'mass-answer', className: 'mass-answer' });
  answer.setAttribute('aria-live', 'polite');
  const { accept: acceptButton, cancel, row } = buttons(notices, acceptText);
  form.append(
    element('p', { className: 'field' }, element('label', { htmlFor: wanted.id, textContent: massOrderTexts.wantedMass }), wanted),
    hint,
    element('p', { className: 'field' }, element('label', { htmlFor: lengthBox.id, textContent: massOrderTexts.pieceLength }), lengthBox),
    answer, row);
  dialog.append(form);
  const show = () => {
    const found = order(wanted.value, lengthBox.value);
    acceptButton.disabled = !found.found;
    answer.replaceChildren(...(found.found
      ? [[massOrderTexts.pieces, found.pieces], [massOrderTexts.totalMetres, found.metres], [massOrderTexts.mass, found.mass]]
        .map(([caption, value]) => element('span', { textContent: `${caption}: ${value}` }))
      : [element('span', { className: 'reason', textContent: found.reason })]));
  };
  wanted.addEventListener('input', show);
  lengthBox.addEventListener('input', show);
  cancel.addEventListener('click', () => dialog.close());
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const result = accept(wanted.value, lengthBox.value);
    if (result.error) {
      answer.replaceChildren(element('span', { className: 'reason', textContent: result.error }));
      return;
    }
    dialog.close();
    done(result);
  });
  show();
  dialog.showModal();
  wanted.focus();
}
