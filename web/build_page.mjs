// Builds the calculator's page from web/src and the core's module:
//   <out>/module/    the ES module (vemlo.js and the core it loads)
//   <out>/vemlo.html one file with the WebAssembly, script, styles and
//                    pictures inside, which works opened from disk
//   <out>/site/      the same page for hosting, with a web manifest and a
//                    service worker that keep it working offline
// Usage: node build_page.mjs <vemlo_core.mjs> <out>

import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, cpSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const [coreModule, out] = process.argv.slice(2).map((path) => resolve(path));
if (!coreModule || !out) {
  console.error('usage: node build_page.mjs <vemlo_core.mjs> <out>');
  process.exit(2);
}
const source = join(dirname(fileURLToPath(import.meta.url)), 'src');
const pageDir = join(source, 'page');

// The module as others import it: the API beside the core it loads, and the
// list, which shares the calculator's core and imports it by its name here.
function writeModule() {
  const dir = join(out, 'module');
  mkdirSync(dir, { recursive: true });
  copyFileSync(join(source, 'core.js'), join(dir, 'vemlo.js'));
  const list = readFileSync(join(source, 'list.js'), 'utf8');
  if (!list.includes("from './core.js'")) throw new Error('list.js no longer imports ./core.js');
  writeFileSync(join(dir, 'list.js'), list.replace("from './core.js'", "from './vemlo.js'"));
  copyFileSync(coreModule, join(dir, 'vemlo_core.mjs'));
}

// One module script of the page and everything it imports: a page opened
// from disk may not load modules from beside it.
function bundleScript() {
  const stage = join(out, 'stage');
  rmSync(stage, { recursive: true, force: true });
  cpSync(source, stage, { recursive: true });
  copyFileSync(coreModule, join(stage, 'vemlo_core.mjs'));
  const script = execFileSync('esbuild', [join(stage, 'page', 'main.js'), '--bundle', '--format=esm',
    '--minify', '--target=es2022', '--log-level=warning'], { encoding: 'utf8', maxBuffer: 1 << 26 });
  rmSync(stage, { recursive: true, force: true });
  // Inside a script element "</script" would end it.
  return script.replaceAll('</script', '<\\/script');
}

// The page's message for a browser that cannot run the core is the core's
// text too, taken from it here, since no core runs where it is shown.
const { default: createVemloCore } = await import(pathToFileURL(coreModule).href);
const noWebAssemblyText = (await createVemloCore()).noWebAssemblyText;

function escapeHtml(text) {
  return text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;');
}

function dataUrl(file) {
  return `data:image/svg+xml;base64,${readFileSync(file).toString('base64')}`;
}

// The page with its styles, pictures and script inside; `head` adds to its head.
function inlinePage(script, head) {
  let html = readFileSync(join(pageDir, 'index.html'), 'utf8');
  const style = readFileSync(join(pageDir, 'style.css'), 'utf8');
  html = html.replace(/(src|href)="(\.\.\/[^"]+\.svg)"/g, (_, attribute, path) =>
    `${attribute}="${dataUrl(join(pageDir, path))}"`);
  html = html.replace('<link rel="stylesheet" href="style.css">', () => `<style>${style}</style>`);
  html = html.replace('<script type="module" src="main.js"></script>', '');
  if (!html.includes('__NO_WEBASSEMBLY__')) throw new Error('the page has no place for the core\'s message');
  html = html.replace('__NO_WEBASSEMBLY__', () => escapeHtml(noWebAssemblyText));
  const linked = html.match(/(src|href)="(?!data:|mailto:)[^"]*"/);
  if (linked) throw new Error(`the page still links a file: ${linked[0]}`);
  return html.replace('</head>', () => `${head}</head>`)
    .replace('</body>', () => `<script type="module">${script}</script>\n</body>`);
}

function writeSite(script) {
  const dir = join(out, 'site');
  mkdirSync(dir, { recursive: true });
  const page = inlinePage(script, '<link rel="manifest" href="manifest.webmanifest">');
  writeFileSync(join(dir, 'index.html'), page);
  copyFileSync(join(source, 'site', 'manifest.webmanifest'), join(dir, 'manifest.webmanifest'));
  copyFileSync(join(pageDir, '../../../resources/icon.svg'), join(dir, 'icon.svg'));
  const build = createHash('sha256').update(page).digest('hex').slice(0, 12);
  const worker = readFileSync(join(source, 'site', 'service_worker.js'), 'utf8').replace('__BUILD__', build);
  writeFileSync(join(dir, 'service_worker.js'), worker);
}

writeModule();
const script = bundleScript();
writeFileSync(join(out, 'vemlo.html'), inlinePage(script, ''));
writeSite(script);
