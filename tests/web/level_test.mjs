// A whole level played by touch in headless Chromium, on a 390 x 844 phone and a narrow 360 x 740
// one: items tapped onto the belt's basket until the recipe is met, the melt and cast controls held,
// the hammer tapped in its zone; the level must finish with its stars, and the play area stay in
// view. Every press is a real touch event at a point the page's window.scrapcastScreen() shows.
// Usage: node level_test.mjs PAGE_DIR SHOT_DIR   (CHROMIUM names the browser; default /usr/bin/chromium)
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { launch, loadGame, openTab, phone, serve, sleep, waitFor } from './page_harness.mjs';

const [pageDir, shotDir] = process.argv.slice(2);
assert.ok(pageDir && shotDir, 'usage: node level_test.mjs PAGE_DIR SHOT_DIR');
mkdirSync(shotDir, { recursive: true });

const screenOf = (page) => page.evaluate(() => window.scrapcastScreen());

// The mix's largest gap from the recipe, in percentage points, with `extra` ({metal, kg}) added.
function mixError(screen, extra) {
  const kilograms = {};
  let total = 0;
  for (const item of extra ? [...screen.thrown, extra] : screen.thrown) {
    kilograms[item.metal] = (kilograms[item.metal] ?? 0) + item.kg;
    total += item.kg;
  }
  if (total === 0) return 100;
  let error = 0;
  for (const { metal, share } of screen.level.recipe) {
    error = Math.max(error, Math.abs(100 * (kilograms[metal] ?? 0) / total - share));
    delete kilograms[metal];
  }
  for (const weight of Object.values(kilograms)) error = Math.max(error, 100 * weight / total);
  return error;
}

// The belt item to throw next: below the target weight, the one that overshoots its metal's share
// of the target least; once full, the one that leaves the mix closest to the recipe.
function bestItem(screen) {
  const level = screen.level;
  const inBasket = screen.thrown.reduce((sum, item) => sum + item.kg, 0);
  let best = null;
  for (const item of screen.belt) {
    let score = mixError(screen, item);
    if (inBasket + item.kg < level.maxWeight) {
      const share = level.recipe.find((line) => line.metal === item.metal)?.share ?? 0;
      const lying = screen.thrown.filter((t) => t.metal === item.metal).reduce((sum, t) => sum + t.kg, 0);
      score = Math.max(0, lying + item.kg - share / 100 * level.maxWeight);
    }
    if (!best || score < best.score) best = { item, score };
  }
  return best;
}

async function playALevel(browser, server, viewport, name) {
  const tab = await openTab(browser, viewport);
  const { page, trace, failures } = tab;
  const shot = async (stage) => {
    const path = join(shotDir, `${name}-${stage}.png`);
    await page.screenshot({ path });
    return path;
  };
  const traced = (test) => trace.some(test);
  await loadGame(tab, `${server.origin}/scrapcast.html?seed=11&trace=-`);
  const shots = [];

  // Collecting: the level's play area is in view (belt items reach both halves of the screen).
  let screen = await screenOf(page);
  assert.ok(screen.level, `${name}: no level on the screen`);
  const started = Date.now();
  let throws = 0;
  for (;;) {
    screen = await screenOf(page);
    const goTo = screen.controls.goToMelting;
    if (!goTo?.shown) break;
    const settled = screen.thrown.every((item) => !item.inFlight);
    const error = mixError(screen);
    const best = bestItem(screen);
    const waitedLong = Date.now() - started > 90000;
    if (goTo.enabled && settled && (error <= screen.level.weightRange - 0.25 || waitedLong ||
                                    !best || best.score >= error)) {
      if (shots.length === 0) shots.push(await shot('collecting'));
      await page.touchscreen.tap(goTo.x, goTo.y);
      await sleep(500);
      continue;
    }
    if (!best || (goTo.enabled && !settled)) {
      await sleep(100);
      continue;
    }
    // The item rides on while the press travels: aim a little ahead of it along the belt.
    const again = await screenOf(page);
    const moved = again.belt.find((item) => Math.hypot(item.x - best.item.x, item.y - best.item.y) < 30);
    const target = moved ?? best.item;
    const lead = moved ? { x: moved.x - best.item.x, y: moved.y - best.item.y } : { x: 0, y: 0 };
    await page.touchscreen.tap(target.x + lead.x, target.y + lead.y);
    ++throws;
    if (throws === 3) shots.push(await shot('collecting'));
    await sleep(350);
    assert.ok(Date.now() - started < 150000, `${name}: still collecting after 150 s and ${throws} taps`);
  }
  const landed = trace.filter((e) => e.kind === 'sound' && e.type === 'GetItem').length;
  assert.ok(landed >= 2, `${name}: only ${landed} items landed in the basket`);

  // Melting: hold the melt control until the temperature bar is full.
  await waitFor(`${name}: the melt control`, async () => (screen = await screenOf(page)).controls.melt.shown, 10);
  await page.touchscreen.touchStart(screen.controls.melt.x, screen.controls.melt.y);
  await sleep(800);
  shots.push(await shot('melting'));
  // The stage moves on once all is melted, maybe before the bar has drawn its last step.
  await waitFor(`${name}: all melted`, async () => {
    const now = await screenOf(page);
    return now.bars.temperature >= 0.999 || !now.controls.melt.shown;
  }, 30);
  await page.touchscreen.touchEnd();

  // Casting: hold the cast control until the mould is filled to the middle of its perfect zone.
  await waitFor(`${name}: the cast control`, async () => (screen = await screenOf(page)).controls.cast.shown, 15);
  const [low, high] = screen.level.pourZone;
  await page.touchscreen.touchStart(screen.controls.cast.x, screen.controls.cast.y);
  const statsBefore = await page.evaluate(() => window.scrapcastStats.frameWorkMs.length);
  let shotWhilePouring = false;
  await waitFor(`${name}: the mould filled`, async () => {
    const poured = (await screenOf(page)).bars.pour;
    if (!shotWhilePouring && poured > low / 2) {
      shotWhilePouring = true;
      shots.push(await shot('casting'));
    }
    return poured >= (low + high) / 2;
  }, 60);
  await page.touchscreen.touchEnd();
  const busyFrames = await page.evaluate((from) => window.scrapcastStats.frameWorkMs.slice(from), statsBefore);

  // Opening: tap the hammer panel while the sweeping marker crosses the middle of its zone.
  await waitFor(`${name}: the hammer`, async () => (screen = await screenOf(page)).controls.hammer.shown &&
                                                  screen.bars.hammerMarker > 0, 20);
  shots.push(await shot('hammer'));
  const [from, to] = screen.level.hammerZone.map((value) => value / 100);
  const middle = (from + to) / 2;
  const hammer = screen.controls.hammer;
  await waitFor(`${name}: the marker in its zone`, async () => {
    const marker = (await screenOf(page)).bars.hammerMarker;
    if (Math.abs(marker - middle) > (to - from) / 4) return false;
    await page.touchscreen.tap(hammer.x, hammer.y);
    return true;
  }, 30);

  // The prize: the statuette with its stars, then the level's end and the next level's start.
  await waitFor(`${name}: the prize`, () => traced((e) => e.kind === 'stage' && e.stage === 'prize'), 20);
  await sleep(1500);
  shots.push(await shot('prize'));
  await waitFor(`${name}: level_finish`, () => traced((e) => e.kind === 'analytics' && e.name === 'level_finish'), 20);
  const finish = trace.find((e) => e.kind === 'analytics' && e.name === 'level_finish');
  const stars = trace.filter((e) => e.kind === 'star').map((e) => e.goal);
  assert.equal(finish.params.level, '1');
  assert.equal(finish.params.result, 'win');
  // Pouring to the middle of the perfect zone always earns its star; the mix and the strike may not.
  assert.ok(stars.includes('Pour'), `${name}: no pour star among ${JSON.stringify(stars)}`);
  assert.equal(finish.params.progress, [0, 33, 66, 100][stars.length], `${name}: progress against ${stars.length} stars`);
  await waitFor(`${name}: the next level`, () => trace.filter((e) => e.kind === 'analytics' && e.name === 'level_start').length >= 2, 20);
  assert.deepEqual(failures, []);
  await page.close();
  return { name, throws, stars, shots, busyFrames };
}

const server = await serve(pageDir);
const browser = await launch();
try {
  const results = [];
  for (const [name, viewport] of [['phone-390x844', phone(390, 844)], ['narrow-360x740', phone(360, 740)]]) {
    results.push(await playALevel(browser, server, viewport, name));
  }
  for (const { name, throws, stars, shots, busyFrames } of results) {
    const sorted = [...busyFrames].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))].toFixed(1);
    console.log(`${name}: ${throws} taps on the belt, stars ${stars.join(', ')}; ` +
                `casting frames: work median ${at(0.5)} ms, 99th percentile ${at(0.99)} ms over ${sorted.length}`);
    for (const path of shots) console.log(`  ${path}`);
  }
  writeFileSync(join(shotDir, 'level-results.json'), JSON.stringify(results, null, 1));
} finally {
  await browser.close();
  server.close();
}
