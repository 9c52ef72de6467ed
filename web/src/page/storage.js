// The inputs stay in the browser between visits, as the window keeps them in
// its settings file. Storage that is full or forbidden only loses that.

const key = 'vemlo.calculator';

export function loadInputs() {
  try {
    const stored = JSON.parse(localStorage.getItem(key) ?? 'null');
    return stored && typeof stored === 'object' ? stored : null;
  } catch {
    return null;
  }
}

export function saveInputs(inputs) {
  try {
    localStorage.setItem(key, JSON.stringify(inputs));
  } catch {
    // Private modes and full storage refuse; the page works on without it.
  }
}
