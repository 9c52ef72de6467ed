// Debian's Chromium and Firefox ESR, headless, driven by puppeteer-core from
// web/node_modules; never a downloaded browser. Each run gets a fresh profile.

import { mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const webDir = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'web');
export const requireFromWeb = createRequire(join(webDir, 'package.json'));
const puppeteer = requireFromWeb('puppeteer-core');

const launchOptions = {
  chromium: {
    browser: 'chrome',
    executablePath: '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run'],
  },
  // Puppeteer drives Firefox through WebDriver BiDi.
  firefox: { browser: 'firefox', executablePath: '/usr/bin/firefox-esr' },
};

export const browserName = process.env.VEMLO_BROWSER ?? 'chromium';

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), `vemlo-${browserName}-`));
  const browser = await puppeteer.launch({ ...launchOptions[browserName], headless: true, userDataDir: profile });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}
