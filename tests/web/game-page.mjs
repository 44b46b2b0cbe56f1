// What the page tests share: headless Chromium with the game's page, questions to the running game
// (the page exports of the game's browser page), waits on its state, presses as a player makes them, and
// a walk of dependent steps that prints "N passed, N failed".
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { serveFolder } from '../../web/serve.mjs';
import { decodePng } from './png.mjs';

// Software drawing on a busy machine is slow: waits are long, and end as soon as the page is ready.
export const kWait = 90000;
export const kBrowserFlags = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                              '--autoplay-policy=no-user-gesture-required'];

// The page served from the build folder in a fresh headless Chromium.
export async function startBrowser(buildFolder, modulesFolder) {
  const { chromium } = await import(pathToFileURL(join(modulesFolder, 'playwright-core', 'index.mjs')).href);
  const { server, url } = await serveFolder(buildFolder);
  const browser = await chromium.launch({ executablePath: process.env.EMBER_CHROMIUM || '/usr/bin/chromium',
                                          headless: true, args: kBrowserFlags });
  const stop = async () => {
    await browser.close();
    server.close();
  };
  return { browser, url, stop };
}

// Dependent steps: a failed one saves what the page showed and marks the rest "not run".
export class Walk {
  constructor(pictures) {
    this.pictures = resolve(pictures);
    mkdirSync(this.pictures, { recursive: true });
    this.steps = [];
    this.blocked = '';
    this.problems = [];
  }

  // Script errors of every page the walk opens fail its last step.
  watch(page) {
    page.on('pageerror', error => this.problems.push(error.message));
    return page;
  }

  async step(name, page, body) {
    if (this.blocked) {
      this.steps.push({ name, passed: false, why: `not run: "${this.blocked}" failed` });
      return;
    }
    try {
      await body();
      this.steps.push({ name, passed: true });
    } catch (error) {
      this.steps.push({ name, passed: false, why: String(error && error.stack || error) });
      this.blocked = name;
      await page().screenshot({ path: join(this.pictures, 'failed-step.png') }).catch(() => {});
    }
  }

  async picture(page, name) {
    const file = join(this.pictures, name);
    writeFileSync(file, await page.screenshot());
    return decodePng(readFileSync(file));
  }

  // Prints every step and the count; the exit status for the script.
  report(lines = []) {
    for (const { name, passed, why } of this.steps) {
      console.log(`${passed ? 'ok  ' : 'FAIL'} ${name}`);
      if (!passed) console.log('     ' + why.split('\n').slice(0, 4).join('\n     '));
    }
    for (const line of lines) console.log(line);
    const failed = this.steps.filter(s => !s.passed).length;
    console.log(`${this.steps.length - failed} passed, ${failed} failed`);
    return failed ? 1 : 0;
  }

  noScriptErrors() {
    if (this.problems.length) throw new Error(this.problems.join('\n'));
  }
}

export const ask = (page, name, ...args) =>
  page.evaluate(([name, args]) => Module.ccall(name, 'string', args.map(() => 'string'), args), [name, args]);

// "x y" answers as numbers; null for an empty answer.
export async function askPoint(page, name, ...args) {
  const answer = await ask(page, name, ...args);
  return answer === '' ? null : answer.split(' ').map(Number);
}

// Where the player stands and looks, or null outside the level.
export async function player(page) {
  const answer = await askPoint(page, 'ember_page_player');
  return answer && { x: answer[0], y: answer[1], z: answer[2], yaw: answer[3], pitch: answer[4] };
}

export function until(page, what, predicate, argument) {
  return page.waitForFunction(predicate, argument, { timeout: kWait, polling: 100 })
    .catch(error => { throw new Error(`waited in vain for ${what}: ${error.message.split('\n')[0]}`); });
}
export const untilScene = (page, scene) =>
  until(page, `the scene ${scene}`, scene => window.Module && Module.ccall && Module.calledRun &&
        Module.ccall('ember_page_scene', 'string', [], []) === scene, scene);
export const untilPref = (page, key, value) =>
  until(page, `the save's ${key} to be ${value}`,
        ([key, value]) => Module.ccall('ember_page_pref', 'string', ['string'], [key]) === value, [key, value]);
export const untilActive = (page, path, active = true) =>
  until(page, `${path} to be ${active ? 'active' : 'inactive'}`,
        ([path, active]) => (Module.ccall('ember_page_active', 'number', ['string'], [path]) > 0) === active,
        [path, active]);
export const untilText = (page, path, differentFrom) =>
  until(page, `${path} to change from "${differentFrom}"`, ([path, before]) =>
    Module.ccall('ember_page_text', 'string', ['string'], [path]) !== before, [path, differentFrom]);

// The page draws a game frame on each of its animation frames: two of them mean a whole game frame has
// run since, so what just opened (a window, a key shortcut) has had its first frame.
export const nextFrames = page =>
  page.evaluate(() => new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done))));

// Game time passes at the page's own pace: this many of its frames, and at least the seconds given.
export const framesAndSeconds = (page, frames, seconds) =>
  page.evaluate(([frames, seconds]) => new Promise(done => {
    const start = performance.now();
    let left = frames;
    const next = () => (--left > 0 || performance.now() - start < seconds * 1000 ? requestAnimationFrame(next) : done());
    requestAnimationFrame(next);
  }), [frames, seconds]);

// Presses the control with the pointer (a click, or a tap on a touch screen) if a press reaches it
// after a whole frame; false when it went away meanwhile.
export async function pressIfThere(page, word, how = 'click') {
  await nextFrames(page);
  const where = await askPoint(page, 'ember_page_control', word);
  if (!where) return false;
  if (how === 'tap') await page.touchscreen.tap(where[0], where[1]);
  else await page.mouse.click(where[0], where[1]);
  return true;
}

export async function press(page, word, how = 'click') {
  do {
    await until(page, `a control for "${word}"`,
                word => Module.ccall('ember_page_control', 'string', ['string'], [word]) !== '', word);
  } while (!await pressIfThere(page, word, how));
}

export async function key(page, name) {
  await nextFrames(page);
  await page.keyboard.press(name);
}

export const adShown = async page => (await ask(page, 'ember_page_ad')) !== '';

// A full-screen ad ends the way a player ends it: its skip or close control, once it offers one. `how`
// presses it: by default a click on the control's centre.
export async function closeAdIfShown(page, how = (x, y) => page.mouse.click(x, y)) {
  if (!await adShown(page)) return;
  await until(page, 'the ad to offer a way out', () => Module.ccall('ember_page_ad', 'string', [], []) !== 'wait');
  const where = await askPoint(page, 'ember_page_ad');
  if (!where) return;
  await nextFrames(page);
  await how(where[0], where[1]);
  await until(page, 'the ad to close', () => Module.ccall('ember_page_ad', 'string', [], []) === '');
}

export async function open(page, url) {
  await page.goto(url);
  await until(page, 'the first frame', () => window.ember && ember.firstFrameAt > 0);
  await untilScene(page, 'Menu');
}

// Clicks (or taps) through the briefing into live play, closing the ads on the way: each turn ends on a
// sentence to go on from, an ad to close, or the level running.
export async function briefingIntoPlay(page, how = 'click') {
  await untilActive(page, 'DisplayNextSentence');
  for (;;) {
    await until(page, 'a sentence, an ad or live play', () =>
      Module.ccall('ember_page_control', 'string', ['string'], ['DisplayNextSentence']) !== '' ||
      Module.ccall('ember_page_ad', 'string', [], []) !== '' ||
      Module.ccall('ember_page_active', 'number', ['string'], ['PlayWindow']) > 0);
    if (await adShown(page)) {
      await closeAdIfShown(page, how === 'tap' ? (x, y) => page.touchscreen.tap(x, y) : undefined);
    } else if ((await ask(page, 'ember_page_control', 'DisplayNextSentence')) !== '') {
      const sentence = await ask(page, 'ember_page_text', 'dialogueText');
      if (!await pressIfThere(page, 'DisplayNextSentence', how)) continue;
      await until(page, 'the next sentence', sentence =>
        Module.ccall('ember_page_control', 'string', ['string'], ['DisplayNextSentence']) === '' ||
        Module.ccall('ember_page_text', 'string', ['string'], ['dialogueText']) !== sentence, sentence);
    } else {
      return;
    }
  }
}

// Frames the page draws in the given seconds, per second.
export function framesPerSecond(page, seconds = 2) {
  return page.evaluate(seconds => new Promise(done => {
    let frames = 0;
    const start = performance.now();
    const count = () => {
      frames++;
      if (performance.now() - start < seconds * 1000) requestAnimationFrame(count);
      else done(frames / ((performance.now() - start) / 1000));
    };
    requestAnimationFrame(count);
  }), seconds);
}
