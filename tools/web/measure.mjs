#!/usr/bin/env node
// measure.mjs: the web edition's numbers in headless Chromium on localhost:
// the bundle's size, navigation to the loading screen's continue, and what
// frames cost (their ticks and drawing, in the program) on the start screen
// and in the lobby while it turns.
import { readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

import { openGame, press, siteDir, start, state, toStartScreen, waitFor } from '../../tests/web/support.mjs';

const bundle = JSON.parse(readFileSync(join(siteDir, 'bundle.json'), 'utf8'));
const page = ['index.html', 'page.js', 'page.css', 'bundle.json'].reduce((n, f) => n + statSync(join(siteDir, f)).size, 0);
const bytes = bundle.files.reduce((n, f) => n + f.bytes, page);
console.log(`bundle: ${(bytes / 1048576).toFixed(2)} MiB in ${bundle.files.length + 4} files`);

const env = await start();
try {
  const runs = [];
  for (let i = 0; i < 3; ++i) {
    const game = await openGame(env);
    await waitFor(game, (s) => s.continueAlpha > 0, 30, "the loading screen's continue");
    runs.push((Date.now() - game.navigated) / 1000);
    await game.context.close();
  }
  console.log(`navigation to the loading screen's continue: ${runs.map((s) => s.toFixed(2)).join(', ')} s`);

  const game = await openGame(env);
  await toStartScreen(game);
  await game.page.waitForTimeout(4000);
  console.log('start screen frames (ms):', JSON.stringify((await state(game)).frameMs));
  const fields = JSON.parse(await game.page.evaluate(() => window.owlsTable.exportSave()));
  fields.progressArray[6] = 1;
  fields.progressArray[8] = 6;
  fields.progressArray[9] = 1;
  await game.page.evaluate((t) => window.owlsTable.importSave(t), JSON.stringify(fields));
  await waitFor(game, (s) => s.screenName === 'startMenu' && !s.fading, 10, 'the start screen');
  await press(game, 'main/startMenu/continueBut');
  await waitFor(game, (s) => s.level === 6 && !s.fading, 15, 'the lobby');
  await game.page.waitForTimeout(3000);
  const box = await game.page.locator('#stage').boundingBox();
  for (let i = 0; i < 8; ++i) {
    await game.page.mouse.click(box.x + 12, box.y + box.height / 2, { delay: 40 });
    await game.page.waitForTimeout(1500);
  }
  console.log('lobby frames, turning (ms):', JSON.stringify((await state(game)).frameMs));
  await game.context.close();
} finally {
  await env.close();
}
