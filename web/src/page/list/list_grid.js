// The list's rows as a grid (WAI-ARIA grid): one cell in the tab order,
// arrows move between cells, Enter or F2 edits, Escape leaves the editor,
// Space chooses the row. Only the rows in view are in the document, so that
// a list of ten thousand rows scrolls and edits as quickly as one of ten.

import { columns } from '../../list.js';

// Rows drawn above and below the view, so that a quick scroll shows no gap.
const spareRows = 20;

export class ListGrid {
  #list;
  #notices;
  #table;
  #body;
  #foot;
  #scroller;
  #selected = new Set();
  #active = { row: 0, column: 1 };
  #rowHeight = 0;
  #editor = null;
  #drawnFrom = 0;
  #onEdited;
  #onSelection;

  // `onEdited(result)` hears what an edit said ({error, note}); `onSelection`
  // when the chosen rows change.
  constructor({ list, notices, table, scroller, onEdited, onSelection }) {
    this.#list = list;
    this.#notices = notices;
    this.#table = table;
    this.#scroller = scroller;
    this.#onEdited = onEdited;
    this.#onSelection = onSelection;
    table.setAttribute('role', 'grid');
    this.#buildHead();
    this.#body = table.createTBody();
    this.#foot = table.createTFoot().insertRow();
    this.#body.addEventListener('click', (event) => this.#clicked(event));
    this.#body.addEventListener('keydown', (event) => this.#keyDown(event));
    this.#body.addEventListener('change', (event) => {
      if (event.target.matches('input[type="checkbox"]')) this.#choose(Number(event.target.dataset.row), event.target.checked);
    });
    // Only a scroll that brings other rows into view redraws: a redraw
    // replaces the rows under the pointer.
    scroller.addEventListener('scroll', () => {
      if (this.#firstShown() !== this.#drawnFrom) this.render();
    }, { passive: true });
  }

  // The rows chosen, or the row of the active cell where none is.
  get rows() {
    const chosen = [...this.#selected].filter((row) => row < this.#list.rowCount).sort((a, b) => a - b);
    if (chosen.length > 0) return chosen;
    return this.#list.rowCount > 0 ? [Math.min(this.#active.row, this.#list.rowCount - 1)] : [];
  }

  get chosenRows() {
    return [...this.#selected].filter((row) => row < this.#list.rowCount).sort((a, b) => a - b);
  }

  select(rows) {
    this.#selected = new Set(rows);
    if (rows.length > 0) this.#active.row = rows[0];
    this.render();
    this.#onSelection();
  }

  #buildHead() {
    const head = this.#table.createTHead().insertRow();
    head.setAttribute('aria-rowindex', '1');
    const all = document.createElement('th');
    all.className = 'choose';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.setAttribute('aria-label', this.#notices.selectAll);
    box.addEventListener('change', () => this.select(box.checked ? [...Array(this.#list.rowCount).keys()] : []));
    all.append(box);
    head.append(all);
    for (const column of columns) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.textContent = column.title;
      cell.title = column.description;
      if (column.number) cell.className = 'number';
      head.append(cell);
    }
    this.selectAllBox = box;
  }

  // Draws the rows in view, with spacers for the rest.
  render() {
    const count = this.#list.rowCount;
    this.#table.setAttribute('aria-rowcount', String(count + 1));
    this.#table.setAttribute('aria-colcount', String(columns.length + 1));
    const height = this.#rowHeight || 40;
    const first = this.#firstShown();
    this.#drawnFrom = first;
    const shown = Math.ceil(this.#scroller.clientHeight / height) + 3 * spareRows;
    const last = Math.min(count, first + shown);
    const editing = this.#editor;
    const rows = count === 0 ? [] : this.#list.rows(first, last - first);
    const fragment = document.createDocumentFragment();
    fragment.append(this.#spacer(first * height));
    rows.forEach((data, i) => fragment.append(this.#rowElement(first + i, data)));
    fragment.append(this.#spacer((count - last) * height));
    this.#body.replaceChildren(fragment);
    if (!this.#rowHeight && rows.length > 0) {
      this.#rowHeight = this.#body.rows[1].getBoundingClientRect().height || 40;
      if (this.#rowHeight !== height) this.render();
    }
    this.selectAllBox.checked = count > 0 && this.chosenRows.length === count;
    if (editing && editing.row >= first && editing.row < last) this.#edit(editing.row, editing.column, editing.input);
  }

  // The totals under the columns, as the window's last row shows them.
  showTotals(cells) {
    const foot = [document.createElement('td'), ...cells.map((text, column) => {
      const cell = document.createElement('td');
      cell.textContent = text;
      if (columns[column].number) cell.className = 'number';
      return cell;
    })];
    this.#foot.replaceChildren(...foot);
    this.#foot.setAttribute('aria-rowindex', String(this.#list.rowCount + 2));
  }

  // The first row drawn: the spare rows above the view, moved in steps of
  // the spare rows so that a small scroll draws nothing anew.
  #firstShown() {
    const top = Math.floor(this.#scroller.scrollTop / (this.#rowHeight || 40));
    return Math.max(0, Math.floor(top / spareRows) * spareRows - spareRows);
  }

  #spacer(height) {
    const row = document.createElement('tr');
    row.className = 'spacer';
    row.setAttribute('aria-hidden', 'true');
    row.style.height = `${height}px`;
    return row;
  }

  #rowElement(row, data) {
    const element = document.createElement('tr');
    element.setAttribute('aria-rowindex', String(row + 2));
    element.dataset.row = String(row);
    if (this.#selected.has(row)) element.setAttribute('aria-selected', 'true');
    if (!data.valid) element.classList.add('invalid');
    const choose = element.insertCell();
    choose.className = 'choose';
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.checked = this.#selected.has(row);
    box.dataset.row = String(row);
    box.tabIndex = -1;
    box.setAttribute('aria-label', `${this.#notices.selectRow} ${row + 1}`);
    choose.append(box);
    data.cells.forEach((text, column) => {
      const cell = element.insertCell();
      cell.textContent = text;
      cell.dataset.column = String(column);
      cell.setAttribute('role', 'gridcell');
      if (columns[column].number) cell.classList.add('number');
      if (!columns[column].editable) cell.setAttribute('aria-readonly', 'true');
      cell.tabIndex = row === this.#active.row && column === this.#active.column ? 0 : -1;
      if (column === 1 && !data.valid && data.fault) cell.title = data.fault;
    });
    return element;
  }

  #cell(row, column) {
    return this.#body.querySelector(`tr[data-row="${row}"] td[data-column="${column}"]`);
  }

  // Moves the active cell, scrolling it into view, and focuses it.
  focusCell(row, column) {
    const count = this.#list.rowCount;
    if (count === 0) return;
    this.#active = { row: Math.max(0, Math.min(count - 1, row)), column: Math.max(0, Math.min(columns.length - 1, column)) };
    let cell = this.#cell(this.#active.row, this.#active.column);
    if (!cell) {
      this.#scroller.scrollTop = Math.max(0, this.#active.row * (this.#rowHeight || 40) - this.#scroller.clientHeight / 2);
      this.render();
      cell = this.#cell(this.#active.row, this.#active.column);
    }
    for (const other of this.#body.querySelectorAll('td[tabindex="0"]')) other.tabIndex = -1;
    if (cell) {
      cell.tabIndex = 0;
      cell.focus({ preventScroll: false });
    }
  }

  #choose(row, chosen) {
    if (chosen) this.#selected.add(row);
    else this.#selected.delete(row);
    this.render();
    this.#onSelection();
  }

  #clicked(event) {
    const cell = event.target.closest('td[data-column]');
    if (!cell || this.#editor?.cell === cell) return;
    const row = Number(cell.parentElement.dataset.row);
    const column = Number(cell.dataset.column);
    this.focusCell(row, column);
    if (columns[column].editable) this.#edit(row, column);
  }

  #keyDown(event) {
    if (this.#editor) return;
    const { row, column } = this.#active;
    const page = Math.max(1, Math.floor(this.#scroller.clientHeight / (this.#rowHeight || 40)) - 1);
    const moves = {
      ArrowUp: [row - 1, column], ArrowDown: [row + 1, column], ArrowLeft: [row, column - 1],
      ArrowRight: [row, column + 1], PageUp: [row - page, column], PageDown: [row + page, column],
      Home: event.ctrlKey ? [0, 0] : [row, 0],
      End: event.ctrlKey ? [this.#list.rowCount - 1, columns.length - 1] : [row, columns.length - 1],
    };
    if (event.target.closest('td[data-column]') === null) return;
    if (moves[event.key] && !event.altKey && !(event.ctrlKey && event.key.startsWith('Arrow'))) {
      event.preventDefault();
      this.focusCell(...moves[event.key]);
    } else if ((event.key === 'Enter' || event.key === 'F2') && columns[column].editable) {
      event.preventDefault();
      this.#edit(row, column);
    } else if (event.key === ' ') {
      event.preventDefault();
      this.#choose(row, !this.#selected.has(row));
      this.focusCell(row, column);
    }
  }

  // An editor in the cell, from the text the window's editor starts with.
  #edit(row, column, previous) {
    const cell = this.#cell(row, column);
    if (!cell) return;
    const input = previous ?? document.createElement('input');
    if (!previous) {
      input.value = this.#list.editText(row, column);
      input.setAttribute('aria-label', `${columns[column].title}, ${row + 1}`);
      if (columns[column].number) input.inputMode = 'decimal';
      // The grid's own keys would open the editor again on the same Enter.
      input.addEventListener('keydown', (event) => {
        if (event.key !== 'Enter' && event.key !== 'Escape') return;
        event.preventDefault();
        event.stopPropagation();
        if (event.key === 'Enter') this.#commit(true);
        else this.#stopEditing(true);
      });
      // A blur of an editor that a redraw took out of the page is no commit.
      input.addEventListener('blur', () => {
        if (this.#editor?.input === input && input.isConnected) this.#commit(false);
      });
    }
    this.#editor = { row, column, input, cell };
    cell.replaceChildren(input);
    // An editor a redraw moved into the new cell keeps the typing there.
    input.focus();
    if (!previous) input.select();
  }

  // The text into the cell as the window takes an edit; a refused text
  // keeps the editor open when the user pressed Enter.
  #commit(byKey) {
    const editor = this.#editor;
    const result = this.#list.setCell(editor.row, editor.column, editor.input.value);
    if (result.error) {
      editor.input.setAttribute('aria-invalid', 'true');
      if (!byKey) this.#editor = null;
      this.#onEdited(result);
      if (!byKey) this.render();
      return;
    }
    this.#editor = null;
    this.#onEdited(result);
    if (byKey) this.focusCell(editor.row, editor.column);
  }

  #stopEditing(refocus) {
    const { row, column } = this.#editor;
    this.#editor = null;
    this.render();
    if (refocus) this.focusCell(row, column);
  }
}
