// The game's page in headless Chromium on a touch phone's screen: it loads, fills the screen at the
// device pixel ratio, and an item tapped on the belt (then one clicked with the mouse) lands in the
// basket, as the page's trace and its screenshots show. Its analytics events outlive a reload
// without a collector and reach one later in the desktop's payload.
// Usage: node page_test.mjs PAGE_DIR SHOT_DIR   (CHROMIUM names the browser; default /usr/bin/chromium)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { distance, launch, loadGame, openTab, phone, pixels as pixelsOf, serve, sleep, waitFor } from './page_harness.mjs';

const [pageDir, shotDir] = process.argv.slice(2);
assert.ok(pageDir && shotDir, 'usage: node page_test.mjs PAGE_DIR SHOT_DIR');
mkdirSync(shotDir, { recursive: true });

const viewport = phone(390, 844);
const pixels = (png) => pixelsOf(png, viewport);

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

const server = await serve(pageDir);
const query = '?seed=7&trace=-';
const browser = await launch();
const failures = [];
try {
  const tab = await openTab(browser, viewport);
  const { page, trace } = tab;
  // The phone's motor: every navigator.vibrate call is kept.
  await page.evaluateOnNewDocument(() => {
    window.buzzes = [];
    navigator.vibrate = (pattern) => window.buzzes.push(pattern) >= 0;
  });

  await loadGame(tab, `${server.origin}/scrapcast.html${query}`);
  // The canvas fills the phone's screen sharply; the loading indicator has gone.
  const canvas = await page.$eval('canvas', (c) => ({ width: c.width, height: c.height }));
  assert.deepEqual(canvas, { width: viewport.width * 2, height: viewport.height * 2 });
  const first = await page.screenshot({ path: join(shotDir, 'first.png') });
  // The weight bar's middle row, under the recipe and the basket, as pixels: on this phone the bar
  // spans 18 to 20 % of the height.
  const weightBar = (image) => Array.from({ length: viewport.width }, (_, x) => image.at(x, Math.round(viewport.height * 0.19)));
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
  await sleep(500);
  const after = await page.screenshot({ path: join(shotDir, 'two-items-in.png') });

  // The weight bar has filled, the items' landing buzzed, and the scene is drawn (not the clear colour).
  const filled = weightBar(pixels(after)).filter((colour, x) => distance(colour, emptyBar[x]) > 30).length;
  assert.ok(filled >= 4, `the weight bar did not fill on the screenshot (${filled} pixels changed)`);
  // The trace's lines reach the test a little after the page's calls.
  const traceBuzzes = () => trace.filter((e) => e.kind === 'vibrate').map((e) => e.ms);
  const buzzes = await page.evaluate(() => window.buzzes);
  await waitFor('the trace\'s vibrations', () => traceBuzzes().length >= buzzes.length, 5);
  assert.ok(buzzes.length >= 2, 'no vibration in the trace');
  assert.deepEqual(buzzes, traceBuzzes().slice(0, buzzes.length), 'the motor buzzed otherwise than the trace says');
  // Without a collector the level's start waits in the browser's storage, and a reload keeps it.
  const queued = async () => JSON.parse(await page.evaluate(() => localStorage.getItem('scrapcast-analytics-queue')));
  const firstVisit = await queued();
  assert.ok(firstVisit.events.some((e) => e.name === 'level_start' && e.params.level === 1), 'no level_start in the saved queue');
  const stats = await page.evaluate(() => window.scrapcastStats);
  const work = [...stats.frameWorkMs].sort((a, b) => a - b);
  console.log(`first frame ${stats.firstFrameMs.toFixed(0)} ms after the page's start; ` +
              `frame work median ${work[Math.floor(work.length / 2)].toFixed(2)} ms, ` +
              `90th percentile ${work[Math.floor(work.length * 0.9)].toFixed(2)} ms over ${work.length} frames`);
  await loadGame(tab, `${server.origin}/scrapcast.html${query}`);
  const waiting = await queued();
  assert.equal(waiting.install_id, firstVisit.install_id);
  for (const kept of firstVisit.events) assert.ok(waiting.events.some((e) => e.id === kept.id && e.seq === kept.seq), 'a reload lost an unsent event');
  assert.ok(waiting.events.length > firstVisit.events.length, 'the second visit queued nothing');

  // ...and goes out, with the next visit's events, once the page has a collector: in the native
  // reporter's payload, with the install id, the counters and unbroken sequence numbers.
  await page.goto(`${server.origin}/collected/scrapcast.html${query}`);
  const { collected, bodies } = server;
  await waitFor('the saved events at the collector', () => waiting.events.every((w) => collected.some((e) => e.id === w.id)), 30);
  await waitFor('the new visit\'s level_start at the collector',
                () => collected.filter((e) => e.name === 'level_start').length > waiting.events.filter((e) => e.name === 'level_start').length, 30);
  await waitFor('delivered events to leave the saved queue', async () => (await queued()).events.length === 0, 30);
  const hex = /^[0-9a-f]{32}$/;
  for (const body of bodies) {
    assert.deepEqual(Object.keys(body).sort(), ['dropped', 'events', 'expired', 'install_id', 'rejected', 'resets', 'sent_at']);
    assert.equal(body.install_id, firstVisit.install_id);
    assert.ok(Number.isInteger(body.sent_at) && body.sent_at > 1.6e12, 'sent_at is no wall-clock time');
    for (const counter of ['dropped', 'expired', 'rejected', 'resets']) assert.equal(body[counter], 0, counter);
    for (const event of body.events) {
      assert.deepEqual(Object.keys(event).sort(), ['created_at', 'id', 'name', 'params', 'seq', 'session']);
      assert.match(event.id, hex);
      assert.match(event.session, hex);
      assert.ok(event.created_at > 1.6e12 && event.created_at <= body.sent_at, 'created_at is no wall-clock time before sent_at');
    }
  }
  assert.deepEqual(collected.map((e) => e.seq), collected.map((_, i) => i + 1), 'the sequence numbers have a gap or a repeat');
  assert.equal(new Set(collected.map((e) => e.session)).size, 3, 'three visits, three sessions');
  failures.push(...tab.failures);
  assert.deepEqual(failures, []);
} finally {
  await browser.close();
  server.close();
}
