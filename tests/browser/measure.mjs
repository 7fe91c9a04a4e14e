// SPDX-License-Identifier: GPL-3.0-or-later
// Measures the browser build: the size of what is served, the time to the
// first picture, and the processor time of a page whose game waits for input
// (Chromium's own task time over 10 seconds, as its performance panel counts it),
// and all of the browser's processes while the game waits, beside an empty page.
//
// Usage: node measure.mjs SITE_FOLDER [?PARAMETERS]
import fs from 'node:fs';
import path from 'node:path';
import { launch, serve, until } from './harness.mjs';

/// Processor seconds that the descendants of a process have spent (Linux /proc).
function processTreeSeconds(root) {
  const children = new Map();
  const spent = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;
    }
    // The fields after the command's closing parenthesis: state, ppid, ... utime (14), stime (15).
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    const parent = Number(fields[1]);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(entry));
    spent.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let ticks = 0;
  const todo = [...(children.get(root) || [])];
  while (todo.length > 0) {
    const pid = todo.pop();
    ticks += spent.get(pid) || 0;
    todo.push(...(children.get(pid) || []));
  }
  return ticks / 100; // USER_HZ
}

const site = process.argv[2];
const query = process.argv[3] || '';
if (!site) {
  console.error('usage: node measure.mjs SITE_FOLDER');
  process.exit(2);
}

const sizes = {};
// The page and its service worker, and the build's files in the build's folder beside them.
const build = fs.readdirSync(site).find((name) => fs.statSync(path.join(site, name)).isDirectory());
for (const name of [...fs.readdirSync(site), ...fs.readdirSync(path.join(site, build)).map((n) => path.join(build, n))]) {
  // The other languages' pictures in their folders are not loaded by the page.
  if (!fs.statSync(path.join(site, name)).isFile()) continue;
  const kind = name.endsWith('.wasm') ? 'wasm' : name.endsWith('sevantik.js') ? 'js' :
               /\.(ega|cga)$/i.test(name) ? 'pictures' : 'page';
  sizes[kind] = (sizes[kind] || 0) + fs.statSync(path.join(site, name)).size;
}
const kB = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
console.log(`program: ${kB(sizes.js)} .js + ${kB(sizes.wasm)} .wasm; pictures ${kB(sizes.pictures)}; ` +
            `page ${kB(sizes.page)}`);

const { server, url } = await serve(site);
const browser = await launch();
try {
  const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
  await page.goto(url + query);
  await until(() => page.evaluate(() => window.sevantikStatus().frames > 0), 10000);
  const { firstFrameMs } = await page.evaluate(() => window.sevantikStatus());
  console.log(`first picture: ${firstFrameMs.toFixed(0)} ms after the page was asked for (served from loopback)`);

  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const taskSeconds = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  // The page's own tasks (Chromium's TaskDuration, as its performance panel
  // counts them) and all of the browser's processes (this one started them).
  async function measure(what, seconds) {
    const tasks = await taskSeconds();
    const processes = processTreeSeconds(process.pid);
    await page.waitForTimeout(seconds * 1000);
    const spentTasks = (await taskSeconds()) - tasks;
    const spentProcesses = processTreeSeconds(process.pid) - processes;
    const percent = (spent) => `${(100 * spent / seconds).toFixed(2)} %`;
    console.log(`${what}, ${seconds} s: the page's tasks ${percent(spentTasks)} of a core, ` +
                `all the browser's processes ${percent(spentProcesses)}`);
  }

  // The browser compiles the program's code further in the background for
  // the first seconds; the waiting is measured after that.
  await page.waitForTimeout(20000);
  await measure('waiting for input (the first question)', 10);
  const click = async (x, y) => {
    const r = await page.locator('#screen').boundingBox();
    await page.mouse.click(r.x + (x + 0.5) * r.width / 320, r.y + (y + 0.5) * r.height / 200);
    await page.waitForTimeout(300);
  };
  await click(100, 100);
  await click(110, 100);
  await measure('waiting on the clock (the title)', 8);
} finally {
  await browser.close();
}

// The game's page waiting on its first question beside the reference, a page
// with nothing but a canvas of the same size, each alone in a browser of its
// own, in turns, so that whatever else the machine does falls on both.
async function idleBrowser(open, seconds) {
  const idle = await launch();
  try {
    const page = await idle.newPage({ viewport: { width: 1280, height: 1000 } });
    await open(page);
    await page.waitForTimeout(15000); // past the background compiling
    const before = processTreeSeconds(process.pid);
    await page.waitForTimeout(seconds * 1000);
    return 100 * (processTreeSeconds(process.pid) - before) / seconds;
  } finally {
    await idle.close();
  }
}
const readings = { game: [], empty: [] };
try {
  for (let round = 0; round < 3; ++round) {
    readings.game.push(await idleBrowser(async (page) => {
      await page.goto(url + query);
      await until(() => page.evaluate(() => window.sevantikStatus().frames > 0), 10000);
    }, 15));
    readings.empty.push(await idleBrowser(async (page) => {
      await page.setContent('<body style="margin:0;background:#000"><canvas width="320" height="200" ' +
                            'style="width:960px;height:800px;image-rendering:pixelated"></canvas></body>');
    }, 15));
  }
} finally {
  server.close();
}
const mean = (list) => list.reduce((a, b) => a + b) / list.length;
const shown = (list) => list.map((v) => v.toFixed(2)).join(', ');
console.log(`waiting for input, all the browser's processes, 15 s in 3 rounds: the game ${shown(readings.game)} %, ` +
            `an empty canvas page ${shown(readings.empty)} %; difference of the means ` +
            `${(mean(readings.game) - mean(readings.empty)).toFixed(2)} % of a core`);
