// Start-up of the page in headless Chromium beside the desktop game's, in one run: from starting the
// program (the desktop game) or the page's navigation (a fresh browser profile, nothing cached) to the
// first menu frame on screen. Medians of several runs, and their ratio. Run it under a display:
//   tests/sdl/with_xvfb.sh node bench/web_coldstart.mjs DESKTOP_BUILD WEB_BUILD NODE_MODULES
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { serveFolder } from '../web/serve.mjs';

const kRuns = 5;
const [desktopBuild, webBuild, modulesFolder] = process.argv.slice(2).map(p => resolve(p));
const { chromium } = await import(pathToFileURL(join(modulesFolder, 'playwright-core', 'index.mjs')).href);

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The game prints the monotonic clock at its first frame; node's high-resolution clock is the same one.
function desktopFirstFrame() {
  const data = mkdtempSync(join(tmpdir(), 'ember-coldstart-'));
  return new Promise((done, failed) => {
    const started = process.hrtime.bigint();
    const game = spawn(join(desktopBuild, 'emberfront'), ['--frames', '1', '--data-dir', data]);
    let output = '';
    game.stdout.on('data', chunk => { output += chunk; });
    game.on('error', failed);
    game.on('close', () => {
      rmSync(data, { recursive: true, force: true });
      const shown = /first frame shown at (\d+) ns/.exec(output);
      if (!shown) failed(new Error('the desktop game printed no first frame'));
      else done(Number(BigInt(shown[1]) - started) / 1e6);
    });
  });
}

async function pageFirstFrame(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.ember && ember.firstFrameAt > 0, null, { timeout: 120000 });
  const shown = await page.evaluate(() => ember.firstFrameAt);
  await context.close();
  return shown;
}

const { server, url } = await serveFolder(webBuild);
const browser = await chromium.launch({
  executablePath: process.env.EMBER_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'],
});
const desktop = [];
const web = [];
try {
  for (let run = 0; run < kRuns; ++run) {
    desktop.push(await desktopFirstFrame());
    web.push(await pageFirstFrame(browser, url));
  }
} finally {
  await browser.close();
  server.close();
}
const [desktopMs, webMs] = [median(desktop), median(web)];
console.log(`first menu frame, median of ${kRuns}: desktop ${desktopMs.toFixed(0)} ms, ` +
            `Chromium ${webMs.toFixed(0)} ms, ratio ${(webMs / desktopMs).toFixed(2)}`);
console.log(`desktop runs: ${desktop.map(v => v.toFixed(0)).join(' ')}; Chromium runs: ${web.map(v => v.toFixed(0)).join(' ')}`);
