// SPDX-License-Identifier: GPL-3.0-or-later
// The site as a web game. A browser with a profile of its own (a private
// one installs nothing) visits the site: the manifest is read without a
// fault, its icons are the generator's at the sizes it says, Chromium finds
// the page installable, and the service worker keeps every file of the site,
// nothing else. A game is played into the name entry; the server stopped,
// the reloaded page goes on with the kept game and takes keys, in English
// too (?lang=en, lang="en"). Build B, the same files laid out under another
// version by web/site.cmake, is served at the same address: the reloaded
// page loads every file from B and none from A, B's worker keeps all of B
// and drops A, and with the server stopped again B plays on with the game.
// Opened as a file, the page says in its language how to serve it, starts
// nothing and complains of nothing, in a German and an English browser.
//
// Usage: node site.mjs SITE_FOLDER PATH_TO_NATIVE_sevantik
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { keptGame, launchWithProfile, pagePoint, pageStatus, serve, startTest, stopServing, until, untilShowing } from './harness.mjs';

const test = await startTest('site');
const { site, work, url, browser, problems, fail } = test;
function step(name) { console.log(`site: ${name}`); }

/// The one folder of a site's build.
function buildOf(folder) {
  const builds = fs.readdirSync(folder).filter((name) => fs.statSync(path.join(folder, name)).isDirectory());
  if (builds.length !== 1) fail(`${folder} holds not one build's folder but ${JSON.stringify(builds)}`);
  return builds[0];
}
/// Every file of a build's folder, as a path under it.
function filesOf(folder) {
  return fs.readdirSync(folder, { recursive: true }).filter((name) => fs.statSync(path.join(folder, name)).isFile());
}

function watch(page, who) {
  page.on('pageerror', (error) => problems.push(`${who}: page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') problems.push(`${who}: console: ${message.text()}`);
  });
}
const status = pageStatus;
const showing = (page, what, check, ms) => untilShowing(page, what, check, fail, ms);
async function ready(page) {
  if (!(await until(async () => (await status(page)).waiting, 10000, 10))) fail('the game did not wait for input');
}
async function click(page, x, y) {
  await ready(page);
  const point = await pagePoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}
async function typeKeys(page, keys) {
  for (const key of keys) {
    await ready(page);
    await page.keyboard.press(key);
  }
}
/// Waits until all that was played is kept, as it is before a server goes away.
async function allKept(page) {
  const played = () => page.evaluate(() => window.Module.gameStore.recording());
  if (!(await until(async () => (await keptGame(page)) === (await played()), 3000))) fail('the game was not kept whole');
}
/// The caches of the site's origin, each with the addresses it keeps.
const caches = (page) => page.evaluate(async () => {
  const found = {};
  for (const name of await window.caches.keys()) {
    found[name] = (await (await window.caches.open(name)).keys()).map((request) => request.url).sort();
  }
  return found;
});
/// Every file of the site, as the addresses the service worker keeps.
function keptAddresses(folder, build) {
  return [url, ...filesOf(path.join(folder, build)).map((name) => url + build + '/' + name)].sort();
}
/// Every file the page loaded is from the folder of `build`.
async function loadedFrom(page, build, what, also = []) {
  const loaded = await page.evaluate(() => performance.getEntriesByType('resource').map((entry) => entry.name));
  const strays = loaded.filter((address) => !address.startsWith(url + build + '/'));
  if (strays.length > 0) fail(`${what}: the page loaded files not of the build ${build}: ${strays.join(', ')}`);
  for (const name of ['page.js', 'sevantik.js', 'sevantik.wasm', 'aed.ega', ...also]) {
    if (!loaded.includes(url + build + '/' + name)) fail(`${what}: the page did not load ${build}/${name}: ${loaded}`);
  }
}
async function offline(server) {
  await stopServing(server);
  if (await fetch(url).then(() => true, () => false)) fail('the site still answers with its server stopped');
}
const isQuestion = (text) => text.includes('fortsetzen?');

let context = null;
const servers = [];
try {
  const buildA = buildOf(site);

  // --- installable: the manifest, its icons, Chromium's own check; every file kept
  context = await launchWithProfile(path.join(work, 'profile'),
                                          { viewport: { width: 1280, height: 1000 }, locale: 'de-DE' });
  const page = context.pages()[0] || await context.newPage();
  watch(page, 'the game');
  await page.goto(url);
  await showing(page, 'the display-mode question', (text) => !isQuestion(text), 20000);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send('Page.getAppManifest');
  if (manifest.url !== `${url}${buildA}/sevantik.webmanifest` || manifest.errors.length > 0) {
    fail(`the manifest ${manifest.url} was not read as it should: ${JSON.stringify(manifest.errors)}`);
  }
  // The game installed is the site's, whichever build it was installed from.
  const declared = JSON.parse(manifest.data);
  if (declared.name !== 'Sevantik' || declared.display !== 'standalone' || manifest.manifest.id !== url ||
      manifest.manifest.startUrl !== url) {
    fail(`the manifest says ${manifest.data}, read as ${JSON.stringify(manifest.manifest)}`);
  }
  for (const icon of declared.icons) {
    const png = fs.readFileSync(path.join(site, buildA, icon.src));
    const size = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
    if (png.toString('latin1', 12, 16) !== 'IHDR' || size !== icon.sizes) fail(`the icon ${icon.src} is ${size}, not ${icon.sizes}`);
  }
  if (!declared.icons.some((icon) => icon.sizes === '512x512')) fail('the manifest has no icon of 512 x 512');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length > 0) fail(`Chromium would not install the page: ${JSON.stringify(installabilityErrors)}`);
  const keptA = await caches(page);
  if (JSON.stringify(Object.values(keptA)) !== JSON.stringify([keptAddresses(site, buildA)]) ||
      !Object.keys(keptA)[0].endsWith(` ${buildA}`)) {
    fail(`the service worker does not keep the site's files as one build:\n${JSON.stringify(keptA, null, 1)}`);
  }
  step(`installable: the manifest is read, its icons are ${declared.icons.map((icon) => icon.sizes).join(', ')}, ` +
       `Chromium has nothing against it; the ${keptA[Object.keys(keptA)[0]].length} files of ${buildA} are kept`);

  // --- offline after the first visit: the server stopped, the kept game goes on
  await click(page, 100, 100); // 16 colours
  await click(page, 110, 100); // the pointer is where it should be
  await showing(page, 'the name entry', (text) => text.includes('Name        Firma'), 20000);
  await typeKeys(page, ['O', 'l', 'e', 'Enter']);
  const named = await showing(page, 'the name typed', (text) => text.includes('Ole'));
  await allKept(page);
  await offline(test.server);
  await page.reload();
  await showing(page, 'the question whether to go on, offline', isQuestion);
  await typeKeys(page, ['J']);
  await showing(page, 'the game where it was left, offline', (text) => text === named);
  await typeKeys(page, ['K', 'i', 'e', 'l', 'Enter']);
  const company = await showing(page, 'the company typed offline', (text) => text.includes('Kiel'));
  await loadedFrom(page, buildA, 'offline');
  step('offline: the reloaded page asks to go on, goes on where the game was left and takes keys');
  await allKept(page);
  await page.goto(url + '?lang=en');
  await showing(page, 'the question in English, offline', (text) => text.includes('Continue the last game?'));
  if ((await page.evaluate(() => document.documentElement.lang)) !== 'en') fail('the English page does not say lang="en"');
  await typeKeys(page, ['Y']);
  // The game goes on in the language it was begun in; the page speaks its own.
  await showing(page, 'the game where it was left, in the English page offline', (text) => text === company);
  await loadedFrom(page, buildA, 'the English page offline', ['en/aed.ega']);
  step('offline in English (?lang=en): lang="en", the English pictures kept, the game goes on');

  // --- an update: build B served at the same address, taken whole
  const web = fileURLToPath(new URL('../../web/', import.meta.url));
  const siteB = path.join(work, 'site-b');
  execFileSync('cmake', ['-D', `STAGE=${path.resolve(site, buildA)}`, '-D', `SITE=${siteB}`, '-D', 'VERSION=99.0',
                         '-D', `WEB=${web}`, '-P', path.join(web, 'site.cmake')]);
  const buildB = buildOf(siteB);
  if (buildB === buildA) fail(`build B has the folder of build A, ${buildA}`);
  const { server } = await serve(siteB, new URL(url).port);
  servers.push(server);
  await page.goto(url);
  await showing(page, 'the question in build B', isQuestion);
  await loadedFrom(page, buildB, 'build B');
  const keptB = keptAddresses(siteB, buildB);
  let kept = null;
  if (!(await until(async () => {
    kept = await caches(page);
    return JSON.stringify(Object.values(kept)) === JSON.stringify([keptB]) && Object.keys(kept)[0].endsWith(` ${buildB}`);
  }, 10000))) {
    fail(`after the update the service worker does not keep build B alone:\n${JSON.stringify(kept, null, 1)}`);
  }
  step(`the update: every file from ${buildB}, all of it kept, ${buildA} dropped`);
  await offline(server);
  await page.reload();
  await showing(page, 'the question in build B, offline', isQuestion);
  await loadedFrom(page, buildB, 'build B offline');
  await typeKeys(page, ['J']);
  await showing(page, 'the game where it was left, in build B offline', (text) => text === company);
  step('build B offline: every file from B, the game goes on');

  // --- opened as a file: the page says how to serve it, in its language
  for (const [locale, language] of [['de-DE', 'de'], ['en-GB', 'en']]) {
    const filePage = await browser.newPage({ locale });
    watch(filePage, `the file in ${locale}`);
    await filePage.goto(pathToFileURL(path.join(site, 'index.html')).href);
    await filePage.waitForTimeout(1000); // time for anything that would start
    const shown = await filePage.evaluate(() => ({
      message: document.getElementById('message').hidden ? '' : document.getElementById('message').textContent,
      status: document.getElementById('status').textContent,
      lang: document.documentElement.lang,
      program: [...document.scripts].some((script) => script.src.endsWith('sevantik.js')),
      german: 'Als Datei geöffnet, kann die Seite das Spiel nicht laden: Browser laden es nur von einem Webserver.',
      texts: window.SevantikPageTexts,
    }));
    const first = language === 'de' ? shown.german : shown.texts[language][shown.german];
    const command = `python3 -m http.server -d ${path.resolve(site)}/ 8000`;
    if (!first || !shown.message.startsWith(first) || !shown.message.includes(command)) {
      fail(`${locale}: opened as a file, the page says "${shown.message}"`);
    }
    if (shown.lang !== language || shown.status !== '' || shown.program) {
      fail(`${locale}: opened as a file: ${JSON.stringify({ ...shown, texts: undefined })}`);
    }
    step(`opened as a file in ${locale}: lang="${language}", "${shown.message}"`);
    await filePage.close();
  }
  if (problems.length > 0) fail(`the page complained:\n${problems.join('\n')}`);
  console.log('site: installable, offline, updated whole, and plain about a file');
} catch (error) {
  test.ending(error);
} finally {
  if (context) await context.close();
  await Promise.all(servers.map(stopServing));
  await test.end();
}
