// The browser build's figures (scripts/bench.sh web): download sizes gzipped, the menu's first frame on a cold
// and a warm cache, the page's CPU at rest against an empty page's, and the tab's peak memory. Headless
// Debian Chromium on this machine, the page served from 127.0.0.1.
//   node web/bench.mjs BUILT_PAGE_FOLDER
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {chromium} from 'playwright-core';
import {serve} from './serve.mjs';

const folder = process.argv[2];
const gz = (name) => gzipSync(readFileSync(join(folder, name)), {level: 9}).length;
const mb = (bytes) => (bytes / 1048576).toFixed(2) + ' MB';
const firstVisit = ['index.html', 'page.js', 'style.css', 'kavren-quiz.js', 'kavren-quiz.wasm', 'kavren-quiz.data',
  'manifest.webmanifest', 'service_worker.js', 'icon-256.png'];
const wasm = gz('kavren-quiz.wasm');
const all = firstVisit.reduce((sum, f) => sum + gz(f), 0);
console.log(`wasm gzipped            ${mb(wasm)}   (goal: at most 2.5 MB)`);
console.log(`first download gzipped  ${mb(all)}   (goal: at most 12 MB; ${firstVisit.join(', ')})`);

const server = await serve(folder, 0);
const browser = await chromium.launch({executablePath: process.env.KQ_CHROMIUM || '/usr/bin/chromium',
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--enable-precise-memory-info']});
const phone = {viewport: {width: 360, height: 740}, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const url = `${server.url}index.html?ads=none&seed=3`;

// Milliseconds from navigation to the first frame the game ran, and from the content's arrival to it.
async function firstFrame(page) {
  await page.waitForFunction(() => window.Module && Module.kqClock !== undefined, null, {timeout: 60000, polling: 5});
  return page.evaluate(() => {
    const frame = Module.kqFirstFrameAt;
    const data = performance.getEntriesByType('resource').find((e) => e.name.includes('kavren-quiz.data'));
    return {navigation: frame, afterData: data ? frame - data.responseEnd : NaN};
  });
}
const watchFirstFrame = () => {
  // Noted by the page itself the moment the game's clock first appears.
  // It stops once it has seen it, so it is not part of the CPU at rest measured later.
  const probe = setInterval(() => {
    if (window.Module && Module.kqClock !== undefined && Module.kqFirstFrameAt === undefined) {
      Module.kqFirstFrameAt = performance.now();
      clearInterval(probe);
    }
  }, 1);
};

const context = await browser.newContext(phone);
await context.addInitScript(watchFirstFrame);
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send('Performance.enable');
let peak = 0;
const sampleMemory = async () => {
  const {metrics} = await cdp.send('Performance.getMetrics');
  const heap = metrics.find((m) => m.name === 'JSHeapTotalSize').value;
  const wasmBytes = await page.evaluate(() => (window.Module && Module.HEAP8 ? Module.HEAP8.length : 0));
  peak = Math.max(peak, heap + wasmBytes);
};
await page.goto(url);
const cold = await firstFrame(page);
await sampleMemory();
await page.waitForTimeout(1500);
await page.reload();
const warm = await firstFrame(page);
console.log(`menu's first frame, cold cache   ${cold.navigation.toFixed(0)} ms after navigation (goal: at most 2500)`);
console.log(`menu's first frame, warm cache   ${warm.afterData.toFixed(0)} ms after the content is in ` +
  `(${warm.navigation.toFixed(0)} ms after navigation; goal: at most 1000)`);

// A question on screen, come to rest: the frame callback should then do next to nothing.
const gameTime = async (s) => {
  const t = (await page.evaluate(() => Module.kqClock)) + s;
  await page.waitForFunction((until) => Module.kqClock >= until, t, {timeout: 60000, polling: 20});
};
const tap = async (x, y) => {
  await page.touchscreen.tap(x / 3, 50 + y / 3);
  await gameTime(1.5);
  await sampleMemory();
};
await gameTime(1.0);
await tap(540, 700);   // the picture quiz
await tap(540, 1070);  // play
await gameTime(3.0);
await sampleMemory();
const busy = async (p, session) => {
  const read = async () => (await session.send('Performance.getMetrics')).metrics
    .filter((m) => ['TaskDuration'].includes(m.name)).reduce((s, m) => s + m.value, 0);
  const before = await read();
  await p.waitForTimeout(10000);
  return (await read()) - before;
};
const atRest = await busy(page, cdp);
await sampleMemory();
const empty = await context.newPage();
const emptyCdp = await context.newCDPSession(empty);
await emptyCdp.send('Performance.enable');
await empty.goto(`${server.url}manifest.webmanifest`);
const emptyBusy = await busy(empty, emptyCdp);
console.log(`CPU at rest over 10 s          ${(atRest * 1000).toFixed(0)} ms of main-thread tasks; an empty page ` +
  `${(emptyBusy * 1000).toFixed(0)} ms (goal: within 2x)`);
console.log(`peak memory (JS heap + wasm)   ${mb(peak)} (goal: at most 96 MB)`);
await browser.close();
server.close();
