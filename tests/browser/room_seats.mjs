// SPDX-License-Identifier: GPL-3.0-or-later
// Two pages take seats in a room on sevantik-server, which serves them the
// page from the same port. A page at ?room= of a room that does not exist is
// refused and says so; the room is opened on a raw WebSocket in that page,
// whose token the page keeps, so that the reloaded page is the host, seat 1.
// A second browser takes seat 2. The host answers the start-up questions by
// clicks, each page types its own row of the entry, the host plays its turn
// and ends it; the second page's input while it has no move, and the host's
// while Ole has it, change nothing. Ole's page closed, the host's says it
// waits for Ole; opened again it takes the same seat and catches up, and so
// does the host's reloaded, which comes through the site's service worker.
// The server stopped, both pages say they try again; started again on the
// same port, both go on by themselves. At every
// step both pages show what the room's recording, replayed headless, shows,
// and say whose move it is; no seat's digest differs from the room's, and
// neither page keeps a game of its own.
//
// Usage: node room_seats.mjs SITE_FOLDER PATH_TO_NATIVE_sevantik
import { execFileSync, spawn } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { canvasDifference, pagePoint, startTest, until } from './harness.mjs';

const test = await startTest('room_seats');
const { site, game, work, browser, problems, fail } = test;
function step(name) { console.log(`room_seats: ${name}`); }

const state = path.join(work, 'state');
const serverProgram = path.join(path.dirname(game), 'sevantik-server');
let server = null;
let serverLog = '';

/// Starts the server at `listen`; resolves to its page address once it says where it listens.
function startServer(listen) {
  const child = spawn(serverProgram, ['--listen', listen, '--state', state, '--site', site, '--hand-over-after', '0'],
                      { stdio: ['ignore', 'pipe', 'pipe'] });
  child.stderr.on('data', (data) => { serverLog += data; });
  server = child;
  return new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error(`the server did not start:\n${serverLog}`)), 10000);
    child.stdout.on('data', (data) => {
      said += data;
      const found = /sevantik-server: listening on (http:\/\/\S+)/.exec(said);
      if (found) {
        clearTimeout(timer);
        resolve(found[1]);
      }
    });
    child.on('exit', () => reject(new Error(`the server ended:\n${serverLog}`)));
  });
}
async function stopServer() {
  const ended = new Promise((resolve) => server.once('exit', resolve));
  server.kill('SIGTERM');
  await ended;
  server = null;
}

const code = Array.from(crypto.randomBytes(16), (b) => 'abcdefghijklmnopqrstuvwxyz234567'[b & 31]).join('');
const recording = path.join(state, `${code}.txt`);
const recordingSize = () => fs.statSync(recording).size;

/// The screen the room's recording ends at, replayed headless, and its screenshot as base64 PNG.
function replayed() {
  const shot = path.join(work, 'shot.png');
  const text = execFileSync(game, ['--headless', '--input', recording, '--screenshot', shot], { encoding: 'utf8' });
  return { text, png: fs.readFileSync(shot).toString('base64') };
}

/// A browser of its own (its own storage, so its own seat) with a page at `address`.
async function seatAt(address, name) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 1000 }, locale: 'de-DE' });
  const seat = { name, context, page: null, sockets: 0 };
  seat.open = async () => {
    seat.page = await context.newPage();
    seat.page.on('websocket', () => { seat.sockets++; });
    seat.page.on('pageerror', (error) => problems.push(`${name}: page error: ${error.message}`));
    seat.page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warning') problems.push(`${name}: console: ${message.text()}`);
    });
    await seat.page.goto(address);
  };
  await seat.open();
  return seat;
}
const shown = (seat) => seat.page.evaluate(() => ({
  text: window.sevantikScreenText(), seat: document.getElementById('seat').textContent, ...window.sevantikStatus(),
}));

/// Waits until the page's status line says `words`.
async function says(seat, words, ms = 10000) {
  let now = null;
  if (!(await until(async () => (now = await shown(seat)).seat === words, ms))) {
    fail(`${seat.name}'s page says "${now.seat}", not "${words}", with the screen\n${now.text}`);
  }
}

/// Every seat's page shows what the recording replayed shows, waiting for
/// the room's next wait; the screen holds `words`, so that the game went where the test thinks.
async function same(name, seats, { words = '', picture = false, ms = 10000 } = {}) {
  let expected = null;
  let now = null;
  let which = null;
  const agree = await until(async () => {
    expected = replayed();
    if (!expected.text.includes(words)) return false;
    for (which of seats) {
      now = await shown(which);
      if (!now.waiting || now.text !== expected.text) return false;
    }
    return true;
  }, ms, 200);
  if (!agree) {
    if (!expected.text.includes(words)) fail(`${name}: the room's recording replayed shows no "${words}":\n${expected.text}`);
    fail(`${name}: ${which.name}'s page shows\n${now.text}(waiting: ${now.waiting}); the room's recording replayed shows\n` +
         expected.text);
  }
  if (picture) {
    for (const seat of seats) {
      const differ = await canvasDifference(seat.page, expected.png);
      if (differ !== 0) fail(`${name}: ${seat.name}'s canvas differs from the replay's screenshot in ${differ} pixels`);
    }
  }
  step(`${name}: both pages as the room's recording`);
}

// The room takes input at its waits, as the game does; a page's input is
// sent once the page shows the room's last wait and the room has written
// nothing for a while (it is not in a pause, which would take the input otherwise).
async function settled(seat) {
  let size = -1;
  let since = Date.now();
  const ok = await until(async () => {
    const now = recordingSize();
    if (now !== size) {
      size = now;
      since = Date.now();
    }
    return Date.now() - since > 300 && (await shown(seat)).waiting;
  }, 10000, 50);
  if (!ok) fail(`${seat.name}'s page did not come to wait`);
}
// As a hand clicks: the pointer comes first, and the room has shown what it
// does there (a highlight moved, its pause over) before the button goes down.
async function click(seat, x, y) {
  const point = await pagePoint(seat.page, x, y);
  await settled(seat);
  await seat.page.mouse.move(point.x, point.y);
  await settled(seat);
  await seat.page.mouse.down();
  await new Promise((resolve) => setTimeout(resolve, 100));
  await seat.page.mouse.up();
}
async function key(seat, name) {
  await settled(seat);
  await seat.page.keyboard.press(name);
}
// Typed through the page's text field, as an input method would: any character.
async function typeText(seat, text) {
  for (const c of text) {
    await settled(seat);
    await seat.page.keyboard.type(c);
  }
}

/// How often the page's game was given its turn back over `seconds`.
async function wakes(seat, seconds) {
  const before = (await shown(seat)).resumed;
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  return (await shown(seat)).resumed - before;
}

/// Input from `seat` while it has no move: the recording does not grow and the screens stay.
async function nothingFrom(name, seat, others, act) {
  const before = recordingSize();
  const screen = replayed().text;
  await act();
  await new Promise((resolve) => setTimeout(resolve, 1000));
  if (recordingSize() !== before) fail(`${name}: the room took input from ${seat.name}, who has no move`);
  await same(name, [seat, ...others]);
  if (replayed().text !== screen) fail(`${name}: the screen changed`);
}

try {
  fs.mkdirSync(state);
  const address = await startServer('127.0.0.1:0');
  const port = new URL(address).port;
  const roomAddress = `${address}?room=${code}`;

  // --- a room that is not there: refused, said, and not tried again; then opened
  const host = await seatAt(roomAddress, 'the host');
  await says(host, 'diesen Raum gibt es auf dem Server nicht');
  const opened = await host.page.evaluate(({ code }) => new Promise((resolve) => {
    const ws = new WebSocket(`ws://${location.host}/room?room=${code}`);
    ws.onopen = () => {
      ws.send(window.Module.UTF8ToString(window.Module._sevantik_room_hello()));
      ws.send(`create de ${code}`);
    };
    ws.onmessage = (e) => {
      const words = e.data.split(/[ \n]/);
      if (words[0] !== 'welcome') return;
      // The page's own place for the seat's token: the reloaded page is this seat.
      localStorage.setItem(`sevantik-seat-${code}`, words[3]);
      ws.close();
      resolve(e.data.split('\n')[0]);
    };
    ws.onerror = () => resolve('no connection');
  }), { code });
  if (!opened.startsWith(`welcome ${code} 1 `)) fail(`the raw socket could not open the room: ${opened}`);
  step('a room that is not there is refused and said so; the raw socket opened it');
  await host.page.reload();
  await says(host, 'Sie sind am Zug');
  const ole = await seatAt(roomAddress, 'Ole');
  await says(ole, 'Platz 1 ist am Zug');
  await same('the display-mode question', [host, ole], { words: 'Auflösung' });

  // --- the start-up: the host's; the entry: each seat its own row -------------
  await nothingFrom('a click of the second seat on the display-mode question', ole, [host], () => click(ole, 175, 100));
  await click(host, 100, 100); // 16 colours
  await click(host, 110, 100); // the pointer is where it should be
  await same('the title', [host, ole], { words: '█'.repeat(40), picture: true });
  await same('the name entry', [host, ole], { words: 'Name', ms: 30000 });
  await typeText(host, 'Jörg');
  await key(host, 'Enter');
  await typeText(host, 'Möwe');
  await key(host, 'Enter');
  await says(ole, 'Sie sind am Zug');
  await says(host, 'Platz 2 ist am Zug');
  await nothingFrom("the host's keys in the second row", host, [ole], () => key(host, 'x'));
  await typeText(ole, 'Ole');
  await key(ole, 'Enter');
  await typeText(ole, 'Kiel');
  await key(ole, 'Enter');
  await says(host, 'Sie sind am Zug');
  await same("the entry with both seats' rows", [host, ole], { words: 'Kiel' });
  for (let i = 0; i < 4; i++) await key(host, 'Enter'); // rows 3 and 4, which nobody took
  await key(host, '1'); // the level
  await key(host, 'x');
  await click(host, 100, 100); // no computer shipowners
  await click(host, 160, 100); // the quarter notice
  await click(host, 160, 100); // the founding notice
  await same("Jörg's main screen", [host, ole], { words: 'Reeder Jörg', picture: true });
  await says(ole, 'Jörg ist am Zug');

  // --- the turn passes to Ole ----------------------------------------------------
  await nothingFrom("Ole's hourglass in Jörg's turn", ole, [host], () => click(ole, 260, 140));
  await click(host, 260, 140); // the hourglass ends Jörg's turn
  await says(ole, 'Sie sind am Zug');
  await says(host, 'Ole ist am Zug');
  await same("Ole's quarter notice", [host, ole], { words: 'Spieler   Ole' });
  await nothingFrom("the host's click on Ole's notice", host, [ole], () => click(host, 160, 100));
  // Waiting for the room costs the page nothing: it sleeps until a message or input wakes it.
  for (const seat of [host, ole]) {
    const woken = await wakes(seat, 3);
    if (woken > 1) fail(`${seat.name}'s page, waiting for a room that does nothing, woke ${woken} times in 3 s`);
  }
  step('the pages, waiting for a room that does nothing, sleep');

  // --- Ole's page closed and opened again: the same seat, caught up ---------------
  await ole.page.close();
  await says(host, 'wartet auf Ole (nicht verbunden)');
  // The host hands Ole's seat to a computer shipowner and has the turn under way; Ole, back, takes the seat again.
  const offered = await host.page.evaluate(() => {
    const offer = document.getElementById('hand-over');
    return offer && !offer.hidden ? offer.querySelectorAll('button').length : 0;
  });
  if (offered !== 4) fail(`the host's page offers no hand-over of the away seat to each strength (${offered} buttons)`);
  await host.page.click('#hand-over button:nth-of-type(2)');
  const holds = (line) => fs.readFileSync(recording, 'utf8').includes(`\n${line}\n`);
  if (!(await until(() => holds('stand-in 2 2'), 5000))) fail('the button did not hand the seat to a computer shipowner');
  await says(host, 'Sie sind am Zug');
  step('the host hands the away seat to a computer shipowner');
  await ole.open();
  if (!(await until(() => holds('stand-in 2 0'), 5000))) fail('Ole came back and the computer played on');
  await says(ole, 'Sie sind am Zug');
  await says(host, 'Ole ist am Zug');
  await same("Ole's page opened again", [host, ole], { words: 'Spieler   Ole' });
  await click(ole, 160, 100); // the quarter notice
  await same("Ole's founding notice", [host, ole], { words: 'gegründet' });
  await host.page.reload();
  await says(host, 'Ole ist am Zug');
  await same("the host's page reloaded", [host, ole], { words: 'gegründet' });
  // The site's service worker kept the page by now: the room's page and its socket work through it.
  if (!(await host.page.evaluate(() => navigator.serviceWorker.controller !== null))) {
    fail("the host's reloaded page did not come through the site's service worker");
  }

  // --- the server's word that Ole's game differs: played again from the room's start
  const sockets = ole.sockets;
  await ole.page.evaluate(() => {
    const program = window.Module;
    program.stringToUTF8('replay', program._sevantik_room_inbox(6), 7);
    program._sevantik_room_heard(6);
    program.wake();
  });
  if (!(await until(() => ole.sockets > sockets, 5000))) fail('told to play the room again, the page did not connect anew');
  await same("Ole's page, having played the room again", [host, ole], { words: 'gegründet' });
  await says(ole, 'Sie sind am Zug');

  // --- the server stopped and started again ------------------------------------------
  await stopServer();
  await says(host, 'Verbindung unterbrochen, neuer Versuch ...');
  await says(ole, 'Verbindung unterbrochen, neuer Versuch ...');
  await startServer(`127.0.0.1:${port}`);
  await says(ole, 'Sie sind am Zug', 15000);
  await says(host, 'Ole ist am Zug', 15000);
  await click(ole, 160, 100); // the founding notice
  await same("Ole's main screen after the server came back", [host, ole], { words: 'Reeder Ole', picture: true });

  if (serverLog.includes('differs')) fail(`a seat's game differed from the room's:\n${serverLog}`);
  for (const seat of [host, ole]) {
    const kept = await seat.page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
    if (kept.length !== 0) fail(`${seat.name}'s page keeps a game of its own: ${kept.join(', ')}`);
  }
  if (problems.length > 0) fail(`the pages complained:\n${problems.join('\n')}`);
  console.log('room_seats: two pages played one room as its recording');
} catch (error) {
  test.ending(error);
  if (serverLog) console.error(`the server said:\n${serverLog}`);
  if (process.env.KEEP) fs.copyFileSync(recording, process.env.KEEP);
} finally {
  if (server) await stopServer();
  await test.end();
}
