// SPDX-License-Identifier: GPL-3.0-or-later
// A page in headless Chromium that takes a seat in a room, for the window
// test of rooms, which drives it beside its windows: it opens the address
// it is given and answers one line on standard output for each line on
// standard input.
//
//   ready                  the page is waiting for input (answered once, at the start)
//   click X Y              a click at the picture's point (X, Y); answers "ok"
//   differs FILE.png       in how many pixels the page's picture differs from FILE
//   says                   the page's status line of the room
//   quit
//
// Usage: node page_seat.mjs ADDRESS [TOKEN]   (TOKEN: the seat the page takes back)
import readline from 'node:readline';
import fs from 'node:fs';
import { canvasDifference, launch, pagePoint, until } from './harness.mjs';

const [address, token] = process.argv.slice(2);
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 1280, height: 1000 }, locale: 'de-DE' });
if (token) {
  // The page keeps a seat's token in its storage under the room's name.
  const room = new URL(address).searchParams.get('room');
  await context.addInitScript(([key, value]) => localStorage.setItem(key, value), [`sevantik-seat-${room}`, token]);
}
const page = await context.newPage();
const problems = [];
page.on('pageerror', (error) => {
  problems.push(`page error: ${error.message}`);
  console.error(`page error: ${error.message}`);
});
page.on('console', (message) => {
  if (message.type() === 'error' || message.type() === 'warning') console.error(`console: ${message.text()}`);
});
await page.goto(address);
const waiting = () => page.evaluate(() => window.sevantikStatus && window.sevantikStatus().waiting);
if (!(await until(waiting, 20000))) {
  console.log(`failed: the page did not come to wait for input ${problems.join('; ')}`);
  process.exit(1);
}
console.log('ready');

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const [verb, ...words] = line.split(' ');
  try {
    if (verb === 'click') {
      const point = await pagePoint(page, Number(words[0]), Number(words[1]));
      await page.mouse.move(point.x, point.y);
      await page.mouse.down();
      await new Promise((resolve) => setTimeout(resolve, 80));
      await page.mouse.up();
      console.log('ok');
    } else if (verb === 'differs') {
      console.log(String(await canvasDifference(page, fs.readFileSync(words.join(' ')).toString('base64'))));
    } else if (verb === 'says') {
      console.log(await page.evaluate(() => document.getElementById('seat').textContent));
    } else if (verb === 'quit') {
      break;
    } else {
      console.log(`failed: no such command ${verb}`);
    }
  } catch (error) {
    console.log(`failed: ${error.message}`);
  }
}
await browser.close();
if (problems.length > 0) console.error(problems.join('\n'));
