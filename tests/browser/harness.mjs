// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser test and the measurement share: a static server for the
// site on a loopback port, headless Chromium, and logical pixels on the page.
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

/// Serves the folder `site` on 127.0.0.1, at `port` or any free one; resolves
/// to the server and its address.
export async function serve(site, port = 0) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    let file = path.join(root, decodeURIComponent(new URL(request.url, 'http://localhost').pathname));
    if (file.endsWith(path.sep)) file = path.join(file, 'index.html');
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

/// Stops a server of serve() at once, its open connections too, as a host that went away.
export function stopServing(server) {
  const closed = new Promise((resolve) => server.close(resolve));
  server.closeAllConnections();
  return closed;
}

/// The Chromium on PATH, or the one $CHROMIUM names.
export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH; set CHROMIUM');
}

// This machine has no network but loopback: Chromium's own connections stay off.
const CHROMIUM_ARGS = ['--disable-gpu', '--no-first-run', '--disable-background-networking',
                       '--disable-component-update', '--disable-sync', '--disable-quic'];

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), args: CHROMIUM_ARGS });
}

/// A browser with a profile of its own in the folder `profile`: unlike the
/// private contexts of launch(), one that may install a web app.
export async function launchWithProfile(profile, options) {
  return chromium.launchPersistentContext(profile, { executablePath: chromiumPath(), args: CHROMIUM_ARGS, ...options });
}

/// The page's point at the middle of logical pixel (x, y).
export async function pagePoint(page, x, y) {
  const r = await page.locator('#screen').boundingBox();
  return { x: r.x + (x + 0.5) * r.width / 320, y: r.y + (y + 0.5) * r.height / 200 };
}

/// In how many pixels the page's picture differs from the PNG `png` (base64).
export async function canvasDifference(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    // Both are read from a scratch canvas: reading the game's own canvas
    // back would make the browser warn about it.
    const scratch = document.createElement('canvas');
    scratch.width = 320;
    scratch.height = 200;
    const context = scratch.getContext('2d', { willReadFrequently: true });
    context.drawImage(image, 0, 0);
    const want = context.getImageData(0, 0, 320, 200).data;
    context.drawImage(document.getElementById('screen'), 0, 0);
    const have = context.getImageData(0, 0, 320, 200).data;
    let count = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) count++;
    }
    return count;
  }, png);
}

/// Waits until `test()` holds, polling; false when `ms` pass first.
export async function until(test, ms, every = 50) {
  const end = Date.now() + ms;
  for (;;) {
    if (await test()) return true;
    if (Date.now() > end) return false;
    await new Promise((resolve) => setTimeout(resolve, every));
  }
}

/// What a browser test named `name` starts with: its two arguments (the site
/// and the native program), a scratch folder, the site served (its address
/// and its server), the browser, the page's complaints, fail(), and
/// ending(error) and end() for its catch and finally.
export async function startTest(name) {
  const [site, game] = process.argv.slice(2);
  if (!site || !game) {
    console.error(`usage: node ${name}.mjs SITE_FOLDER PATH_TO_NATIVE_sevantik`);
    process.exit(2);
  }
  const work = fs.mkdtempSync(path.join(os.tmpdir(), `sevantik-${name}-`));
  const { server, url } = await serve(site);
  const browser = await launch();
  let failed = false;
  return {
    site, game, work, url, server, browser, problems: [],
    fail(message) {
      failed = true;
      throw new Error(message);
    },
    ending(error) {
      console.error(`${name}: ${error.message}`);
      if (!failed) console.error(error.stack);
      failed = true;
    },
    async end() {
      await browser.close();
      server.close();
      fs.rmSync(work, { recursive: true, force: true });
      process.exitCode = failed ? 1 : 0;
    },
  };
}

/// The recording the page's storage keeps as the current game, "" for none.
export const keptGame = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const request = indexedDB.open('sevantik');
  request.onerror = () => reject(request.error);
  request.onsuccess = () => {
    const tx = request.result.transaction(['games', 'chunks']);
    tx.objectStore('games').get('games').onsuccess = (e) => {
      const id = e.target.result ? e.target.result.current : null;
      if (id === null) return resolve('');
      tx.objectStore('chunks').getAll(IDBKeyRange.bound([id, 0], [id, Infinity])).onsuccess =
        (r) => resolve(r.target.result.join(''));
    };
    tx.oncomplete = () => request.result.close();
  };
}));

/// What the page shows and its status: the screen's text, whether the game waits for input, what it said.
export const pageStatus = (page) =>
  page.evaluate(() => ({ text: window.sevantikScreenText(), ...window.sevantikStatus() }));

/// Waits until the game waits for input with `check(screen text)` holding; `fail` ends the test otherwise.
export async function untilShowing(page, what, check, fail, ms = 10000) {
  let shown = null;
  if (!(await until(async () => {
    shown = await pageStatus(page);
    return shown.waiting && check(shown.text);
  }, ms))) {
    fail(`the page does not show ${what}; it shows\n${shown.text}(waiting for input: ${shown.waiting})`);
  }
  return shown.text;
}
