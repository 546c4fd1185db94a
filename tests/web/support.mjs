// The web edition in headless Chromium, driven as a player would: the page is
// served on 127.0.0.1, presses are real mouse clicks or taps on the canvas
// where the named object shows, and the game's state is read through the
// page's test calls (owlsTable.state, owlsTable.locate).
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../../tools/web/serve.mjs';

const repo = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const siteDir = process.env.OWL_WEB_SITE_DIR || join(repo, 'build-web');

// Chromium on PATH, or where CHROMIUM says.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // the next name
    }
  }
  throw new Error('no chromium on PATH (tools/setup installs it)');
}

// A server and a browser for one test file; `close` ends both.
export async function start() {
  if (!existsSync(join(siteDir, 'bundle.json'))) throw new Error(`no web edition in ${siteDir}: build it first`);
  const { server, url } = await serve(siteDir, 0);
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    args: ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--no-first-run', '--autoplay-policy=no-user-gesture-required'],
  });
  return {
    url,
    browser,
    close: async () => {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

// A new page of the game with its console collected. `touch` makes a phone-like
// context; `before` runs in the page before any of its scripts (to lay a save);
// `path` follows the address (a query such as "?hold").
export async function openGame(env, { touch = false, before = null, context = null, path = '' } = {}) {
  const ctx = context || await env.browser.newContext({
    viewport: { width: 800, height: 480 }, hasTouch: touch, isMobile: touch, acceptDownloads: true,
  });
  if (before) await ctx.addInitScript(before);
  const page = await ctx.newPage();
  const game = { page, context: ctx, errors: [], log: [] };
  page.on('console', (m) => {
    if (m.type() === 'error') game.errors.push(m.text());
    if (m.text().startsWith('owls-table: ')) game.log.push(m.text().slice('owls-table: '.length));
  });
  page.on('pageerror', (e) => game.errors.push(e.message));
  game.navigated = Date.now();
  await page.goto(env.url + path);
  return game;
}

export async function state(game) {
  return game.page.evaluate(() => (window.owlsTable ? window.owlsTable.state() : null));
}

// Polls the state until `test` holds; fails with the last state after `seconds`.
export async function waitFor(game, test, seconds = 20, what = 'the expected state') {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await state(game);
    if (last && test(last)) return last;
    await game.page.waitForTimeout(50);
  }
  throw new Error(`waited ${seconds} s for ${what}; last state: ${JSON.stringify(last)?.slice(0, 400)}`);
}

// The page point of a stage point.
async function pagePoint(game, stage) {
  const box = await game.page.locator('#stage').boundingBox();
  return { x: box.x + stage.x * box.width / 800, y: box.y + stage.y * box.height / 480 };
}

// Clicks (or taps) where a press reaches the object at `path` ("main/startMenu/continueBut").
export async function press(game, path, { tap = false } = {}) {
  const at = await game.page.evaluate((p) => window.owlsTable.locate(p), path);
  if (!at) throw new Error(`${path} cannot be reached: ${JSON.stringify(await state(game))?.slice(0, 300)}`);
  const p = await pagePoint(game, at);
  if (tap) await game.page.touchscreen.tap(p.x, p.y);
  else await game.page.mouse.click(p.x, p.y, { delay: 40 });
}

// Past the loading screen to the start screen.
export async function toStartScreen(game, options = {}) {
  await waitFor(game, (s) => s.continueAlpha > 0, 30, "the loading screen's continue");
  await game.page.waitForTimeout(300);  // the button fades in
  await press(game, 'main/preloader/continueButton', options);
  return waitFor(game, (s) => s.screenName === 'startMenu' && !s.fading, 10, 'the start screen');
}

export const STORE = 'ZorbekSave4';

// The stored save as the page holds it, parsed (null when there is none).
export async function storedSave(game) {
  const text = await game.page.evaluate((key) => window.localStorage.getItem(key), STORE);
  return text === null ? null : JSON.parse(text);
}
