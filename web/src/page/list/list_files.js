// Where the page's list travels: files the user keeps, the clipboard, and
// the copy the browser keeps as a convenience. The bytes are the core's; the
// page only moves them.

const storageKey = 'vemlo.list';
const setAsideKey = 'vemlo.list.unread';

// A download of the core's bytes under a name the browser may change.
export function download(bytes, fileName, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = Object.assign(document.createElement('a'), { href: url, download: fileName });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

// Asks for a file; `read(bytes, name)` takes what was chosen.
export function chooseFile(input, read) {
  input.onchange = async () => {
    const [file] = input.files;
    input.value = '';
    if (file) read(new Uint8Array(await file.arrayBuffer()), file.name);
  };
  input.click();
}

// Text and, where given, a table a spreadsheet pastes as numbers. The copy
// event is the one way that both browsers allow for two types at once.
export function copyToClipboard(text, html) {
  let done = false;
  const put = (event) => {
    event.clipboardData.setData('text/plain', text);
    if (html) event.clipboardData.setData('text/html', html);
    event.preventDefault();
    done = true;
  };
  document.addEventListener('copy', put, { once: true });
  try {
    document.execCommand('copy');
  } finally {
    document.removeEventListener('copy', put);
  }
  return done;
}

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The list the browser kept, as the document's bytes, or null.
export function loadKept() {
  try {
    const text = localStorage.getItem(storageKey);
    return text === null ? null : encoder.encode(text);
  } catch {
    return null;
  }
}

// A kept list the core cannot read stays under a key of its own, so that
// nothing saved over it loses it.
export function setKeptAside() {
  try {
    localStorage.setItem(setAsideKey, localStorage.getItem(storageKey) ?? '');
    localStorage.removeItem(storageKey);
  } catch {
    // Storage refused: the page works on without it.
  }
}

export function keep(bytes) {
  try {
    localStorage.setItem(storageKey, decoder.decode(bytes));
  } catch {
    // Full or forbidden storage loses only the convenience; files are the list.
  }
}
