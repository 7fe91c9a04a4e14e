// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build played in headless Chromium by real key and pointer
// events, step by step against the headless run of the same input: the
// display-mode question by click, the mouse question, the title, a name typed
// with an umlaut from a German key and a company with one from an input
// method, the level, no computer shipowners, one turn ended with the
// hourglass, the next quarter's statements, Alt+Enter to full screen and back
// (the Enter must not reach the game), the right button in the share market;
// then the 4-colour mode up to its title picture; and one turn in English,
// with ?lang=en, from the start-up to the screen after the hourglass. Texts
// are compared on every step, the pixels on the pictures (in English the
// English ones). The browser is German but where a step says otherwise: an
// English one plays in English, unless ?lang=de says German, and the
// page's own words and F1's help are in the language the game shows.
//
// Usage: node end_to_end.mjs SITE_FOLDER PATH_TO_NATIVE_sevantik
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { canvasDifference, pagePoint, startTest, until } from './harness.mjs';

const test = await startTest('end_to_end');
const { game, work, url, browser, problems, fail } = test;

/// The headless run of `lines` in `language`: its screen text and its screenshot as base64 PNG.
function headless(lines, language) {
  const input = path.join(work, 'script.txt');
  const shot = path.join(work, 'shot.png');
  fs.writeFileSync(input, lines.join('\n') + '\n');
  const text = execFileSync(game, ['--headless', '--input', input, '--seed', '7', '--language', language,
                                   '--screenshot', shot], { encoding: 'utf8' });
  return { text, png: fs.readFileSync(shot).toString('base64') };
}

/// A page of the game in a browser of `locale`, which shows `language`, and the script of what was done on it.
async function open(query, { locale = 'de-DE', language = 'de' } = {}) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 1000 }, locale });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(`console: ${message.text()}`);
  });
  await page.goto(url + query);
  const cdp = await page.context().newCDPSession(page);
  const script = [];

  const screen = () => page.evaluate(() => ({ text: window.sevantikScreenText(), ...window.sevantikStatus() }));

  // The page must show what the headless run shows at its end, and the game
  // must be waiting for input there, as the headless run ends at such a wait.
  async function expectScreen(name, { picture = false, ms = 10000 } = {}) {
    const expected = headless(script, language);
    let shown = null;
    const same = await until(async () => {
      shown = await screen();
      return shown.waiting && shown.text === expected.text;
    }, ms);
    if (!same) {
      fail(`${name}: the page shows\n${shown.text}\n(waiting for input: ${shown.waiting}); the headless run shows\n` +
           expected.text);
    }
    if (picture) {
      const differ = await canvasDifference(page, expected.png);
      if (differ !== 0) fail(`${name}: the canvas differs from the headless screenshot in ${differ} pixels`);
    }
    console.log(`end_to_end: ${name}: as the headless run`);
  }

  // The headless run hands each event over at an idle wait; so does the test.
  // An event sent meanwhile stays buffered and can mean something else (a
  // click during the pause after a confirmation is taken for its release).
  async function ready() {
    if (!(await until(() => page.evaluate(() => window.sevantikStatus().waiting), 5000, 10))) {
      fail(`the game did not come to wait for input after: ${script.at(-1)}`);
    }
  }

  async function click(x, y) {
    await ready();
    script.push(`click ${x} ${y}`);
    const point = await pagePoint(page, x, y);
    await page.mouse.click(point.x, point.y);
  }
  // A button held down and let go where the pointer is.
  async function press(button) {
    await ready();
    script.push(`press ${button}`);
    await page.mouse.down({ button });
  }
  async function release(button) {
    await ready();
    script.push(`release ${button}`);
    await page.mouse.up({ button });
  }
  // A key by its name, the same in the script and in Playwright.
  async function key(name) {
    await ready();
    script.push(`key ${name}`);
    await page.keyboard.press(name);
  }
  // Typed as on a German keyboard: the umlauts are keys of their own.
  async function typeKeys(text) {
    script.push(`type ${text}`);
    for (const c of text) {
      await ready();
      if (c.charCodeAt(0) < 128) {
        await page.keyboard.press(c);
      } else {
        for (const type of ['keyDown', 'keyUp']) {
          await cdp.send('Input.dispatchKeyEvent', { type, key: c, text: type === 'keyDown' ? c : undefined });
        }
      }
    }
  }
  // Typed as through an input method: what is not on the US keyboard comes as text alone.
  async function typeText(text) {
    script.push(`type ${text}`);
    for (const c of text) {
      await ready();
      await page.keyboard.type(c);
    }
  }
  function wait(ms) { script.push(`wait ${ms}`); }

  // F1's help: its lines must be those of the window's help page, which the
  // program paints as the window does; the key that ends it does not reach the game.
  async function expectHelp(name, words) {
    await page.keyboard.press('F1');
    const shown = await page.evaluate(() => {
      const help = document.getElementById('help');
      return { text: help.hidden ? '' : help.textContent, window: window.sevantikWindowHelpPage() };
    });
    await page.keyboard.press('x');
    if (!shown.text.includes(words)) fail(`${name}: F1 shows "${shown.text}", not "${words}"`);
    const lines = shown.text.split('\n').map((line) => line.trim()).filter(Boolean);
    // The 34 columns inside the frame, less its edges, its shadow and its last line: how to go on.
    const framed = shown.window.split('\n')
      .map((row) => row.slice(3, 37).replace(/[\ufffd\u2588]/g, ' ').replace(/_{3,}/g, '').trim())
      .filter(Boolean).slice(0, -1);
    if (lines.join('\n') !== framed.join('\n')) {
      fail(`${name}: F1 shows the lines\n${lines.join('\n')}\nwhere the window's help page has\n${framed.join('\n')}`);
    }
    console.log(`end_to_end: ${name}: F1's help in the window's lines`);
  }

  return { page, screen, expectScreen, click, press, release, key, typeKeys, typeText, wait, expectHelp };
}

try {
  // --- 16 colours, one turn -------------------------------------------------
  const g = await open('?seed=7');
  const { page } = g;
  await g.expectScreen('the display-mode question');

  const box = await page.locator('#screen').boundingBox();
  const rendering = await page.locator('#screen').evaluate((c) => getComputedStyle(c).imageRendering);
  // Whole device pixels a logical pixel both ways, the shape near the old screens' (1 to 1.5 times as high as wide).
  const shape = (box.height / 200) / (box.width / 320);
  if (box.width % 320 !== 0 || box.height % 200 !== 0 || shape < 1 || shape > 1.5 || rendering !== 'pixelated') {
    fail(`the picture is ${box.width} x ${box.height} with ${rendering} rendering, not whole pixels near the old shape`);
  }

  await g.click(100, 100); // 16 colours
  // Browsers let a page sound only from a click or a key: the first one opens the sound.
  if ((await g.screen()).sound === 'none') fail('the first click did not open the sound');
  await g.expectScreen('the mouse question');
  await g.click(110, 100); // the pointer is where it should be
  await g.expectScreen('the title', { picture: true });
  g.wait(11000);
  await g.expectScreen('the name entry', { ms: 20000 });
  await g.typeKeys('Jörg');
  await g.key('Enter');
  await g.expectScreen('a name with an umlaut');
  await g.typeText('Möwe');
  await g.key('Enter');
  await g.expectScreen('a company with an umlaut');
  for (let i = 0; i < 6; i++) await g.key('Enter'); // no more shipowners
  await g.key('1'); // the level
  await g.key('x');
  await g.expectScreen('the level');
  await g.click(68, 100); // no computer shipowners
  await g.click(160, 100); // the quarter notice
  await g.click(160, 100); // the founding notice
  await g.expectScreen('the main screen', { picture: true });
  await g.click(260, 140); // the hourglass ends the turn
  await g.click(160, 100); // the forecast
  await g.click(160, 100); // the next quarter's notice
  await g.expectScreen('the expenses');

  // Full screen and back: the Enter of Alt+Enter must not reach the game.
  await page.keyboard.press('Alt+Enter');
  if (!(await until(() => page.evaluate(() => document.fullscreenElement !== null), 3000))) {
    fail('Alt+Enter did not switch to full screen');
  }
  await page.keyboard.press('Alt+Enter');
  if (!(await until(() => page.evaluate(() => document.fullscreenElement === null), 3000))) {
    fail('Alt+Enter did not leave full screen');
  }
  await g.expectScreen('the expenses after full screen');
  await g.click(160, 100);
  await g.expectScreen('the income');
  await g.click(160, 100);
  await g.expectScreen("the second quarter's main screen");
  // The right button, held, switches the share market from buying to selling.
  await g.click(110, 60); // the shares
  await g.click(100, 60); // a company
  await g.expectScreen('buying shares');
  await g.press('right');
  await g.release('right');
  await g.expectScreen('selling shares, by the right button');
  if ((await g.screen()).tones === 0) fail('no tone was played');
  await page.close();

  // --- 4 colours, to the title picture --------------------------------------
  const c = await open('?seed=7');
  await c.expectScreen('4 colours: the display-mode question');
  await c.click(175, 100); // 4 colours
  await c.click(110, 100);
  await c.expectScreen('4 colours: the title', { picture: true });
  await c.page.close();

  // --- F1: the screen's help over the picture; the key that ends it does not reach the game
  const h = await open('?seed=7');
  await h.expectScreen('help: the display-mode question');
  await h.expectHelp('help: the display-mode question', 'Vollbild');
  if (await h.page.locator('#help').evaluate((e) => !e.hidden)) fail('a key did not end the help');
  await h.expectScreen('help: the display-mode question, as it was');
  await h.page.close();

  // --- sharp scaling: the old 4:3 shape filled, drawn on a canvas enlarged by whole pixels
  const sharp = await open('?seed=7&scaling=sharp');
  await sharp.expectScreen('sharp scaling: the display-mode question');
  const drawn = await sharp.page.locator('#screen').evaluate((canvas) => {
    const r = canvas.getBoundingClientRect();
    // The picture, read back from the enlarged canvas: something was drawn on it.
    const sample = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0;
    for (let i = 0; i < sample.length; i += 4) lit += sample[i] + sample[i + 1] + sample[i + 2] > 0 ? 1 : 0;
    return { w: r.width, h: r.height, cw: canvas.width, ch: canvas.height, rendering: getComputedStyle(canvas).imageRendering, lit };
  });
  if (Math.abs(drawn.h - drawn.w * 0.75) > 1 || drawn.cw % 320 !== 0 || drawn.ch % 200 !== 0 || drawn.cw < drawn.w ||
      drawn.ch < drawn.h || drawn.rendering !== 'auto' || drawn.lit === 0) {
    fail(`sharp scaling: ${JSON.stringify(drawn)}`);
  }
  await sharp.page.close();

  // --- the sound: any first click or key on the page allows it, and then the
  // page no longer says that it waits for one: a click beside the picture, on
  // the page's own bar, or while the program still loads.
  for (const [first, early] of [['a click beside the picture', false], ['a click on the bar', false],
                                ['a click while the program loads', true]]) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 1000 }, locale: 'de-DE' });
    let loaded = () => {};
    const clicked = new Promise((resolve) => { loaded = resolve; });
    // The program waits for the click, so that it comes first.
    if (early) await page.route('**/sevantik.wasm', async (route) => { await clicked; await route.continue(); });
    await page.goto(url + '?seed=7', { waitUntil: early ? 'domcontentloaded' : 'load' });
    const firstFrame = () => until(() => page.evaluate(() => window.sevantikStatus().frames > 0), 10000);
    if (!early && !(await firstFrame())) fail(`${first}: no picture`);
    if (first === 'a click on the bar') {
      await page.click('#bar', { position: { x: 600, y: 5 } });
    } else {
      await page.mouse.click(10, 10);
    }
    loaded();
    if (early && !(await firstFrame())) fail(`${first}: no picture`);
    const heard = await until(async () => {
      const { said, sound } = await page.evaluate(() => window.sevantikStatus());
      return sound !== 'none' && !said.includes('Ton');
    }, 3000);
    if (!heard) fail(`${first}: ${JSON.stringify(await page.evaluate(() => window.sevantikStatus()))}`);
    console.log(`end_to_end: ${first} allows the sound, and the page says no more of it`);
    await page.close();
  }

  // --- the language: the browser's, or the address's ?lang -----------------
  // The page's own words, and F1's help, follow the page's language too; a
  // browser of a language the game has no catalog of gets English.
  const pageWords = { de: { save: 'Spiel speichern', help: 'Vollbild' }, en: { save: 'Save game', help: 'full screen' } };
  for (const [query, locale, language] of [['?seed=7', 'en-GB', 'en'], ['?seed=7&lang=en', 'de-DE', 'en'],
                                           ['?seed=7&lang=de', 'en-US', 'de'], ['?seed=7', 'fr-FR', 'en']]) {
    const l = await open(query, { locale, language });
    const name = `${query} in a browser of ${locale}`;
    await l.expectScreen(`${name}: the display-mode question`);
    await l.click(100, 100);
    await l.expectScreen(`${name}: the mouse question`);
    const lang = await l.page.evaluate(() => document.documentElement.lang);
    if (lang !== language) fail(`${name}: the page says it is in "${lang}", not "${language}"`);
    const save = await l.page.locator('#save').textContent();
    if (save !== pageWords[language].save) fail(`${name}: the page's button says "${save}"`);
    await l.expectHelp(name, pageWords[language].help);
    await l.page.close();
  }

  // --- English, one turn: the page as the headless run in English, whose
  // screens the headless sweep (EnglishEdition) checks for German words.
  const e = await open('?seed=7&lang=en', { locale: 'en-GB', language: 'en' });
  await e.expectScreen('English: the display-mode question');
  await e.click(100, 100); // 16 colours
  await e.expectScreen('English: the mouse question');
  await e.click(110, 100); // "Yes"
  await e.expectScreen('English: the title', { picture: true });
  e.wait(11000);
  await e.expectScreen('English: the name entry', { ms: 20000 });
  if ((await e.screen()).text === headless(['click 100 100', 'click 110 100', 'wait 11000'], 'de').text) {
    fail('English: the name entry is the German one');
  }
  await e.typeText('Anna');
  await e.key('Enter');
  await e.typeText('Oceanic');
  await e.key('Enter');
  for (let i = 0; i < 6; i++) await e.key('Enter');
  await e.key('1');
  await e.key('x');
  await e.expectScreen('English: the level');
  await e.click(68, 100); // no computer shipowners
  await e.click(160, 100); // the quarter notice
  await e.click(160, 100); // the founding notice
  await e.expectScreen('English: the main screen', { picture: true });
  await e.expectHelp('English: the main screen', 'hourglass');
  await e.expectScreen('English: the main screen after F1');
  await e.click(260, 140); // the hourglass ends the turn
  await e.expectScreen('English: the screen after the turn', { picture: true });
  await e.page.close();

  if (problems.length > 0) fail(`the page complained:\n${problems.join('\n')}`);
  console.log('end_to_end: the browser played as the headless run');
} catch (error) {
  test.ending(error);
} finally {
  await test.end();
}
