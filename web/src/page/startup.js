// Imported before the core, so that it runs where the core cannot: a browser
// without WebAssembly, or one that refuses to compile it, fails the page's
// script while it waits for the core, and the form would stay dead without a
// word. Then the page shows the core's message, written into it when the page
// was built, and hides the form. The page calls started() once it works.

function failed() {
  document.getElementById('no-core').hidden = false;
  document.getElementById('calculator').hidden = true;
}

addEventListener('error', failed);

export function started() {
  removeEventListener('error', failed);
}
