// What the browser tests share: the page's folder served on a loopback port (with a collector for
// its analytics), Debian's chromium through puppeteer-core, and a game page whose trace is kept.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize } from 'node:path';
import puppeteer from 'puppeteer-core';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json', '.data': 'application/octet-stream' };

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Serves `folder` as scripts/web --serve does. Under /collected/ the same page posts its analytics
// to /collect, whose request bodies are kept in `server.bodies` (parsed) and their events in
// `server.collected`.
export async function serve(folder) {
  folder = normalize(folder);
  const bodies = [];
  const collected = [];
  let origin = '';
  const server = createServer((request, response) => {
    let path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    if (request.method === 'POST' && path === '/collect') {
      let body = '';
      request.on('data', (chunk) => (body += chunk));
      request.on('end', () => {
        const batch = JSON.parse(body);
        bodies.push(batch);
        collected.push(...batch.events);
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
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  return { origin, bodies, collected, close: () => server.close() };
}

export function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
}

// A phone's screen in CSS pixels, touch first.
export const phone = (width, height) => ({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

// A new tab on `viewport` whose console trace lines land in `trace` and whose errors in `failures`.
export async function openTab(browser, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const trace = [];
  const failures = [];
  page.on('console', (message) => {
    const text = message.text();
    if (text.startsWith('{')) trace.push(JSON.parse(text));
    else if (message.type() === 'error') failures.push('console error: ' + text);
  });
  page.on('pageerror', (error) => failures.push('page error: ' + error.message));
  return { page, trace, failures };
}

// Polls `test` every 50 ms until it holds; fails after `seconds`.
export async function waitFor(what, test, seconds) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    if (await test()) return;
    await sleep(50);
  }
  assert.fail(`waited ${seconds} s for ${what}`);
}

// Loads the game at `url` and waits for its first frame and its level.
// The trace starts again with the load.
export async function loadGame({ page, trace }, url) {
  trace.length = 0;
  await page.goto(url);
  await page.waitForFunction(() => window.scrapcastStats.firstFrameMs !== null, { timeout: 60000 });
  await waitFor('the level to load', () => trace.some((e) => e.kind === 'log' && e.text === 'level was loaded'), 30);
  await page.waitForSelector('.loading.done');
  await sleep(500);  // the indicator fades out
}

// The screenshot's pixels, through ImageMagick, scaled to CSS pixels: at(x, y) -> [r, g, b].
export function pixels(png, viewport) {
  const raw = execFileSync('convert', ['png:-', '-resize', `${viewport.width}x${viewport.height}!`, 'rgb:-'], { input: png });
  const at = (x, y) => Array.from(raw.subarray((y * viewport.width + x) * 3, (y * viewport.width + x) * 3 + 3));
  return { at };
}

export const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
