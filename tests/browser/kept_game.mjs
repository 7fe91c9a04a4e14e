// The game the page keeps: played into the name entry, the page reloaded,
// "Ja" to the question, and the game is where it was left; the download
// replays headless to the very screen the page shows, before and after the
// reload, and the resumed game's recording goes on from the first one. A
// file that is no recording is refused; a downloaded one, loaded, is played
// on at once. After "Nein" the old game is the previous one, and the new one,
// with nothing played in it, is not offered. A browser without storage
// plays on and says so.
//
// Usage: node kept_game.mjs SITE_FOLDER PATH_TO_NATIVE_sevantik
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pagePoint, startTest, until } from './harness.mjs';

const test = await startTest('kept_game');
const { game, work, url, browser, problems, fail } = test;
function step(name) { console.log(`kept_game: ${name}`); }

/// The screen a headless run of the recording `file` ends at.
function replayed(file) { return execFileSync(game, ['--headless', '--input', file], { encoding: 'utf8' }); }

async function newPage(init) {
  // A German browser: the page plays in German, as the headless replays do.
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 }, acceptDownloads: true,
                                             locale: 'de-DE' });
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(`console: ${message.text()}`);
  });
  return page;
}

const status = (page) => page.evaluate(() => ({ text: window.sevantikScreenText(), ...window.sevantikStatus() }));

async function ready(page, what) {
  if (!(await until(async () => (await status(page)).waiting, 10000, 10))) fail(`the game did not wait for input ${what}`);
}
async function click(page, x, y) {
  await ready(page, `before a click at ${x} ${y}`);
  const point = await pagePoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}
async function typeKeys(page, text) {
  for (const c of text) {
    await ready(page, `before typing ${c}`);
    await page.keyboard.press(c);
  }
}
/// Waits until the game waits for input with `test(screen text)` holding.
async function showing(page, what, test, ms = 10000) {
  let shown = null;
  if (!(await until(async () => {
    shown = await status(page);
    return shown.waiting && test(shown.text);
  }, ms))) {
    fail(`the page does not show ${what}; it shows\n${shown.text}(waiting for input: ${shown.waiting})`);
  }
  return shown.text;
}
/// "Spiel speichern": the file, and its replay equal to the page's screen.
async function download(page, name) {
  const [file] = await Promise.all([page.waitForEvent('download'), page.click('#save')]);
  if (file.suggestedFilename() !== 'sevantik-spiel.txt') fail(`the download is called ${file.suggestedFilename()}`);
  const saved = path.join(work, name);
  await file.saveAs(saved);
  const text = fs.readFileSync(saved, 'utf8');
  if (!/\nrecording \d+\n/.test(text)) fail(`the download is no recording:\n${text.slice(0, 300)}`);
  const expected = replayed(saved);
  await showing(page, `what the download ${name} replays to:\n${expected}`, (shown) => shown === expected, 3000);
  step(`the download ${name} replays headless to the page's screen`);
  return { saved, text, screen: expected };
}
const isQuestion = (text) => text.includes('fortsetzen');

try {
  const page = await newPage();
  await page.goto(url);
  await showing(page, 'the display-mode question', (text) => !isQuestion(text));
  await click(page, 100, 100); // 16 colours
  await click(page, 110, 100); // the pointer is where it should be
  await showing(page, 'the name entry', (text) => text.includes('Name        Firma'), 20000);
  await typeKeys(page, 'Ole');
  await page.keyboard.press('Enter');
  const first = await download(page, 'first.txt');

  // A reload: the question, a click on its "Ja", and the game where it was.
  await page.reload();
  const question = await showing(page, 'the question after a reload', isQuestion);
  step('a reload asks whether to go on');
  const lines = question.split('\n');
  const row = lines.findIndex((line) => line.includes(' Ja ') && line.includes('Nein'));
  await click(page, 8 * (lines[row].indexOf(' Ja ') + 2), 8 * row + 4);
  await showing(page, 'the name entry as it was left', (text) => text === first.screen);
  step('"Ja" goes on where the game was left');
  await typeKeys(page, 'Kiel');
  await page.keyboard.press('Enter');
  const second = await download(page, 'second.txt');
  if (!second.text.startsWith(first.text)) fail('the resumed game does not go on from the recording before the reload');
  if (second.screen === first.screen) fail('what was typed after the reload did not reach the game');

  // A file that is no recording is refused, and the game plays on.
  await page.setInputFiles('#load-file', { name: 'brief.txt', mimeType: 'text/plain', buffer: Buffer.from('Hallo\n') });
  if (!(await until(async () => (await status(page)).said.includes('kein aufgezeichnetes Spiel'), 3000))) {
    fail(`a file that is no recording was not refused: ${(await status(page)).said}`);
  }
  await showing(page, 'the game after a refused file', (text) => text === second.screen);
  step('a file that is no recording is refused');

  // The first download, loaded, is played on at once, with no question.
  await Promise.all([page.waitForEvent('load'), page.setInputFiles('#load-file', first.saved)]);
  await showing(page, 'the loaded game', (text) => text === first.screen);
  step('a loaded recording is played on at once');

  // "Nein": the loaded game is kept as the previous one, a new one begins,
  // and that one, with nothing played in it, is not offered after a reload.
  await page.reload();
  await showing(page, 'the question before "Nein"', isQuestion);
  await page.keyboard.press('N');
  await showing(page, 'a new game after "Nein"', (text) => !isQuestion(text) && text !== first.screen);
  const previous = await page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('sevantik');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const tx = request.result.transaction(['games', 'chunks']);
      tx.objectStore('games').get('games').onsuccess = (e) => {
        const id = e.target.result.previous;
        tx.objectStore('chunks').getAll(IDBKeyRange.bound([id, 0], [id, Infinity])).onsuccess =
          (r) => resolve(r.target.result.join(''));
      };
    };
  }));
  if (!previous.startsWith(first.text)) fail('after "Nein" the loaded game is not kept as the previous one');
  const fresh = await status(page);
  await page.reload();
  await showing(page, 'the new game, not offered', (text) => text === fresh.text);
  step('after "Nein" the old game is the previous one; a game with nothing played is not offered');
  await page.context().close();

  // No storage at all: the game plays, and the page says it is not kept.
  const bare = await newPage(() => Object.defineProperty(window, 'indexedDB', { value: undefined }));
  await bare.goto(url);
  await showing(bare, 'the display-mode question without storage', (text) => !isQuestion(text));
  if (!(await status(bare)).said.includes('nicht gespeichert')) fail('without storage the page does not say so');
  step('without storage the game plays and the page says it is not kept');
  await bare.context().close();

  if (problems.length > 0) fail(`the page complained:\n${problems.join('\n')}`);
  console.log('kept_game: the page keeps the game');
} catch (error) {
  test.ending(error);
} finally {
  await test.end();
}
