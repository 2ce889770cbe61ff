// The game's page in headless Chromium on a touch phone's screen: it loads, fills the screen at the
// device pixel ratio, and an item tapped on the belt (then one clicked with the mouse) lands in the
// basket, as the page's trace and its screenshots show.
// Usage: node page_test.mjs PAGE_DIR SHOT_DIR   (CHROMIUM names the browser; default /usr/bin/chromium)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, existsSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const [pageDir, shotDir] = process.argv.slice(2);
assert.ok(pageDir && shotDir, 'usage: node page_test.mjs PAGE_DIR SHOT_DIR');
mkdirSync(shotDir, { recursive: true });

const viewport = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream' };

// The page's folder on a loopback port, as scripts/web --serve gives it.
function serve(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(folder, path);
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The screenshot's pixels, through ImageMagick: { width, height, at(x, y) -> [r, g, b] } in CSS pixels.
function pixels(png) {
  const raw = execFileSync('convert', ['png:-', '-resize', `${viewport.width}x${viewport.height}!`, 'rgb:-'], { input: png });
  return { at: (x, y) => Array.from(raw.subarray((y * viewport.width + x) * 3, (y * viewport.width + x) * 3 + 3)) };
}
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// The belt: the widest band of rows that are one dark colour from edge to edge below the basket.
// Items on it are runs of pixels far from that colour; the one nearest the middle is tapped.
function itemOnTheBelt(image) {
  const rows = [];
  for (let y = Math.floor(viewport.height * 0.45); y < viewport.height * 0.8; ++y) {
    const left = image.at(2, y);
    const right = image.at(viewport.width - 3, y);
    if (distance(left, right) < 6 && left[0] < 60 && left[2] > left[0]) rows.push(y);
  }
  assert.ok(rows.length > 20, 'no conveyor belt in the screenshot');
  const middle = rows[Math.floor(rows.length / 2)];
  const belt = image.at(2, middle);
  const runs = [];
  for (let x = 0, start = -1; x <= viewport.width; ++x) {
    const off = x < viewport.width && distance(image.at(x, middle), belt) > 40;
    if (off && start < 0) start = x;
    if (!off && start >= 0) {
      if (x - start >= 6) runs.push((start + x) / 2);
      start = -1;
    }
  }
  if (runs.length === 0) return null;
  runs.sort((a, b) => Math.abs(a - viewport.width / 2) - Math.abs(b - viewport.width / 2));
  return { x: Math.round(runs[0]), y: middle };
}

const server = await serve(normalize(pageDir));
const address = `http://127.0.0.1:${server.address().port}/scrapcast.html?seed=7&trace=-`;
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
});
const failures = [];
try {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const trace = [];
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('{')) trace.push(JSON.parse(text));
    else if (message.type() === 'error') failures.push('console error: ' + text);
  });
  page.on('pageerror', (error) => failures.push('page error: ' + error.message));
  // The phone's motor: every navigator.vibrate call is kept.
  await page.evaluateOnNewDocument(() => {
    window.buzzes = [];
    navigator.vibrate = (pattern) => window.buzzes.push(pattern) >= 0;
  });
  const traced = (test) => trace.some(test);
  const waitFor = async (what, test, seconds) => {
    for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
      if (test()) return;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.fail(`waited ${seconds} s for ${what}`);
  };

  await page.goto(address);
  await page.waitForFunction(() => window.scrapcastStats.firstFrameMs !== null, { timeout: 60000 });
  await waitFor('the level to load', () => traced((e) => e.kind === 'log' && e.text === 'level was loaded'), 30);
  // The canvas fills the phone's screen sharply; the loading indicator has gone.
  const canvas = await page.$eval('canvas', (c) => ({ width: c.width, height: c.height }));
  assert.deepEqual(canvas, { width: viewport.width * 2, height: viewport.height * 2 });
  await page.waitForSelector('.loading.done');
  await new Promise((resolve) => setTimeout(resolve, 500));  // the indicator fades out
  const first = await page.screenshot({ path: join(shotDir, 'first.png') });
  // The weight bar's row, under the recipe, as pixels.
  const weightBar = (image) => Array.from({ length: viewport.width }, (_, x) => image.at(x, Math.round(viewport.height * 0.15)));
  const emptyBar = weightBar(pixels(first));

  // Tap (or click) items until one lands in the basket: a screenshot shows where an item is, and
  // it moves on a little before the tap arrives, so a miss is tried again.
  const landInTheBasket = async (press, name) => {
    const before = trace.filter((e) => e.kind === 'sound' && e.type === 'GetItem').length;
    for (let attempt = 0; attempt < 12; ++attempt) {
      const item = itemOnTheBelt(pixels(await page.screenshot()));
      if (item) await press(item.x, item.y);
      const landed = () => trace.filter((e) => e.kind === 'sound' && e.type === 'GetItem').length > before;
      try {
        await waitFor(`${name}: an item in the basket`, landed, 4);
        return;
      } catch {
        // missed: try the next item
      }
    }
    assert.fail(`${name}: no item landed in the basket after 12 tries`);
  };
  await landInTheBasket((x, y) => page.touchscreen.tap(x, y), 'touch');
  await landInTheBasket((x, y) => page.mouse.click(x, y), 'mouse');
  await new Promise((resolve) => setTimeout(resolve, 500));
  const after = await page.screenshot({ path: join(shotDir, 'two-items-in.png') });

  // The weight bar has filled, the items' landing buzzed, and the scene is drawn (not the clear colour).
  const filled = weightBar(pixels(after)).filter((colour, x) => distance(colour, emptyBar[x]) > 30).length;
  assert.ok(filled >= 4, `the weight bar did not fill on the screenshot (${filled} pixels changed)`);
  const traceBuzzes = trace.filter((e) => e.kind === 'vibrate').map((e) => e.ms);
  assert.ok(traceBuzzes.length >= 2, 'no vibration in the trace');
  assert.deepEqual(await page.evaluate(() => window.buzzes), traceBuzzes, 'the motor buzzed otherwise than the trace says');
  const stats = await page.evaluate(() => window.scrapcastStats);
  const work = [...stats.frameWorkMs].sort((a, b) => a - b);
  console.log(`first frame ${stats.firstFrameMs.toFixed(0)} ms after the page's start; ` +
              `frame work median ${work[Math.floor(work.length / 2)].toFixed(2)} ms, ` +
              `90th percentile ${work[Math.floor(work.length * 0.9)].toFixed(2)} ms over ${work.length} frames`);
  assert.deepEqual(failures, []);
} finally {
  await browser.close();
  server.close();
}
