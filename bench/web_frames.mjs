// Frame rates of the menu and of the level in live play, in the desktop game's window (under the
// display this runs on) and in the page in headless Chromium, taking turns in one run so a busy moment
// of the machine falls on both. Both draw 1280x800 with vsync off: the desktop's scripted window never
// waits for the display, and Chromium is started without its frame-rate limit. The page picks its
// graphics quality on its first start as a player's would; the desktop is then given the same one, so
// both draw the same world. Medians of the runs.
//   tests/sdl/with_xvfb.sh node bench/web_frames.mjs DESKTOP_BUILD WEB_BUILD NODE_MODULES [RUNS]
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { serveFolder } from '../web/serve.mjs';
import {
  adShown, ask, closeAdIfShown, framesPerSecond, kBrowserFlags, open, press, untilActive, untilScene,
} from '../tests/web/game-page.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const [desktopBuild, webBuild, modulesFolder] = process.argv.slice(2, 5).map(p => resolve(p));
const runs = Number(process.argv[5] || 3);
const kSize = { width: 1280, height: 800 };
// Seconds each figure is counted over, after a second to settle.
const kCountSeconds = 3;
const kSettleMilliseconds = 1000;
const { chromium } = await import(pathToFileURL(join(modulesFolder, 'playwright-core', 'index.mjs')).href);

const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The desktop game runs the timing script in its window, at the given quality, and prints a line per
// timed stretch.
function desktopRates(quality) {
  const data = mkdtempSync(join(tmpdir(), 'ember-frames-'));
  const script = join(data, 'frames.efs');
  writeFileSync(script, `set pref graphics ${quality}\n` + readFileSync(join(here, 'web_frames.efs'), 'utf8'));
  return new Promise((done, failed) => {
    const game = spawn(join(desktopBuild, 'emberfront'),
                       ['--data-dir', data, '--window', `${kSize.width}x${kSize.height}`, '--script', script]);
    let output = '';
    game.stdout.on('data', chunk => { output += chunk; });
    game.stderr.on('data', chunk => { output += chunk; });
    game.on('error', failed);
    game.on('close', status => {
      rmSync(data, { recursive: true, force: true });
      const rates = Object.fromEntries([...output.matchAll(/timed \d+ frames of (\w+): [\d.]+ ms a frame, ([\d.]+) fps/g)]
        .map(([, scene, fps]) => [scene, Number(fps)]));
      if (status !== 0 || !rates.Menu || !rates.Game) failed(new Error(`the desktop game's timing failed (${status}):\n${output}`));
      else done({ menu: rates.Menu, level: rates.Game });
    });
  });
}

async function pageRates(browser, url) {
  const context = await browser.newContext({ viewport: kSize });
  try {
    const page = await context.newPage();
    await open(page, url);
    await page.waitForTimeout(kSettleMilliseconds);
    const menu = await framesPerSecond(page, kCountSeconds);
    await press(page, 'PLAY');
    await untilScene(page, 'helicopeter');
    await press(page, 'Game');
    await untilScene(page, 'Game');
    await press(page, 'GoToPlayMode');
    if (await adShown(page)) await closeAdIfShown(page);
    await untilActive(page, 'PlayWindow');
    await page.waitForTimeout(kSettleMilliseconds);
    const level = await framesPerSecond(page, kCountSeconds);
    const quality = await ask(page, 'ember_page_pref', 'graphics');
    if (!quality) throw new Error('the page chose no graphics quality');
    return { menu, level, quality };
  } finally {
    await context.close();
  }
}

const { server, url } = await serveFolder(webBuild);
const browser = await chromium.launch({
  executablePath: process.env.EMBER_CHROMIUM || '/usr/bin/chromium', headless: true,
  args: [...kBrowserFlags, '--disable-frame-rate-limit', '--disable-gpu-vsync'],
});
const desktop = [];
const web = [];
try {
  for (let run = 0; run < runs; ++run) {
    web.push(await pageRates(browser, url));
    desktop.push(await desktopRates(web[run].quality));
  }
} finally {
  await browser.close();
  server.close();
}

const figures = scene => [median(desktop.map(r => r[scene])), median(web.map(r => r[scene]))];
const list = (rates, scene) => rates.map(r => r[scene].toFixed(1)).join(' ');
console.log(`frames per second at ${kSize.width}x${kSize.height}, vsync off, median of ${runs}; ` +
            `graphics quality ${[...new Set(web.map(r => r.quality))].join(', ')}:`);
console.log('| Scene | Desktop | Chromium | Chromium / desktop |');
console.log('|---|---|---|---|');
for (const [scene, label] of [['menu', 'menu'], ['level', 'level, live play']]) {
  const [ownFps, pageFps] = figures(scene);
  console.log(`| ${label} | ${ownFps.toFixed(1)} fps | ${pageFps.toFixed(1)} fps | ${(pageFps / ownFps).toFixed(2)} |`);
}
for (const scene of ['menu', 'level']) {
  console.log(`${scene} runs: desktop ${list(desktop, scene)}; Chromium ${list(web, scene)}`);
}
