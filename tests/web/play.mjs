// Plays the browser build of Quillo in headless Chromium, as a phone player would: a 390x844
// portrait viewport with touch, the home screen, a Freeplay game whose lit bubbles are popped with
// touch events (one finger, then two at once), the sound it plays, a screenshot, a way back home, a
// reload that must still show the best score reached, and a reload with no network that must still
// start.
//
// Usage: node play.mjs SITE_DIR OUT_DIR
// SITE_DIR is the built page (BUILD/site); OUT_DIR receives web-home.png, web-game.png and
// figures.json (load and frame timings). Exits non-zero, with the reason, on any failure.
//
// The page's program answers three read-only calls for this test (src/app/WebMain.cpp):
// quillo_button(label) (where a button is), quillo_lit_bubbles() (where the lit bubbles a player
// could touch are) and quillo_stored_int(key) (a stored preference: the best score).
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [site, outDir] = process.argv.slice(2);
if (!site || !outDir) {
  console.error('usage: node play.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

// The built page, served on the loopback only, as `python3 -m http.server` would.
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.resolve(root, name);
    if (!file.startsWith(path.resolve(root) + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function fail(message) {
  throw new Error(message);
}

async function waitFor(page, what, test, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) fail(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

const call = (page, name, ...args) =>
  page.evaluate((n, a) => (window.Module && Module.calledRun ? Module.ccall(n, 'string', a.map(() => 'string'), a) : null), name, args);
const storedBest = async (page) => Number((await call(page, 'quillo_stored_int', 'HighScore_Freeplay')) || 0);
const scene = (page) => page.evaluate(() => window.quilloScene || '');

// Canvas pixels (what the program answers in) to the page's CSS pixels (what touches use).
async function toPage(page, points) {
  return page.evaluate((pts) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return pts.map(([x, y]) => ({ x: r.left + (x * r.width) / c.width, y: r.top + (y * r.height) / c.height }));
  }, points);
}

// Taps the first of `labels` that a button on screen reads.
async function tapButton(page, labels) {
  const at = await waitFor(page, `a button reading ${labels.join(' or ')}`, async () => {
    for (const label of labels) {
      const p = JSON.parse((await call(page, 'quillo_button', label)) || '[]');
      if (p.length === 2) return p;
    }
    return null;
  }, 20);
  const [point] = await toPage(page, [at]);
  await page.touchscreen.tap(point.x, point.y);
}

// Esc, the phone's back key, then whatever the game asks to confirm on the way home.
async function leaveGame(page) {
  await page.keyboard.press('Escape');
  await waitFor(page, 'the way home', async () => {
    if ((await scene(page)) === 'Quillo') return true;
    await tapButton(page, ['GIVE UP', 'HOME', 'YES']).catch(() => {});
    return false;
  }, 30);
}

async function openGame(page) {
  // Home's carousel opens on Freeplay: its PLAY button starts it.
  await tapButton(page, ['PLAY', 'Freeplay']);
  await waitFor(page, 'the game scene', async () => (await scene(page)) === 'GameScene', 30);
  // The start countdown runs before the first bubbles light.
  await waitFor(page, 'lit bubbles', async () => JSON.parse(await call(page, 'quillo_lit_bubbles')).length > 0, 30);
}

// Pops what is lit until `stages` boards of lit bubbles were cleared; every third touch uses two
// fingers at once.
async function popStages(page, client, stages) {
  let touches = 0;
  let cleared = 0;
  let litBefore = 0;
  const until = Date.now() + 90 * 1000;
  while (Date.now() < until) {
    const lit = await toPage(page, JSON.parse(await call(page, 'quillo_lit_bubbles')));
    if (lit.length === 0) {
      if (litBefore > 0 && ++cleared >= stages) return { touches, cleared };
      litBefore = 0;
      await new Promise((r) => setTimeout(r, 50));
      continue;
    }
    litBefore = lit.length;
    const fingers = touches % 3 === 2 && lit.length >= 2 ? lit.slice(0, 2) : lit.slice(0, 1);
    const points = fingers.map((p, i) => ({ x: p.x, y: p.y, id: i + 1 }));
    await client.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await new Promise((r) => setTimeout(r, 30));
    await client.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    touches += fingers.length;
    // The popped bubbles leave the lit ones a frame or two later.
    await waitFor(page, 'the pop', async () => {
      const now = JSON.parse(await call(page, 'quillo_lit_bubbles'));
      return now.length < lit.length || now.length === 0 || now.length > lit.length;
    }, 5);
  }
  fail(`only ${cleared} of ${stages} boards were cleared in 90 s (${touches} touches)`);
}

// The loudest sample the page hands the speaker over `ms` (0 is silence), read from the audio node
// SDL's browser code feeds, and whether the browser lets the page play at all.
async function loudestSound(page, ms) {
  const ready = await page.evaluate(() => {
    const sdl = Module.SDL2;
    const node = sdl && sdl.audio && sdl.audio.scriptProcessorNode;
    if (!node) return false;
    if (!node.quilloHeard) {
      const feed = node.onaudioprocess;
      node.onaudioprocess = function (e) {
        feed.call(this, e);
        for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
          for (const v of e.outputBuffer.getChannelData(c)) node.quilloPeak = Math.max(node.quilloPeak, Math.abs(v));
      };
      node.quilloHeard = true;
    }
    node.quilloPeak = 0;
    return true;
  });
  if (!ready) fail('the page opened no sound device');
  await new Promise((r) => setTimeout(r, ms));
  return page.evaluate(() => ({ peak: Module.SDL2.audio.scriptProcessorNode.quilloPeak, state: Module.SDL2.audioContext.state }));
}

const server = await serve(site);
const url = `http://127.0.0.1:${server.address().port}/quillo.html`;
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillo-chromium-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args,
  ignoreDefaultArgs: true, userDataDir: profile });
const logs = [];
let page = null;
try {
  page = await browser.newPage();
  page.on('console', (m) => logs.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => logs.push(`[pageerror] ${e.message}`));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const client = await page.createCDPSession();

  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, 'the home screen', async () => (await scene(page)) === 'Quillo', 90);
  const figures = await page.evaluate(() => ({
    homeFirstFrameMs: Math.round(window.quilloHomeAt),
    firstFrameMs: Math.round(window.quilloFirstFrameAt),
    canvas: [document.getElementById('canvas').width, document.getElementById('canvas').height],
  }));
  await page.screenshot({ path: path.join(outDir, 'web-home.png') });

  await openGame(page);
  const played = await popStages(page, client, 3);
  // After the first touch the game is heard: its music, and the pops.
  const sound = await loudestSound(page, 1500);
  if (sound.state !== 'running') fail(`after the touches the page's sound is ${sound.state}`);
  if (!(sound.peak > 0.001)) fail(`the game plays but is silent (loudest sample ${sound.peak})`);
  figures.soundPeak = +sound.peak.toFixed(3);
  await page.screenshot({ path: path.join(outDir, 'web-game.png') });
  figures.touches = played.touches;
  figures.boardsCleared = played.cleared;

  // Leaving the game stores the best score; the page copies the saves to IndexedDB.
  await leaveGame(page);
  const bestBefore = await storedBest(page);
  if (bestBefore < played.cleared) fail(`${played.cleared} boards were cleared but the best score is ${bestBefore}`);
  await waitFor(page, 'the saves copied to IndexedDB', () => page.evaluate(() => !Module.quilloSavesPending()), 20);

  await page.reload({ waitUntil: 'load' });
  await waitFor(page, 'the home screen after the reload', async () => (await scene(page)) === 'Quillo', 90);
  const best = await storedBest(page);
  if (best !== bestBefore) fail(`after the reload the best score is ${best}, before it ${bestBefore}`);
  figures.best = best;

  // Installed once, the game starts with no network: the service worker holds its files.
  await waitFor(page, 'the service worker', () => page.evaluate(async () => {
    const r = await navigator.serviceWorker.getRegistration();
    return !!(r && r.active);
  }), 30);
  await page.setOfflineMode(true);
  await page.reload({ waitUntil: 'load' });
  await waitFor(page, 'the home screen offline', async () => (await scene(page)) === 'Quillo', 90);
  if ((await storedBest(page)) !== best) fail('offline, the best score is not the one saved');

  // What a frame costs the program in this browser, over two seconds of the home screen.
  await page.evaluate(() => { Module.quilloFrames = null; });
  await new Promise((r) => setTimeout(r, 2000));
  const frames = await page.evaluate(() => Module.quilloFrames);
  figures.frames = frames && { count: frames.count, meanMs: +(frames.totalMs / frames.count).toFixed(2), maxMs: +frames.maxMs.toFixed(2) };
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`home's first frame ${figures.homeFirstFrameMs} ms after navigation; ${played.touches} touches ` +
    `cleared ${played.cleared} boards; loudest sound ${figures.soundPeak}; best score ${best} before and after the reload; ` +
    `a frame costs ${figures.frames && figures.frames.meanMs} ms`);
} catch (e) {
  if (page) await page.screenshot({ path: path.join(outDir, 'web-failure.png') }).catch(() => {});
  console.error(logs.slice(-40).join('\n'));
  console.error(`FAILED: ${e.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
