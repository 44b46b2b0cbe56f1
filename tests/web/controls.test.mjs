// The page played without a mouse or keyboard, in headless Chromium. A gamepad plugged in through the
// browser's Gamepad API moves the menu focus with its D-pad and stick, presses with A and goes back with
// B, walks and looks with the sticks, fires with the right trigger and pauses with Start. On a touch
// screen, at the lowest graphics quality, three fingers at once drag the on-screen stick to walk, hold
// FIRE, and drag the right half to look. Prints "N passed, N failed"; exits 1 when a step failed.
//
//   node tests/web/controls.test.mjs BUILD_FOLDER NODE_MODULES_FOLDER [PICTURES_FOLDER]
import { join } from 'node:path';

import {
  Walk, adShown, ask, askPoint, briefingIntoPlay, closeAdIfShown, framesAndSeconds, nextFrames, open, player,
  press, startBrowser, until, untilActive, untilScene, untilText,
} from './game-page.mjs';
import { colourAt } from './png.mjs';

const [buildFolder, modulesFolder, picturesArgument] = process.argv.slice(2);
if (!buildFolder || !modulesFolder) {
  console.error('usage: node controls.test.mjs BUILD_FOLDER NODE_MODULES_FOLDER [PICTURES_FOLDER]');
  process.exit(2);
}
const walk = new Walk(picturesArgument || join(buildFolder, 'controls-pictures'));
const kViewport = { width: 1280, height: 720 };

// The buttons and axes of a pad with the browser's standard layout.
const Pad = { A: 0, B: 1, X: 2, Y: 3, RightTrigger: 7, Start: 9, Up: 12, Down: 13, Left: 14, Right: 15,
              LeftX: 0, LeftY: 1, RightX: 2, RightY: 3 };

// Before the page's own script: a pad the test holds, which the browser's Gamepad API reports once it is
// plugged in. Like a real one it shows up with a "gamepadconnected" event, and its timestamp moves with
// every change (the game reads a pad again only then).
function scriptedPad() {
  const pad = {
    id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: false, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  const changed = () => { pad.timestamp += 1; };
  Object.defineProperty(navigator, 'getGamepads', {
    configurable: true, value: () => [pad.connected ? pad : null, null, null, null],
  });
  window.scriptedPad = {
    plug() {
      pad.connected = true;
      changed();
      const plugged = new Event('gamepadconnected');
      Object.defineProperty(plugged, 'gamepad', { value: pad });
      window.dispatchEvent(plugged);
    },
    button(index, value) {
      pad.buttons[index] = { pressed: value > 0.5, touched: value > 0, value };
      changed();
    },
    axis(index, value) {
      pad.axes[index] = value;
      changed();
    },
  };
}

// A press the game sees: held for a few of its frames, then let go.
async function tap(page, button) {
  await page.evaluate(button => scriptedPad.button(button, 1), button);
  await framesAndSeconds(page, 3, 0);
  await page.evaluate(button => scriptedPad.button(button, 0), button);
  await framesAndSeconds(page, 3, 0);
}

async function hold(page, what, index, value, seconds) {
  await page.evaluate(([what, index, value]) => scriptedPad[what](index, value), [what, index, value]);
  await framesAndSeconds(page, 10, seconds);
  await page.evaluate(([what, index]) => scriptedPad[what](index, 0), [what, index]);
  await framesAndSeconds(page, 3, 0);
}

const focusedOn = async (page, word) => {
  const [focused, control] = [await ask(page, 'ember_page_focused'), await ask(page, 'ember_page_control', word)];
  return focused !== '' && focused === control;
};

async function expectFocusOn(page, word) {
  if (!await focusedOn(page, word)) {
    throw new Error(`the focus is at "${await ask(page, 'ember_page_focused')}", not on ${word} ` +
                    `("${await ask(page, 'ember_page_control', word)}")`);
  }
}

// An ad over the level ends with B once it offers a way out, as the back key ends it on a phone.
async function closeAdWithB(page) {
  if (!await adShown(page)) return;
  await until(page, 'the ad to offer a way out', () => Module.ccall('ember_page_ad', 'string', [], []) !== 'wait');
  await tap(page, Pad.B);
  await until(page, 'the ad to close', () => Module.ccall('ember_page_ad', 'string', [], []) === '');
}

// Long enough for an ad that comes up as play begins to be on screen.
const kAdSettleSeconds = 1.5;
// GRAPHICS steps through this many qualities.
const kQualities = 3;
// More presses than the briefing has sentences and ads.
const kMostBriefingTurns = 40;
const livePlay = page => page.evaluate(() => Module.ccall('ember_page_active', 'number', ['string'], ['PlayWindow']) > 0 &&
  Module.ccall('ember_page_ad', 'string', [], []) === '' &&
  Module.ccall('ember_page_active', 'number', ['string'], ['DisplayNextSentence']) === 0);

const moved = (before, after) => Math.hypot(after.x - before.x, after.z - before.z);
const turned = (before, after) => Math.abs(((after.yaw - before.yaw + 540) % 360) - 180);

const { browser, url, stop } = await startBrowser(buildFolder, modulesFolder);
let page = null;
const step = (name, body) => walk.step(name, () => page, body);
try {
  const padContext = await browser.newContext({ viewport: kViewport });
  await padContext.addInitScript(scriptedPad);
  page = walk.watch(await padContext.newPage());

  await step('a gamepad plugged in moves the menu focus with the D-pad, A opens the store, B goes back', async () => {
    await open(page, url);
    await page.evaluate(() => scriptedPad.plug());
    // The game takes the new pad in on its next frame; a press before that is not a fresh one.
    await framesAndSeconds(page, 3, 0);
    await tap(page, Pad.Down);
    await expectFocusOn(page, 'PLAY');
    await tap(page, Pad.Down);
    await expectFocusOn(page, 'STORE');
    await tap(page, Pad.Right);
    await expectFocusOn(page, 'MOREGAMES');
    await tap(page, Pad.Left);
    await expectFocusOn(page, 'STORE');
    await walk.picture(page, 'pad-menu-focus.png');
    await tap(page, Pad.A);
    await untilScene(page, 'Store');
    await tap(page, Pad.B);
    await untilScene(page, 'Menu');
  });

  await step('the left stick steps the focus, and A on PLAY leads through the flight and the briefing', async () => {
    // Two frames: the first step is taken at once, the next only after a held stick's pause.
    await page.evaluate(() => scriptedPad.axis(1, 1));
    await framesAndSeconds(page, 2, 0);
    await page.evaluate(() => scriptedPad.axis(1, 0));
    await framesAndSeconds(page, 2, 0);
    await expectFocusOn(page, 'PLAY');
    await tap(page, Pad.A);
    await untilScene(page, 'helicopeter');
    // The flight's one control is its skip: the first D-pad press finds it.
    await tap(page, Pad.Down);
    await tap(page, Pad.A);
    await untilScene(page, 'Game');
    await untilActive(page, 'DisplayNextSentence');
    // A goes on to the next sentence; an ad on the way is ended with B.
    for (let turn = 0; !await livePlay(page); ++turn) {
      if (turn === kMostBriefingTurns) throw new Error(`not in live play after ${turn} presses`);
      if (await adShown(page)) await closeAdWithB(page);
      else await tap(page, Pad.A);
    }
    await framesAndSeconds(page, 10, kAdSettleSeconds);
    await closeAdWithB(page);
  });

  await step('the left stick walks and the right stick turns the player', async () => {
    const start = await player(page);
    await hold(page, 'axis', Pad.LeftY, -1, 1.0);
    const walked = await player(page);
    if (moved(start, walked) < 0.5) throw new Error(`walked ${moved(start, walked).toFixed(2)} m`);
    await hold(page, 'axis', Pad.RightX, 1, 0.6);
    const looked = await player(page);
    if (turned(walked, looked) < 10) throw new Error(`turned ${turned(walked, looked).toFixed(1)} degrees`);
    await walk.picture(page, 'pad-level.png');
  });

  await step('the right trigger fires', async () => {
    const before = await ask(page, 'ember_page_text', 'TxtAmmo');
    await page.evaluate(() => scriptedPad.button(7, 1));
    await untilText(page, 'TxtAmmo', before);
    await page.evaluate(() => scriptedPad.button(7, 0));
  });

  await step('Start pauses the level and B goes on playing', async () => {
    await tap(page, Pad.Start);
    await untilActive(page, 'PausedWindow');
    await closeAdWithB(page);
    await untilActive(page, 'PausedWindow');
    await walk.picture(page, 'pad-paused.png');
    await tap(page, Pad.B);
    await untilActive(page, 'PausedWindow', false);
    await untilActive(page, 'PlayWindow');
  });
  await padContext.close();

  const touchContext = await browser.newContext({ viewport: kViewport, hasTouch: true });
  page = walk.watch(await touchContext.newPage());
  const fingers = await touchContext.newCDPSession(page);
  const touch = (type, points) => fingers.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([id, x, y]) => ({ id, x, y, radiusX: 8, radiusY: 8, force: 1 })),
  });

  await step('taps set LOW graphics and lead from the menu through the flight and the briefing into live play', async () => {
    await open(page, url);
    // The lowest quality, which a slow phone gets, draws the world smaller and stretches it over the page.
    await press(page, 'SETTING', 'tap');
    await untilActive(page, 'SettingsWindow');
    for (let turn = 0; (await ask(page, 'ember_page_pref', 'graphics')) !== 'LOW'; ++turn) {
      if (turn === kQualities) throw new Error(`GRAPHICS never came to LOW: ${await ask(page, 'ember_page_pref', 'graphics')}`);
      const before = await ask(page, 'ember_page_pref', 'graphics');
      await press(page, 'GRAPHICS', 'tap');
      await until(page, 'the graphics quality to change', before =>
        Module.ccall('ember_page_pref', 'string', ['string'], ['graphics']) !== before, before);
    }
    await press(page, 'BtnCloseSettings', 'tap');
    await untilActive(page, 'SettingsWindow', false);
    await press(page, 'PLAY', 'tap');
    await untilScene(page, 'helicopeter');
    await press(page, 'Game', 'tap');
    await untilScene(page, 'Game');
    await briefingIntoPlay(page, 'tap');
    // An ad may come up just as play begins: it is closed the way a player closes it.
    await framesAndSeconds(page, 10, kAdSettleSeconds);
    await closeAdIfShown(page, (x, y) => page.touchscreen.tap(x, y));
    await untilActive(page, 'PlayWindow');
  });

  await step('three fingers at once: the stick walks, FIRE fires and the right half looks', async () => {
    const fire = await askPoint(page, 'ember_page_control', 'FireButton');
    if (!fire) throw new Error('no FIRE button on the touch screen');
    const ammo = await ask(page, 'ember_page_text', 'TxtAmmo');
    const start = await player(page);
    const stick = [220, 520];
    const look = [900, 300];
    await touch('touchStart', [[1, ...stick]]);
    await nextFrames(page);
    await touch('touchMove', [[1, stick[0], stick[1] - 90]]);
    await touch('touchStart', [[1, stick[0], stick[1] - 90], [2, ...fire]]);
    await touch('touchStart', [[1, stick[0], stick[1] - 90], [2, ...fire], [3, ...look]]);
    for (let move = 1; move <= 10; ++move) {
      await touch('touchMove', [[1, stick[0], stick[1] - 90], [2, ...fire], [3, look[0] + move * 15, look[1]]]);
      await nextFrames(page);
    }
    await framesAndSeconds(page, 10, 0.8);
    const level = await walk.picture(page, 'touch-level.png');
    const sky = colourAt(level, kViewport.width / 2, 150);
    if (sky[0] + sky[1] + sky[2] < 150) throw new Error(`the world is not drawn at LOW quality: the sky is ${sky}`);
    await touch('touchEnd', []);
    await nextFrames(page);
    const after = await player(page);
    const shot = await ask(page, 'ember_page_text', 'TxtAmmo');
    if (moved(start, after) < 0.5) throw new Error(`walked ${moved(start, after).toFixed(2)} m`);
    if (turned(start, after) < 5) throw new Error(`turned ${turned(start, after).toFixed(1)} degrees`);
    if (shot === ammo) throw new Error(`no shot: the ammunition still reads ${ammo}`);
  });

  await step('no script error on the page', () => walk.noScriptErrors());
  await touchContext.close();
} finally {
  await stop();
}

process.exit(walk.report());
