// The list (Смета) on the page, under the calculator: its commands, its
// grid of rows and totals, its files, its link and the copy the browser
// keeps. Every change goes through the core's list (list.js), which makes
// every text and every digit; the page shows them and moves bytes.

import { coreModule } from '../../core.js';
import { List, massOrderOfPipe, massOrderTexts } from '../../list.js';
import { editOffer, orderByMass } from './list_dialogs.js';
import { chooseFile, copyToClipboard, download, keep, loadKept, setKeptAside } from './list_files.js';
import { ListGrid } from './list_grid.js';

const commands = coreModule.listCommands();
const notices = coreModule.listNotices();

// The toolbar's groups, by the core's command keys.
const commandGroups = [
  ['undo', 'redo'],
  ['duplicate', 'remove', 'moveUp', 'moveDown', 'toCalculator', 'orderByMass'],
  ['new', 'open', 'download', 'importCsv', 'exportCsv'],
  ['copy', 'copyAsText', 'shareLink', 'offer'],
];

// Commands that change nothing when the list has no rows.
const needsRows = new Set(['duplicate', 'remove', 'moveUp', 'moveDown', 'toCalculator', 'orderByMass',
  'download', 'exportCsv', 'copy', 'copyAsText', 'shareLink']);

function element(tag, properties = {}, ...children) {
  const made = Object.assign(document.createElement(tag), properties);
  made.append(...children);
  return made;
}

function fileName(extension) {
  return `${notices.title}${extension}`;
}

// `calculator` gives the calculator's pipe (`pipe()`), shows a pipe in it
// (`show(pipe)`) and holds the place for its two buttons (`actions`).
export function startList(calculator) {
  const list = new List();
  const section = document.getElementById('list');
  const heading = element('h2', { id: 'list-heading', textContent: notices.title });
  const kept = element('p', { className: 'hint', id: 'list-kept', textContent: notices.keptInBrowser });
  const toolbar = element('div', { className: 'list-commands' });
  const table = element('table', { id: 'list-table' });
  table.setAttribute('aria-labelledby', heading.id);
  table.setAttribute('aria-describedby', kept.id);
  const scroller = element('div', { className: 'list-scroll' }, table);
  const empty = element('p', { className: 'hint', id: 'list-empty', textContent: notices.empty });
  const totals = element('dl', { className: 'list-totals', id: 'list-totals' });
  const status = element('p', { className: 'list-status', id: 'list-status' });
  status.setAttribute('role', 'status');
  const problem = element('p', { className: 'reason', id: 'list-error' });
  problem.setAttribute('role', 'alert');
  const linkPlace = element('p', { className: 'field share-link', hidden: true });
  const fileInput = element('input', { type: 'file', hidden: true, accept: '.json,.csv,application/json,text/csv' });
  section.append(heading, kept, toolbar, problem, status, scroller, empty, totals, linkPlace, fileInput);

  const say = (text) => {
    problem.textContent = '';
    status.textContent = text ?? '';
  };
  const refuse = (text) => {
    status.textContent = '';
    problem.textContent = text;
  };
  const tell = (result) => (result?.error ? refuse(result.error) : say(result?.message ?? result?.note ?? ''));

  const buttons = {};
  let saving = 0;
  // After every change: the rows, the totals, what the commands can do, and
  // the browser's copy a moment later (a long list is not written per key).
  const changed = () => {
    grid.render();
    showTotals();
    updateCommands();
    clearTimeout(saving);
    saving = setTimeout(() => keep(list.documentBytes()), 300);
  };
  const grid = new ListGrid({ list, notices, table, scroller, onEdited: (result) => { tell(result); if (!result.error) changed(); }, onSelection: updateCommands });

  function showTotals() {
    const { cells, offerLines } = list.totals();
    grid.showTotals(cells);
    totals.replaceChildren(...offerLines.flatMap(({ label, amount }) => [element('dt', { textContent: label }), element('dd', { textContent: amount })]));
    empty.hidden = list.rowCount > 0;
    scroller.hidden = list.rowCount === 0;
  }

  function updateCommands() {
    for (const [key, button] of Object.entries(buttons)) {
      if (needsRows.has(key)) button.disabled = list.rowCount === 0;
    }
    buttons.undo.disabled = !list.undoText;
    buttons.redo.disabled = !list.redoText;
    buttons.undo.title = list.undoText;
    buttons.redo.title = list.redoText;
  }

  const withRows = (act) => () => {
    const rows = grid.rows;
    if (rows.length === 0) return refuse(notices.nothingSelected);
    act(rows);
  };

  // A document replaces the list; a CSV file's rows join it.
  const openBytes = (bytes, name, csv = /\.csv$/i.test(name)) => {
    const result = csv ? list.importCsv(bytes, name) : list.open(bytes, name);
    tell(result);
    if (!result.error) changed();
  };

  const orderRow = (row) => orderByMass({
    notices,
    length: list.toCalculator(row).inputs[4],
    acceptText: massOrderTexts.apply,
    order: (wanted, length) => list.massOrder(row, wanted, length),
    accept: (wanted, length) => ({ error: list.applyMassOrder(row, wanted, length) }),
    done: () => changed(),
  });

  const actions = {
    undo: () => { list.undo(); changed(); },
    redo: () => { list.redo(); changed(); },
    duplicate: withRows((rows) => {
      const first = list.duplicate(rows);
      changed();
      if (first !== null) grid.select(rows.map((_, i) => first + i));
    }),
    remove: withRows((rows) => { list.remove(rows); grid.select([]); changed(); }),
    moveUp: withRows((rows) => { if (list.move(rows, -1)) { grid.select(rows.map((row) => row - 1)); changed(); } }),
    moveDown: withRows((rows) => { if (list.move(rows, +1)) { grid.select(rows.map((row) => row + 1)); changed(); } }),
    toCalculator: withRows(([row]) => calculator.show(list.toCalculator(row))),
    orderByMass: withRows(([row]) => orderRow(row)),
    new: () => { list.newList(); grid.select([]); changed(); },
    open: () => chooseFile(fileInput, openBytes),
    importCsv: () => chooseFile(fileInput, (bytes, name) => openBytes(bytes, name, true)),
    download: () => download(list.documentBytes(), fileName('.json'), 'application/json'),
    exportCsv: () => download(list.csvBytes(), fileName('.csv'), 'text/csv'),
    copy: () => {
      const chosen = grid.chosenRows;
      const { text, html } = list.copy(chosen.length > 0 ? chosen : [...Array(list.rowCount).keys()]);
      say(copyToClipboard(text, html) ? notices.rowsCopied : notices.clipboardRefused);
    },
    copyAsText: () => say(copyToClipboard(list.summaryText()) ? notices.textCopied : notices.clipboardRefused),
    shareLink: async () => {
      const address = location.href.split('#')[0];
      const { hash, error } = await list.shareLink(address);
      if (error) return refuse(error);
      const link = address + hash;
      const box = element('input', { id: 'share-link', readOnly: true, value: link });
      linkPlace.replaceChildren(element('label', { htmlFor: box.id, textContent: notices.linkCaption }), box);
      linkPlace.hidden = false;
      box.select();
      say(copyToClipboard(link) ? notices.linkCopied : notices.clipboardRefused);
    },
    offer: () => editOffer(list, notices, () => { say(''); changed(); }),
  };

  for (const group of commandGroups) {
    const holder = element('div', { className: 'command-group' });
    for (const key of group) {
      const button = element('button', { type: 'button', textContent: commands[key] });
      button.dataset.command = key;
      button.addEventListener('click', actions[key]);
      buttons[key] = button;
      holder.append(button);
    }
    toolbar.append(holder);
  }

  // The calculator's side: its pipe into the list, or as many pieces of it
  // as make a wanted mass.
  const add = element('button', { type: 'button', id: 'add-to-list', textContent: commands.addToEstimate });
  add.addEventListener('click', () => {
    const result = list.add(calculator.pipe());
    tell(result);
    if (!result.error) changed();
  });
  const byMass = element('button', { type: 'button', id: 'order-by-mass', textContent: commands.orderByMass });
  byMass.addEventListener('click', () => {
    const pipe = calculator.pipe();
    orderByMass({
      notices,
      length: pipe.inputs[4],
      acceptText: massOrderTexts.add,
      order: (wanted, length) => massOrderOfPipe(pipe, wanted, length),
      accept: (wanted, length) => list.addByMass(pipe, wanted, length),
      done: (result) => { tell(result); changed(); },
    });
  });
  calculator.actions.append(add, byMass);

  // Undo and redo outside a text box, where the box's own undo is not.
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    if (event.target.closest('input, textarea, select, dialog')) return;
    const key = event.key.toLowerCase();
    const action = key === 'z' ? (event.shiftKey ? 'redo' : 'undo') : key === 'y' ? 'redo' : null;
    if (action && !buttons[action].disabled) {
      event.preventDefault();
      actions[action]();
    }
  });

  section.hidden = false;
  restore(list, { tell, refuse }).then(changed);
}

// The list a link brought, or else the one the browser kept. A link that
// does not decode and a kept list the core cannot read say why, and nothing
// is saved over them.
async function restore(list, { tell, refuse }) {
  const keptBytes = loadKept();
  if (keptBytes) {
    const error = list.restore(keptBytes);
    if (error) {
      setKeptAside();
      refuse(notices.storedUnread + error);
    }
  }
  if (location.hash.startsWith('#v')) {
    const result = await list.openShareLink(location.hash);
    tell(result);
    if (!result.error) history.replaceState(null, '', location.pathname + location.search);
  }
}
