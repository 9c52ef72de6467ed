// The list (Смета) in the browser: the desktop's list core compiled to
// WebAssembly, one List a list with its history of changes. Every text this
// module gives (cells, totals, reasons, messages, undo names) is made by the
// core as the list window makes it; nothing here computes, rounds, sums or
// words. Files pass as bytes (Uint8Array) both ways: a document saved here is
// the desktop's to the byte, and the desktop's opens here.
//
// A pipe from the calculator is {shape, alloy, inputs, decimals}: shape 0-3,
// alloy a position in core.js's `alloys` (-1: none), inputs the six texts in
// the order of core.js's inputNames, decimals a text. Rows are numbered from
// 0; columns are positions in `columns` (№ 0 … Стоимость 15).

import { coreModule as core } from './core.js';

function text(value) {
  return value === undefined || value === null ? '' : String(value);
}

function pipeOf({ shape, alloy, inputs, decimals } = {}) {
  return {
    shape: Number.isInteger(shape) ? shape : -1,
    alloy: Number.isInteger(alloy) ? alloy : -1,
    inputs: Array.from({ length: 6 }, (_, i) => text(inputs?.[i])),
    decimals: text(decimals),
  };
}

// A file's bytes as the core takes them: a Uint8Array, or an ArrayBuffer
// (a File's arrayBuffer()) seen as one.
function bytesOf(bytes) {
  return bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes);
}

function rowsOf(rows) {
  return Array.isArray(rows) ? rows : [rows];
}

// The list window's columns: {title, description, number, editable}; number
// columns stand to the right.
export const columns = Object.freeze(core.listColumns().map((column) => Object.freeze(column)));

// The captions of the dialog "Подобрать по массе": {title, menu, wantedMass,
// wantedMassHint, pieceLength, pieces, totalMetres, mass, add, apply, cancel}.
export const massOrderTexts = Object.freeze(core.massOrderTexts());

// The choice of where НДС is charged, as the dialog "Реквизиты" words it.
export const offerVatWay = Object.freeze({
  label: core.offerVatWay, onTotal: core.offerVatOnTotal, onLines: core.offerVatOnLines });

// "Подобрать по массе" for the calculator's pipe: {found, pieces, metres,
// mass, reason}; reason waits for a mass unless the pipe has no results.
export function massOrderOfPipe(pipe, wantedMass, length) {
  return core.massOrderOfPipe(pipeOf(pipe), text(wantedMass), text(length));
}

export class List {
  #session = new core.ListSession();

  // The memory of the list, which JavaScript's collector does not see.
  dispose() {
    this.#session.delete();
  }

  get rowCount() {
    return this.#session.rowCount();
  }

  // Rows as the window shows them: {cells (a text a column), valid, fault}.
  rows(first = 0, count = this.rowCount) {
    return this.#session.rows(first, count);
  }

  // The text an editor of the cell starts from ("20×2" for the section).
  editText(row, column) {
    return this.#session.editText(row, column);
  }

  // {cells (a text a column: "Итого, позиций: 3" in the name's), rule (how
  // they are made), offerLines ([{label, amount}] a customer pays),
  // offerText (the lines one under another)}.
  totals() {
    return this.#session.totals();
  }

  // The typed text into a cell, as the window takes an edit: {error, note};
  // with error (Russian) nothing changed, note says how a comma was read.
  setCell(row, column, value) {
    return this.#session.setCell(row, column, text(value));
  }

  // "Добавить в смету": {error, message} ("Добавлено в смету: позиция 3").
  add(pipe) {
    return this.#session.add(pipeOf(pipe));
  }

  // Copies after the last of the rows; gives the first copy's row or null.
  duplicate(rows) {
    return this.#session.duplicate(rowsOf(rows));
  }

  remove(rows) {
    return this.#session.remove(rowsOf(rows));
  }

  // One place up (-1) or down (+1); false where the rows have no room.
  move(rows, step) {
    return this.#session.move(rowsOf(rows), step);
  }

  sort(column, descending = false) {
    return this.#session.sort(column, descending);
  }

  // The header: {fields: [{key, label, group, value}], switches: [{key,
  // label, value}]}, in the order the dialog "Реквизиты" asks them.
  offer() {
    return this.#session.offer();
  }

  // Changes the header as the dialog does, at once: `changes` maps fields'
  // and switches' keys to texts and true or false; the others stay. Gives
  // {error, field}: the first refused field's key, and nothing changed.
  setOffer(changes) {
    const { fields, switches } = this.offer();
    const value = (entry) => (Object.hasOwn(changes, entry.key) ? changes[entry.key] : entry.value);
    const result = this.#session.setOffer(fields.map((field) => text(value(field))),
      switches.map((entry) => Boolean(value(entry))));
    return { error: result.error, field: result.field === null ? null : fields[result.field].key };
  }

  // "Подобрать по массе" for a row: {found, pieces, metres, mass, reason};
  // length is the dialog's box, the row's length to start with.
  massOrder(row, wantedMass, length) {
    return this.#session.massOrder(row, text(wantedMass), text(length));
  }

  // The count found put into the row; the reason (Russian) when none is.
  applyMassOrder(row, wantedMass, length) {
    return this.#session.applyMassOrder(row, text(wantedMass), text(length));
  }

  // The calculator's pipe with the count found, as a row: {error, message}.
  addByMass(pipe, wantedMass, length) {
    return this.#session.addByMass(pipeOf(pipe), text(wantedMass), text(length));
  }

  // "В калькулятор": the row as the calculator's pipe; shape or alloy -1
  // where the row has none.
  toCalculator(row) {
    return this.#session.toCalculator(row);
  }

  // Files: {error, message}. A document replaces the list (one step back
  // undoes it); a CSV file's rows join after the last.
  open(bytes, fileName) {
    return this.#session.open(bytesOf(bytes), text(fileName));
  }

  importCsv(bytes, fileName) {
    return this.#session.importCsv(bytesOf(bytes), text(fileName));
  }

  newList() {
    this.#session.newList();
  }

  // The list kept by the page (localStorage) read back, with no history;
  // the reason (Russian) when the bytes are no list, and nothing changed.
  restore(bytes) {
    return this.#session.restore(bytesOf(bytes));
  }

  documentBytes() {
    return this.#session.documentBytes();
  }

  csvBytes() {
    return this.#session.csvBytes();
  }

  // The rows for the clipboard: {text (tab-separated), html (a table a
  // spreadsheet takes as numbers)}; the whole list adds the offer's totals.
  copy(rows) {
    return this.#session.copy(rowsOf(rows));
  }

  // "Копировать как текст": the list in a few lines for a messenger.
  summaryText() {
    return this.#session.summaryText();
  }

  // A step back, of the last 100; false with none left.
  undo() {
    return this.#session.undo();
  }

  redo() {
    return this.#session.redo();
  }

  // "Отменить добавление", "Повторить удаление"; empty with nothing to do.
  get undoText() {
    return this.#session.undoText();
  }

  get redoText() {
    return this.#session.redoText();
  }

  // The list as a link's hash: {hash, error}; error says the link is too
  // long for a messenger once `pageAddress` stands before it.
  async shareLink(pageAddress = '') {
    const hash = await encodeShareLink(this.documentBytes());
    return { hash, error: shareLinkError(text(pageAddress) + hash) };
  }

  // The list a link brought, in place of this one: {error, message}.
  async openShareLink(hash) {
    const decoded = await decodeShareLink(hash);
    return decoded.error ? { error: decoded.error, message: '' } : this.#session.openShared(decoded.bytes);
  }
}

// A link longer than this may be cut by a messenger.
export const shareLinkLimit = core.shareLinkLimit;

// The message for a link past shareLinkLimit (send the file instead), or null.
export function shareLinkError(link) {
  return link.length > shareLinkLimit ? core.shareLinkTooLong : null;
}

const linkPrefix = '#v1.';

async function throughStream(bytes, stream) {
  const piped = new Blob([bytes]).stream().pipeThrough(stream);
  return new Uint8Array(await new Response(piped).arrayBuffer());
}

// A document's bytes as a link's hash: '#v1.' and the bytes compressed
// (deflate-raw) in base64url.
export async function encodeShareLink(documentBytes) {
  const packed = await throughStream(documentBytes, new CompressionStream('deflate-raw'));
  let binary = '';
  for (let i = 0; i < packed.length; i += 0x8000)
    binary += String.fromCharCode(...packed.subarray(i, i + 0x8000));
  return linkPrefix + btoa(binary).replaceAll('+', '-').replaceAll('/', '_').replace(/=+$/, '');
}

// The document's bytes back from a hash: {bytes} or {error} in Russian.
export async function decodeShareLink(hash) {
  const link = text(hash);
  const at = link.indexOf(linkPrefix);
  const data = at < 0 ? null : link.slice(at + linkPrefix.length);
  if (data === null || !/^[A-Za-z0-9_-]*$/.test(data)) return { error: core.shareLinkBroken };
  try {
    const binary = atob(data.replaceAll('-', '+').replaceAll('_', '/'));
    const packed = Uint8Array.from(binary, (character) => character.charCodeAt(0));
    return { bytes: await throughStream(packed, new DecompressionStream('deflate-raw')) };
  } catch {
    return { error: core.shareLinkBroken };
  }
}
