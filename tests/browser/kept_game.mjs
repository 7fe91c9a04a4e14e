// SPDX-License-Identifier: GPL-3.0-or-later
// The game the page keeps: played into the name entry, the page reloaded,
// "Ja" to the question, and the game is where it was left; the download
// replays headless to the very screen the page shows, before and after the
// reload, and the resumed game's recording goes on from the first one. A
// file that is no recording is refused with the reason the native reader
// gives (the line and what is wrong with it); a downloaded one, loaded, is
// played on at once. After "Nein" the old game is the previous one, and the new one,
// with nothing played in it, is not offered. Of two tabs opened at once,
// with Web Locks or without, the first keeps the game and the second says
// so; a closed or crashed keeper lets the next page keep it, and one that
// lives on without answering loses it. A browser without storage plays on
// and says so.
//
// Usage: node kept_game.mjs SITE_FOLDER PATH_TO_NATIVE_sevantik
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { keptGame, pagePoint, pageStatus, startTest, until, untilShowing } from './harness.mjs';

const test = await startTest('kept_game');
const { game, work, url, browser, problems, fail } = test;
function step(name) { console.log(`kept_game: ${name}`); }

/// The screen a headless run of the recording `file` ends at.
function replayed(file) { return execFileSync(game, ['--headless', '--input', file], { encoding: 'utf8' }); }

/// Why the native program refuses to play on the file `name` with `text`, or null when it plays it.
function refusal(name, text) {
  const folder = fs.mkdtempSync(path.join(work, 'refused-'));
  fs.writeFileSync(path.join(folder, name), text);
  const env = { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' };
  delete env.DISPLAY;
  try {
    execFileSync(path.resolve(game), ['--mute', '--resume', name], { cwd: folder, env, timeout: 10000, stdio: 'pipe' });
    return null;
  } catch (error) {
    const said = /^sevantik: (.*)$/m.exec(String(error.stderr || ''));
    return error.signal || !said ? null : said[1];
  }
}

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

const status = pageStatus;
const showing = (page, what, check, ms) => untilShowing(page, what, check, fail, ms);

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
/// "Spiel speichern": the file, and its replay equal to the page's screen.
async function download(page, name) {
  // A click still being answered (the game between two waits) is not yet in the recording.
  await ready(page, `before the download ${name}`);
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

  // A file the native reader refuses is refused with its reason, and the game plays on.
  const middle = first.text.indexOf('\n', first.text.length >> 1) + 1;
  for (const [name, text] of [
    ['brief.txt', 'Hallo\n'],
    ['later-version.txt', first.text.replace(/^recording (\d+)$/m, (line, n) => `recording ${Number(n) + 1}`)],
    ['bad-line.txt', first.text.slice(0, middle) + 'key Nirgendwo\n' + first.text.slice(middle)],
    ['binary.txt', Buffer.from([0x72, 0x65, 0xff, 0xfe, 0, 10])],
  ]) {
    const reason = refusal(name, text);
    if (!reason) fail(`${name}: the native reader does not refuse it`);
    await page.setInputFiles('#load-file', { name, mimeType: 'text/plain', buffer: Buffer.from(text) });
    if (!(await until(async () => (await status(page)).said.includes(reason), 3000))) {
      fail(`${name} was not refused as the native reader refuses it ("${reason}"): ${(await status(page)).said}`);
    }
    step(`${name}: ${(await status(page)).said}`);
    await showing(page, `the game after ${name} was refused`, (shown) => shown === second.screen);
  }
  step('a file that is no recording is refused with the native reader\'s reason');

  // The first download with its last line cut short (as a crash leaves a
  // file), loaded, is played on at once from its last whole wait, with no question.
  const cut = { name: 'cut.txt', mimeType: 'text/plain', buffer: Buffer.from(first.text + 'key Ent') };
  await Promise.all([page.waitForEvent('load'), page.setInputFiles('#load-file', cut)]);
  await showing(page, 'the loaded game', (text) => text === first.screen);
  step('a loaded recording, its damaged tail cut off, is played on at once');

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

  // A kept game that cannot be read is set aside, never dropped, and the previous one stays.
  const games = () => page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('sevantik');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const tx = request.result.transaction(['games', 'chunks']);
      const chunks = tx.objectStore('chunks');
      const found = {};
      tx.objectStore('games').get('games').onsuccess = (e) => {
        found.games = e.target.result;
        for (const id of [found.games.current, found.games.previous, ...(found.games.aside || [])]) {
          if (id === null) continue;
          chunks.getAll(IDBKeyRange.bound([id, 0], [id, Infinity])).onsuccess = (r) => {
            found[id] = r.target.result.join('');
          };
        }
      };
      tx.oncomplete = () => resolve(found);
    };
  }));
  const before = await games();
  const spoilt = before.games.current;
  await page.evaluate((id) => new Promise((resolve) => {
    const request = indexedDB.open('sevantik');
    request.onsuccess = () => {
      const tx = request.result.transaction(['chunks'], 'readwrite');
      tx.objectStore('chunks').put('Hallo\n', [id, 0]);
      tx.oncomplete = resolve;
    };
  }), spoilt);
  await page.reload();
  await showing(page, 'a new game after the unreadable one', (text) => !isQuestion(text));
  await until(async () => ((await games()).games.aside || []).includes(spoilt), 3000);
  const after = await games();
  if (!(after.games.aside || []).includes(spoilt) || after[spoilt] !== 'Hallo\n')
    fail(`an unreadable kept game is not set aside as it was: ${JSON.stringify(after.games)}`);
  if (after.games.previous !== before.games.previous || after[after.games.previous] !== before[before.games.previous])
    fail('an unreadable kept game changed the previous one');
  step('an unreadable kept game is set aside and the previous one stays');
  await page.context().close();

  // Two tabs opened at once keep one game: the first, the second says so and
  // plays unkept; with Web Locks and without them (a page over plain http
  // from another machine has none). A closed tab lets the next page keep
  // the game, and so does one that vanished without a word (a crash).
  const otherTab = (said) => said.includes('nicht gespeichert') && said.includes('anderen Tab');
  for (const locks of [true, false]) {
    const how = locks ? 'with Web Locks' : 'without Web Locks';
    const context = await browser.newContext({ viewport: { width: 1280, height: 1000 }, acceptDownloads: true,
                                               locale: 'de-DE' });
    if (!locks) await context.addInitScript(() => Object.defineProperty(navigator, 'locks', { value: undefined }));
    const tabs = [await context.newPage(), await context.newPage()];
    for (const tab of tabs) tab.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    await Promise.all(tabs.map((tab) => tab.goto(url)));
    await Promise.all(tabs.map((tab) => showing(tab, `${how}: the display-mode question`, (text) => !isQuestion(text))));
    // The second waits a moment for a page being left to let go.
    await until(async () => {
      const said = await Promise.all(tabs.map(async (tab) => (await status(tab)).said));
      return said.some(otherTab);
    }, 6000);
    const said = await Promise.all(tabs.map(async (tab) => (await status(tab)).said));
    if (said.filter(otherTab).length !== 1 || said.some((text) => text.includes('nicht gespeichert') && !otherTab(text))) {
      fail(`${how}: of two tabs not exactly one says that the other keeps the game: ${JSON.stringify(said)}`);
    }
    const keeper = tabs[otherTab(said[0]) ? 1 : 0];
    const second = tabs[otherTab(said[0]) ? 0 : 1];
    // Both play, each its own way: what is kept is the keeper's game.
    await click(keeper, 100, 100); // 16 colours
    await click(second, 175, 100); // 4 colours
    // Each has taken its click before the keeper's game is downloaded, or the file could lack it.
    await showing(keeper, `${how}: the mouse question in the first tab`, (text) => text.includes('Mouseposition'));
    await showing(second, `${how}: the mouse question in the second tab`, (text) => text.includes('Mouseposition'));
    const kept = await download(keeper, `keeper-${locks}.txt`);
    if (!(await until(async () => (await keptGame(keeper)) === kept.text, 3000))) {
      fail(`${how}: the kept game is not the first tab's:\n${await keptGame(keeper)}`);
    }
    step(`${how}: of two tabs opened at once the first keeps the game, the second says so`);

    // Closed, the keeper lets the next page keep the game, which offers it.
    await keeper.close();
    await second.close();
    const next = await context.newPage();
    await next.goto(url);
    await showing(next, `${how}: the kept game offered after the tabs were closed`, isQuestion, 10000);
    if ((await status(next)).said.includes('nicht gespeichert')) fail(`${how}: after the tabs were closed: ${(await status(next)).said}`);
    step(`${how}: a closed tab lets the next one keep the game`);
    if (!locks) {
      // A keeper that vanished without a word does not answer: after a moment the next page keeps the game.
      await next.close();
      // A file of the site that is no page, for the site's storage without a game.
      const plant = await context.newPage();
      await plant.goto(url + 'sw.js');
      await plant.evaluate(() => new Promise((resolve) => {
        const request = indexedDB.open('sevantik');
        request.onsuccess = () => {
          const tx = request.result.transaction(['games'], 'readwrite');
          tx.objectStore('games').put('a page that crashed', 'keeper');
          tx.oncomplete = () => { request.result.close(); resolve(); };
        };
      }));
      await plant.close();
      const crashed = await context.newPage();
      await crashed.goto(url);
      await showing(crashed, `${how}: the kept game offered after a crash`, isQuestion, 10000);
      if ((await status(crashed)).said.includes('nicht gespeichert')) fail(`${how}: after a crash: ${(await status(crashed)).said}`);
      step(`${how}: a keeper that vanished lets the next page keep the game`);
      // One that does not answer but lives on (a frozen tab) loses the game and writes nothing more.
      await crashed.close();
      const frozen = await context.newPage();
      await frozen.addInitScript(() => { BroadcastChannel.prototype.postMessage = function () {}; });
      await frozen.goto(url);
      await showing(frozen, `${how}: the game in the tab that will not answer`, isQuestion, 10000);
      const taker = await context.newPage();
      await taker.goto(url);
      await showing(taker, `${how}: the game in the tab that takes it on`, isQuestion, 10000);
      const before = await keptGame(taker);
      await frozen.keyboard.press('N');
      if (!(await until(async () => (await status(frozen)).said.includes('übernommen'), 3000))) {
        fail(`${how}: a tab whose game was taken on says: ${(await status(frozen)).said}`);
      }
      if ((await status(taker)).said.includes('nicht gespeichert') || (await keptGame(taker)) !== before) {
        fail(`${how}: the tab that took the game on: ${(await status(taker)).said}`);
      }
      step(`${how}: a keeper that does not answer loses the game and writes nothing more`);
    }
    await context.close();
  }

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
