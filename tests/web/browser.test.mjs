// The browser build as a player meets it, in headless Chromium: the page loads and draws the menu,
// PLAY leads through the flight and the briefing into the level, the gun fires, the page taking the
// pointer back pauses, Escape pauses and HOME goes back, a setting and a purchase are still there after
// the page is reloaded or its tab closed, RATE US opens its address through window.open, a Z
// screenshot arrives as a PNG download, EXIT leaves a page that says goodbye, and a tap on a touch
// screen presses a button. Every wait is on the page's own state. Prints "N passed, N failed"; exits 1
// when a step failed.
//
//   node tests/web/browser.test.mjs BUILD_FOLDER NODE_MODULES_FOLDER [PICTURES_FOLDER]
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { serveFolder } from '../../web/serve.mjs';
import { colourAt, decodePng } from './png.mjs';

const [buildFolder, modulesFolder, picturesArgument] = process.argv.slice(2);
if (!buildFolder || !modulesFolder) {
  console.error('usage: node browser.test.mjs BUILD_FOLDER NODE_MODULES_FOLDER [PICTURES_FOLDER]');
  process.exit(2);
}
const pictures = resolve(picturesArgument || join(buildFolder, 'browser-pictures'));
mkdirSync(pictures, { recursive: true });
const { chromium } = await import(pathToFileURL(join(modulesFolder, 'playwright-core', 'index.mjs')).href);

// Software drawing on a busy machine is slow: waits are long, and end as soon as the page is ready.
const kWait = 90000;
// Not the game's 1280x800 reference shape, so a size the game sets itself would show.
const kViewport = { width: 1280, height: 720 };
const kBrowserFlags = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=no-user-gesture-required'];

const steps = [];
let blocked = '';
async function step(name, body) {
  if (blocked) {
    steps.push({ name, passed: false, why: `not run: "${blocked}" failed` });
    return;
  }
  try {
    await body();
    steps.push({ name, passed: true });
  } catch (error) {
    steps.push({ name, passed: false, why: String(error && error.stack || error) });
    blocked = name;
    // What the page showed when the step failed, for a person to look at.
    await page.screenshot({ path: join(pictures, 'failed-step.png') }).catch(() => {});
  }
}

// Questions to the running game (see the page exports in the game's browser page).
const ask = (page, name, ...args) =>
  page.evaluate(([name, args]) => Module.ccall(name, 'string', args.map(() => 'string'), args), [name, args]);
const askNumber = (page, name, ...args) =>
  page.evaluate(([name, args]) => Module.ccall(name, 'number', args.map(() => 'string'), args), [name, args]);

function until(page, what, predicate, argument) {
  return page.waitForFunction(predicate, argument, { timeout: kWait, polling: 100 })
    .catch(error => { throw new Error(`waited in vain for ${what}: ${error.message.split('\n')[0]}`); });
}
const untilScene = (page, scene) =>
  until(page, `the scene ${scene}`, scene => window.Module && Module.ccall && Module.calledRun &&
        Module.ccall('ember_page_scene', 'string', [], []) === scene, scene);
const untilPref = (page, key, value) =>
  until(page, `the save's ${key} to be ${value}`,
        ([key, value]) => Module.ccall('ember_page_pref', 'string', ['string'], [key]) === value, [key, value]);
const untilActive = (page, path, active = true) =>
  until(page, `${path} to be ${active ? 'active' : 'inactive'}`,
        ([path, active]) => (Module.ccall('ember_page_active', 'number', ['string'], [path]) > 0) === active,
        [path, active]);

// The page draws a game frame on each of its animation frames: two of them mean a whole game frame has
// run since, so what just opened (a window, a key shortcut) has had its first frame.
const nextFrames = page =>
  page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));

// Clicks the control if a press reaches it after a whole frame; false when it went away meanwhile.
async function pressIfThere(page, word) {
  await nextFrames(page);
  const where = await ask(page, 'ember_page_control', word);
  if (where === '') return false;
  const [x, y] = where.split(' ').map(Number);
  await page.mouse.click(x, y);
  return true;
}

async function press(page, word) {
  do {
    await until(page, `a control for "${word}"`,
                word => Module.ccall('ember_page_control', 'string', ['string'], [word]) !== '', word);
  } while (!await pressIfThere(page, word));
}

async function key(page, name) {
  await nextFrames(page);
  await page.keyboard.press(name);
}

// A full-screen ad ends the way a player ends it: its skip or close control, once it offers one.
async function closeAdIfShown(page) {
  if ((await ask(page, 'ember_page_ad')) === '') return;
  await until(page, 'the ad to offer a way out', () => Module.ccall('ember_page_ad', 'string', [], []) !== 'wait');
  const where = await ask(page, 'ember_page_ad');
  if (where === '') return;
  const [x, y] = where.split(' ').map(Number);
  await nextFrames(page);
  await page.mouse.click(x, y);
  await until(page, 'the ad to close', () => Module.ccall('ember_page_ad', 'string', [], []) === '');
}

async function open(page, url) {
  await page.goto(url);
  await until(page, 'the first frame', () => window.ember && ember.firstFrameAt > 0);
  await untilScene(page, 'Menu');
}

// Copies to the browser's storage finished so far; a write is kept once one more has finished.
const copiesKept = page => page.evaluate(() => ember.savesKept);
const untilCopied = (page, after) =>
  until(page, 'the save to reach the browser storage', after => ember.savesKept > after, after);

async function picture(page, name) {
  const file = join(pictures, name);
  writeFileSync(file, await page.screenshot());
  return decodePng(readFileSync(file));
}

const near = (colour, [r, g, b], tolerance = 60) =>
  Math.abs(colour[0] - r) + Math.abs(colour[1] - g) + Math.abs(colour[2] - b) <= tolerance;

const { server, url } = await serveFolder(buildFolder);
const browser = await chromium.launch({ executablePath: process.env.EMBER_CHROMIUM || '/usr/bin/chromium',
                                        headless: true, args: kBrowserFlags });
const context = await browser.newContext({ viewport: kViewport, acceptDownloads: true });
let page = await context.newPage();
const problems = [];
page.on('pageerror', error => problems.push(error.message));

const timings = {};
try {
  await step('the page loads and draws the menu', async () => {
    await open(page, url);
    timings.firstFrame = await page.evaluate(() => ember.firstFrameAt - ember.started);
    await until(page, 'the menu buttons', () => Module.ccall('ember_page_control', 'string', ['string'], ['PLAY']) !== '');
    const menu = await picture(page, 'menu.png');
    const [x, y] = (await ask(page, 'ember_page_control', 'PLAY')).split(' ').map(Number);
    // The PLAY button's orange beside its label, the dusk backdrop dimmed by its veil in a corner, and many colours.
    const button = colourAt(menu, x - 140, y);
    if (!(button[0] > 150 && button[1] > 60 && button[1] < 150 && button[2] < 80)) {
      throw new Error(`the PLAY button is not drawn: ${button} at ${x - 140},${y}`);
    }
    const corner = colourAt(menu, 5, 5);
    if (corner[0] > 160 || corner[1] > 160 || corner[2] > 160) throw new Error(`the backdrop is not dimmed: ${corner}`);
    const colours = new Set();
    for (let at = 0; at < menu.pixels.length; at += menu.channels * 97) {
      colours.add((menu.pixels[at] << 16) | (menu.pixels[at + 1] << 8) | menu.pixels[at + 2]);
    }
    if (colours.size < 40) throw new Error(`the menu has only ${colours.size} colours: it is not drawn`);
    timings.menuFps = await page.evaluate(framesPerSecond);
  });

  await step('PLAY starts the opening flight, and it can be skipped', async () => {
    await press(page, 'PLAY');
    await untilScene(page, 'helicopeter');
    await picture(page, 'flight.png');
    await press(page, 'Game');
    await untilScene(page, 'Game');
  });

  await step('the briefing is clicked through into live play', async () => {
    await untilActive(page, 'DisplayNextSentence');
    // Each turn ends on a sentence to go on from, an ad to close, or the level running.
    for (;;) {
      await until(page, 'a sentence, an ad or live play', () =>
        Module.ccall('ember_page_control', 'string', ['string'], ['DisplayNextSentence']) !== '' ||
        Module.ccall('ember_page_ad', 'string', [], []) !== '' ||
        Module.ccall('ember_page_active', 'number', ['string'], ['PlayWindow']) > 0);
      if ((await ask(page, 'ember_page_ad')) !== '') {
        await closeAdIfShown(page);
      } else if ((await ask(page, 'ember_page_control', 'DisplayNextSentence')) !== '') {
        const sentence = await ask(page, 'ember_page_text', 'dialogueText');
        if (!await pressIfThere(page, 'DisplayNextSentence')) continue;
        await until(page, 'the next sentence', sentence =>
          Module.ccall('ember_page_control', 'string', ['string'], ['DisplayNextSentence']) === '' ||
          Module.ccall('ember_page_text', 'string', ['string'], ['dialogueText']) !== sentence, sentence);
      } else {
        break;
      }
    }
    await picture(page, 'level.png');
  });

  await step('the gun fires at a press of the mouse', async () => {
    const before = await ask(page, 'ember_page_text', 'TxtAmmo');
    await page.mouse.move(kViewport.width / 2, kViewport.height / 2);
    await page.mouse.down();
    await until(page, 'a shot to spend ammunition', before =>
      Module.ccall('ember_page_text', 'string', ['string'], ['TxtAmmo']) !== before, before);
    await page.mouse.up();
    timings.levelFps = await page.evaluate(framesPerSecond);
  });

  await step('the page taking the pointer back pauses the level', async () => {
    await until(page, 'the pointer to be locked in live play', () => document.pointerLockElement === canvas);
    // What the browser does when the player presses Escape, or leaves the tab.
    await page.evaluate(() => document.exitPointerLock());
    await untilActive(page, 'PausedWindow');
    await closeAdIfShown(page);
    await untilActive(page, 'PausedWindow');
    await picture(page, 'paused-by-page.png');
    await press(page, 'RESUME');
    await untilActive(page, 'PausedWindow', false);
    await untilActive(page, 'PlayWindow');
  });

  await step('Escape pauses the level and HOME goes back to the menu', async () => {
    await key(page, 'Escape');
    await untilActive(page, 'PausedWindow');
    await closeAdIfShown(page);
    await picture(page, 'paused.png');
    await press(page, 'HOME');
    await untilScene(page, 'Menu');
  });

  await step('a changed setting is still there after a reload', async () => {
    await press(page, 'SETTING');
    await untilActive(page, 'SettingsWindow');
    const copies = await copiesKept(page);
    await press(page, 'MUSIC');
    await untilPref(page, 'music', '0');
    await untilCopied(page, copies);
    await page.reload();
    await until(page, 'the first frame', () => window.ember && ember.firstFrameAt > 0);
    await untilScene(page, 'Menu');
    await untilPref(page, 'music', '0');
    await press(page, 'SETTING');
    await untilActive(page, 'musicTgl/Checkmark', false);
    await picture(page, 'settings-after-reload.png');
    await press(page, 'BtnCloseSettings');
    await untilActive(page, 'SettingsWindow', false);
  });

  await step('a purchase is still there when the tab is closed right after it', async () => {
    await press(page, 'STORE');
    await untilScene(page, 'Store');
    await press(page, 'BtnFreeCash');
    await press(page, 'CASH');
    await untilPref(page, 'cash', '500');
    await closeAdIfShown(page);
    await press(page, 'BtnOkFreeCash');
    await press(page, '3');
    await untilActive(page, 'SupplyTab');
    const copies = await copiesKept(page);
    await press(page, 'ADD');
    await untilPref(page, 'health', '1');
    await untilCopied(page, copies);
    await page.close();
    page = await context.newPage();
    page.on('pageerror', error => problems.push(error.message));
    await open(page, url);
    await untilPref(page, 'health', '1');
    await untilPref(page, 'cash', '350');
    await press(page, 'STORE');
    await untilScene(page, 'Store');
    await press(page, '3');
    await until(page, 'the kit on the store shelf',
                () => Module.ccall('ember_page_text', 'string', ['string'], ['TxtMediCount']) === '1 X');
    await picture(page, 'store-after-reopen.png');
    await press(page, 'BACK');
    await untilScene(page, 'Menu');
  });

  await step('RATE US opens the store page through window.open', async () => {
    // The game's RATE US hands its address to window.open; the test records what it is given and opens nothing.
    await page.evaluate(() => {
      ember.opened = [];
      window.open = (address, target) => { ember.opened.push([address, target]); return null; };
    });
    await press(page, 'RATE');
    await until(page, 'an address to be opened', () => ember.opened.length > 0);
    const [address, target] = (await page.evaluate(() => ember.opened))[0];
    if (address !== 'https://emberfront.example.com/store' || target !== '_blank') {
      throw new Error(`opened ${address} in ${target}`);
    }
  });

  await step('Z saves a screenshot as a PNG download', async () => {
    const download = page.waitForEvent('download', { timeout: kWait });
    await key(page, 'z');
    const file = await download;
    const saved = join(pictures, 'downloaded-' + file.suggestedFilename());
    await file.saveAs(saved);
    if (!/^ScreenShot-\d+X\d+-\d+\.png$/.test(file.suggestedFilename())) {
      throw new Error(`the download is named ${file.suggestedFilename()}`);
    }
    const shot = decodePng(readFileSync(saved));
    if (shot.width < 100 || shot.height < 100) throw new Error(`the screenshot is ${shot.width}x${shot.height}`);
    // The page still sizes the game: the key's own screen size is not taken in a browser.
    await nextFrames(page);
    const size = await page.evaluate(() => [canvas.width, canvas.height, innerWidth, innerHeight]);
    if (size[0] !== size[2] || size[1] !== size[3]) throw new Error(`after Z the canvas is ${size[0]}x${size[1]} in a ${size[2]}x${size[3]} page`);
  });

  await step('EXIT leaves a page that says goodbye', async () => {
    await press(page, 'EXIT');
    await press(page, 'YES');
    await until(page, 'the closing screen', () => ember.ended && !document.getElementById('ended').hidden);
    await picture(page, 'ended.png');
  });

  await step('a tap on a touch screen presses a menu button', async () => {
    const touch = await browser.newContext({ viewport: kViewport, hasTouch: true });
    try {
      const phone = await touch.newPage();
      phone.on('pageerror', error => problems.push(error.message));
      await open(phone, url);
      await until(phone, 'a control for "STORE"',
                  () => Module.ccall('ember_page_control', 'string', ['string'], ['STORE']) !== '');
      await nextFrames(phone);
      const [x, y] = (await ask(phone, 'ember_page_control', 'STORE')).split(' ').map(Number);
      await phone.touchscreen.tap(x, y);
      await untilScene(phone, 'Store');
    } finally {
      await touch.close();
    }
  });

  await step('no script error on the page', async () => {
    if (problems.length) throw new Error(problems.join('\n'));
  });
} finally {
  await browser.close();
  server.close();
}

// Frames the page drew in two seconds, per second.
function framesPerSecond() {
  return new Promise(done => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      frames++;
      if (performance.now() - start < 2000) requestAnimationFrame(count);
      else done(frames / ((performance.now() - start) / 1000));
    };
    requestAnimationFrame(count);
  });
}

for (const { name, passed, why } of steps) {
  console.log(`${passed ? 'ok  ' : 'FAIL'} ${name}`);
  if (!passed) console.log('     ' + why.split('\n').slice(0, 4).join('\n     '));
}
if (timings.firstFrame !== undefined) {
  console.log(`first menu frame ${Math.round(timings.firstFrame)} ms after the page started; ` +
              `menu ${Math.round(timings.menuFps || 0)} fps, level ${Math.round(timings.levelFps || 0)} fps ` +
              `(pictures in ${pictures})`);
}
const failed = steps.filter(s => !s.passed).length;
console.log(`${steps.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
