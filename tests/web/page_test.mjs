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

// The page's folder on a loopback port, as scripts/web --serve gives it. Under /collected/ the same
// page posts its analytics to /collect, whose batches are kept in `collected`.
const collected = [];
let origin = '';
function serve(folder) {
  const server = createServer((request, response) => {
    let path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    if (request.method === 'POST' && path === '/collect') {
      let body = '';
      request.on('data', (chunk) => (body += chunk));
      request.on('end', () => {
        collected.push(...JSON.parse(body).events);
        response.writeHead(200).end();
      });
      return;
    }
    const withCollector = path.startsWith('/collected/');
    if (withCollector) path = path.slice('/collected'.length);
    const file = join(folder, path);
    if (!file.startsWith(folder) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    let content = readFileSync(file);
    if (withCollector && extname(file) === '.html') {
      content = content.toString().replace('name="scrapcast-analytics-url" content=""',
                                           `name="scrapcast-analytics-url" content="${origin}/collect"`);
    }
    response.end(content);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The screenshot's pixels, through ImageMagick: { width, height, at(x, y) -> [r, g, b] } in CSS pixels.
function pixels(png) {
  const raw = execFileSync('convert', ['png:-', '-resize', `${viewport.width}x${viewport.height}!`, 'rgb:-'], { input: png });
  return { at: (x, y) => Array.from(raw.subarray((y * viewport.width + x) * 3, (y * viewport.width + x) * 3 + 3)) };
}
const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// The belt: the band of rows that are mostly one dark blue-grey below the basket (its stripes and
// items cover the rest), and the items on it: runs of pixels far from that colour along its middle
// row, as [start, end) in x.
function belt(image) {
  const rows = [];
  for (let y = Math.floor(viewport.height * 0.45); y < viewport.height * 0.8; ++y) {
    const samples = Array.from({ length: 39 }, (_, i) => image.at(5 + i * 10, y));
    const dark = samples.filter(([r, g, b]) => r < 60 && b > r);
    if (dark.length < samples.length / 2) continue;
    if (dark.filter((colour) => distance(colour, dark[0]) < 8).length >= samples.length / 2) rows.push(y);
  }
  assert.ok(rows.length > 20, 'no conveyor belt in the screenshot');
  const middle = rows[Math.floor(rows.length / 2)];
  const colour = Array.from({ length: 39 }, (_, i) => image.at(5 + i * 10, middle)).find(([r, , b]) => r < 60 && b > r);
  const items = [];
  for (let x = 0, start = -1; x <= viewport.width; ++x) {
    const off = x < viewport.width && distance(image.at(x, middle), colour) > 40;
    if (off && start < 0) start = x;
    if (!off && start >= 0) {
      if (x - start >= 6) items.push([start, x]);
      start = -1;
    }
  }
  return { y: middle, items };
}

// Where to press to hit an item: around the widest one away from the edges. It moves on while the
// screenshot is read and the press travels, so the presses cover a stretch of the belt on both
// sides of it; presses beside an item do nothing.
async function pointsAroundAnItem(page) {
  const { y, items } = belt(pixels(await page.screenshot({ optimizeForSpeed: true })));
  const inside = items.filter(([a, b]) => a > 8 && b < viewport.width - 8);
  if (inside.length === 0) return [];
  const [a, b] = inside.sort((p, q) => q[1] - q[0] - (p[1] - p[0]))[0];
  const centre = Math.round((a + b) / 2);
  return Array.from({ length: 13 }, (_, k) => ({ x: centre + (k - 6) * 10, y }))
    .filter(({ x }) => x > 0 && x < viewport.width);
}

const server = await serve(normalize(pageDir));
origin = `http://127.0.0.1:${server.address().port}`;
const query = '?seed=7&trace=-';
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
      if (await test()) return;
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.fail(`waited ${seconds} s for ${what}`);
  };

  await page.goto(`${origin}/scrapcast.html${query}`);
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

  // Tap (or click) around an item until one lands in the basket; a miss is tried again.
  const landInTheBasket = async (press, name) => {
    const before = trace.filter((e) => e.kind === 'sound' && e.type === 'GetItem').length;
    for (let attempt = 0; attempt < 12; ++attempt) {
      for (const { x, y } of await pointsAroundAnItem(page)) await press(x, y);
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
  // Without a collector the level's start waits in the browser's storage...
  const queued = async () => JSON.parse(await page.evaluate(() => localStorage.getItem('scrapcast-analytics-queue')));
  const waiting = await queued();
  assert.ok(waiting.some((e) => e.name === 'level_start' && e.params.level === 1), 'no level_start in the saved queue');
  const stats = await page.evaluate(() => window.scrapcastStats);
  const work = [...stats.frameWorkMs].sort((a, b) => a - b);
  console.log(`first frame ${stats.firstFrameMs.toFixed(0)} ms after the page's start; ` +
              `frame work median ${work[Math.floor(work.length / 2)].toFixed(2)} ms, ` +
              `90th percentile ${work[Math.floor(work.length * 0.9)].toFixed(2)} ms over ${work.length} frames`);

  // ...and goes out, with the next visit's events, once the page has a collector.
  await page.goto(`${origin}/collected/scrapcast.html${query}`);
  await waitFor('the saved events at the collector', () => waiting.every((w) => collected.some((e) => e.id === w.id)), 30);
  await waitFor('the new visit\'s level_start at the collector',
                () => collected.filter((e) => e.name === 'level_start').length > waiting.filter((e) => e.name === 'level_start').length, 30);
  await waitFor('delivered events to leave the saved queue', async () => (await queued()).length === 0, 30);
  assert.deepEqual(failures, []);
} finally {
  await browser.close();
  server.close();
}
