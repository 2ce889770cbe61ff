// The web build's figures for the README: the time from the page's start to its first frame and to
// its first interactive frame (an item on the belt where a tap reaches it), as the median of
// several fresh loads, and the frame times while the perfect bot plays a whole level, per stage.
// Usage: node figures.mjs PAGE_DIR [LOADS] [WIDTH HEIGHT PIXEL_RATIO]   (prints JSON)
import assert from 'node:assert/strict';
import { launch, openTab, serve, sleep, waitFor } from './page_harness.mjs';

const [pageDir, loadsText = '7', width = '540', height = '960', ratio = '1'] = process.argv.slice(2);
assert.ok(pageDir, 'usage: node figures.mjs PAGE_DIR [LOADS] [WIDTH HEIGHT PIXEL_RATIO]');
const viewport = { width: Number(width), height: Number(height), deviceScaleFactor: Number(ratio), isMobile: true,
  hasTouch: true };

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))];
};
const round = (value) => Math.round(value * 10) / 10;

const server = await serve(pageDir);
const browser = await launch();
try {
  // Fresh loads: each in its own browser context, so nothing is cached between them.
  const firstFrames = [];
  const interactive = [];
  for (let load = 0; load < Number(loadsText); ++load) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(`${server.origin}/scrapcast.html?seed=11`);
    await page.waitForFunction(() => {
      const screen = window.scrapcastStats.firstFrameMs !== null && window.scrapcastScreen && window.scrapcastScreen();
      if (screen && screen.belt.length > 0) window.firstInteractiveMs ??= performance.now();
      return window.firstInteractiveMs !== undefined;
    }, { timeout: 60000, polling: 10 });
    const times = await page.evaluate(() => [window.scrapcastStats.firstFrameMs, window.firstInteractiveMs]);
    firstFrames.push(times[0]);
    interactive.push(times[1]);
    await context.close();
  }

  // A whole level with the perfect bot; every animation frame's interval and the game's work in it.
  const tab = await openTab(browser, viewport);
  const { page, trace } = tab;
  await page.evaluateOnNewDocument(() => {
    window.frameLog = [];
    let last = null;
    const onFrame = (now) => {
      if (last !== null) window.frameLog.push([now, now - last]);
      last = now;
      requestAnimationFrame(onFrame);
    };
    requestAnimationFrame(onFrame);
  });
  await page.goto(`${server.origin}/scrapcast.html?seed=11&autoplay=perfect&trace=-`);
  // Each stage's start in the page's clock.
  const stageStarts = [];
  page.on('console', async (message) => {
    if (message.text().includes('"kind":"stage"')) stageStarts.push([JSON.parse(message.text()).stage, Date.now()]);
  });
  await waitFor('the first level to finish',
                () => trace.some((e) => e.kind === 'analytics' && e.name === 'level_finish'), 240);
  await sleep(200);
  const { frameLog, work, offset } = await page.evaluate(() => ({
    frameLog: window.frameLog, work: window.scrapcastStats.frameWorkMs, offset: Date.now() - performance.now() }));
  const stages = {};
  for (let i = 0; i < stageStarts.length; ++i) {
    const [stage, from] = stageStarts[i];
    const to = i + 1 < stageStarts.length ? stageStarts[i + 1][1] : Infinity;
    const intervals = frameLog.filter(([now]) => now + offset >= from && now + offset < to).map(([, interval]) => interval);
    if (intervals.length < 10) continue;
    stages[stage] = { frames: intervals.length, medianMs: round(median(intervals)), p99Ms: round(quantile(intervals, 0.99)) };
  }
  const intervals = frameLog.map(([, interval]) => interval);
  console.log(JSON.stringify({
    canvas: [viewport.width * viewport.deviceScaleFactor, viewport.height * viewport.deviceScaleFactor],
    loads: firstFrames.length,
    firstFrameMedianMs: Math.round(median(firstFrames)),
    firstInteractiveMedianMs: Math.round(median(interactive)),
    level: { frames: intervals.length, intervalMedianMs: round(median(intervals)), intervalP99Ms: round(quantile(intervals, 0.99)),
      workMedianMs: round(median(work)), workP99Ms: round(quantile(work, 0.99)) },
    stages,
  }, null, 1));
} finally {
  await browser.close();
  server.close();
}
