// The browser build as a player meets it, in headless Chromium: the page loads and draws the menu,
// PLAY leads through the flight and the briefing into the level, the gun fires, the page taking the
// pointer back pauses, Escape pauses and HOME goes back, a setting and a purchase are still there after
// the page is reloaded or its tab closed, RATE US opens its address through window.open, a Z
// screenshot arrives as a PNG download, EXIT leaves a page that says goodbye, and a tap on a touch
// screen presses a button. Every wait is on the page's own state. Prints "N passed, N failed"; exits 1
// when a step failed.
//
//   node tests/web/browser.test.mjs BUILD_FOLDER NODE_MODULES_FOLDER [PICTURES_FOLDER]
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import {
  Walk, ask, briefingIntoPlay, closeAdIfShown, framesAndSeconds, framesPerSecond, kWait, key, nextFrames, open, press, startBrowser,
  until, untilActive, untilPref, untilScene, untilText,
} from './game-page.mjs';
import { colourAt, decodePng } from './png.mjs';

// Long enough for an ad that comes up as play begins to be on screen.
const kAdSettleSeconds = 1.5;

const [buildFolder, modulesFolder, picturesArgument] = process.argv.slice(2);
if (!buildFolder || !modulesFolder) {
  console.error('usage: node browser.test.mjs BUILD_FOLDER NODE_MODULES_FOLDER [PICTURES_FOLDER]');
  process.exit(2);
}
const walk = new Walk(picturesArgument || join(buildFolder, 'browser-pictures'));
const pictures = walk.pictures;
// Not the game's 1280x800 reference shape, so a size the game sets itself would show.
const kViewport = { width: 1280, height: 720 };

// Copies to the browser's storage finished so far; a write is kept once one more has finished.
const copiesKept = page => page.evaluate(() => ember.savesKept);
const untilCopied = (page, after) =>
  until(page, 'the save to reach the browser storage', after => ember.savesKept > after, after);

const { browser, url, stop } = await startBrowser(buildFolder, modulesFolder);
const context = await browser.newContext({ viewport: kViewport, acceptDownloads: true });
let page = walk.watch(await context.newPage());
const step = (name, body) => walk.step(name, () => page, body);
const picture = (page, name) => walk.picture(page, name);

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
    // The world behind the veil is there in every picture, not black: its sky at the top, its ground low
    // on the left, where no button is.
    for (let shot = 0; shot < 3; ++shot) {
      const backdrop = shot === 0 ? menu : await picture(page, 'menu-again.png');
      const sky = colourAt(backdrop, 640, 30);
      const ground = colourAt(backdrop, 60, 600);
      if (sky[0] + sky[1] + sky[2] < 90 || ground[0] + ground[1] + ground[2] < 40) {
        throw new Error(`the backdrop behind the menu is not drawn (picture ${shot + 1}): sky ${sky}, ground ${ground}`);
      }
      await nextFrames(page);
    }
    timings.menuFps = await framesPerSecond(page);
  });

  await step('PLAY starts the opening flight, and it can be skipped', async () => {
    await press(page, 'PLAY');
    await untilScene(page, 'helicopeter');
    await picture(page, 'flight.png');
    await press(page, 'Game');
    await untilScene(page, 'Game');
  });

  await step('the briefing is clicked through into live play', async () => {
    await briefingIntoPlay(page);
    // An ad may come up just as play begins: it is closed the way a player closes it.
    await framesAndSeconds(page, 10, kAdSettleSeconds);
    await closeAdIfShown(page);
    await untilActive(page, 'PlayWindow');
    await picture(page, 'level.png');
  });

  await step('the gun fires at a press of the mouse', async () => {
    const before = await ask(page, 'ember_page_text', 'TxtAmmo');
    await page.mouse.move(kViewport.width / 2, kViewport.height / 2);
    await page.mouse.down();
    await untilText(page, 'TxtAmmo', before);
    await page.mouse.up();
    timings.levelFps = await framesPerSecond(page);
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
    page = walk.watch(await context.newPage());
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
      const phone = walk.watch(await touch.newPage());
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

  await step('no script error on the page', () => walk.noScriptErrors());
} finally {
  await stop();
}

process.exit(walk.report(timings.firstFrame === undefined ? [] : [
  `first menu frame ${Math.round(timings.firstFrame)} ms after the page started; ` +
  `menu ${Math.round(timings.menuFps || 0)} fps, level ${Math.round(timings.levelFps || 0)} fps (pictures in ${pictures})`]));
