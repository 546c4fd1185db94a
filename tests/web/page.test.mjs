// The web edition in headless Chromium: loading, the start screen, taps, keys,
// still frames left undrawn, saves in localStorage, a damaged save, and saves
// carried out and back in.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { STORE, openGame, press, start, state, storedSave, toStartScreen, waitFor } from './support.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

// A save of the lobby, made from the game's own fresh save (so of its exact shape).
async function lobbySave(game, position = 1) {
  const fields = JSON.parse(await game.page.evaluate(() => window.owlsTable.exportSave()));
  fields.progressArray[6] = position;
  fields.progressArray[8] = 6;
  fields.progressArray[9] = 1;
  return fields;
}

async function importText(game, text) {
  return game.page.evaluate((t) => window.owlsTable.importSave(t), text);
}

// From the start screen into the saved level, as a player continues.
async function continueToLevel(game, level) {
  await waitFor(game, (s) => s.screenName === 'startMenu' && !s.fading, 10, 'the start screen');
  await press(game, 'main/startMenu/continueBut');
  return waitFor(game, (s) => s.level === level && !s.menu && !s.fading, 15, `level ${level}`);
}

// A new page of the game, continued into the lobby's first wall.
async function openLobby() {
  const game = await openGame(env);
  await toStartScreen(game);
  await importText(game, JSON.stringify(await lobbySave(game)));
  await continueToLevel(game, 6);
  return game;
}

async function openPause(game) {
  await press(game, 'main/menuKnop');
  return waitFor(game, (s) => s.screenName === 'pauseMenu' && !s.fading, 10, 'the pause screen');
}

describe('the page', () => {
  test('loads without a console error, counts what arrives, and reaches the start screen', async () => {
    const game = await openGame(env);
    const ready = await waitFor(game, (s) => s.continueAlpha > 0, 30, "the loading screen's continue");
    const seconds = (Date.now() - game.navigated) / 1000;
    console.log(`navigation to the loading screen's continue: ${seconds.toFixed(2)} s`);
    assert.ok(ready.screen === -1 || ready.screen === undefined || ready.screenName === undefined);
    await toStartScreen(game);
    assert.deepEqual(game.errors, []);
    assert.deepEqual(game.log, []);
    await game.context.close();
  });

  test('a tap on a touch screen works like a click', async () => {
    const game = await openGame(env, { touch: true });
    await toStartScreen(game, { tap: true });
    await press(game, 'main/startMenu/starsBut', { tap: true });
    await waitFor(game, (s) => s.menu, 10, 'the achievements menu');
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });
});

describe('the keys', () => {
  test('reach the game: Escape pauses and continues, holding Space lights what can be clicked', async () => {
    const game = await openLobby();
    const unlit = await state(game);
    assert.equal(unlit.glowing, 0);
    await game.page.keyboard.down(' ');
    const lit = await waitFor(game, (s) => s.glowing > 0, 5, 'the glow of what can be clicked');
    assert.equal(lit.progress[6], unlit.progress[6], 'the page did not scroll or move the room');
    await game.page.keyboard.up(' ');
    await waitFor(game, (s) => s.glowing === 0, 5, 'the glow put out');

    await game.page.keyboard.press('Escape');
    await waitFor(game, (s) => s.screenName === 'pauseMenu' && !s.fading, 10, 'the pause screen');
    await game.page.keyboard.press('Escape');
    await waitFor(game, (s) => s.level === 6 && !s.fading, 10, 'the lobby again');
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test('M switches the sound, and Enter takes the reset dialog\'s safe answer', async () => {
    const game = await openLobby();
    assert.equal((await state(game)).soundMute, false);
    await game.page.keyboard.press('m');
    await waitFor(game, (s) => s.soundMute, 5, 'the sound off');
    await game.page.keyboard.press('Shift+M');
    await waitFor(game, (s) => !s.soundMute, 5, 'the sound on again');

    await openPause(game);
    await press(game, 'main/pauseMenu/resetBut');
    await waitFor(game, (s) => s.menu, 10, 'the reset dialog');
    await game.page.waitForTimeout(1000);  // it slides in; keys wait for it
    await game.page.keyboard.press('Enter');
    const kept = await waitFor(game, (s) => !s.menu && s.screenName === 'pauseMenu', 10, 'the dialog closed');
    assert.equal(kept.progress[6], 1, 'the game is kept');
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });
});

describe('frames', () => {
  test('a still room is not drawn again, and what changes on it is drawn at once', async () => {
    const game = await openLobby();
    await game.page.waitForTimeout(4500);  // past the room's card
    const pixels = () => game.page.evaluate(() => {
      const stage = document.getElementById('stage');
      const d = stage.getContext('2d').getImageData(0, 0, stage.width, stage.height).data;
      let sum = 0;
      for (let i = 0; i < d.length; i += 4) sum = (sum * 31 + d[i] + d[i + 1] * 7 + d[i + 2] * 13) % 1000000007;
      return sum;
    });
    const before = await state(game);
    await game.page.waitForTimeout(2000);
    const still = await state(game);
    const ticks = still.frame - before.frame;
    const skipped = still.skippedRenders - before.skippedRenders;
    assert.ok(skipped >= ticks / 2, `${skipped} of ${ticks} ticks left the still room undrawn`);

    const unlit = await pixels();
    await game.page.keyboard.down(' ');
    await waitFor(game, (s) => s.glowing > 0, 5, 'the glow of what can be clicked');
    await game.page.waitForTimeout(200);
    assert.notEqual(await pixels(), unlit, 'the glow shows on the canvas');
    await game.page.keyboard.up(' ');
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });
});

describe('saves in the browser', () => {
  test('the pause screen writes the save, and a reload plays on in the same level and position', async () => {
    const game = await openGame(env);
    await toStartScreen(game);
    const imported = await importText(game, JSON.stringify(await lobbySave(game)));
    assert.equal(imported.ok, true, imported.message);
    await continueToLevel(game, 6);
    // A press at the left edge turns the room to its next wall.
    // (the room takes no press while its intro card shows).
    const box = await game.page.locator('#stage').boundingBox();
    let turned = null;
    for (let tries = 0; tries < 10 && !turned; ++tries) {
      await game.page.mouse.click(box.x + 12, box.y + box.height / 2, { delay: 40 });
      turned = await waitFor(game, (s) => s.progress[6] !== 1, 1, 'a turn of the lobby').catch(() => null);
    }
    assert.ok(turned, 'the lobby never turned');
    await openPause(game);
    await game.page.waitForTimeout(1500);  // it writes a second after it opens
    const saved = await storedSave(game);
    assert.equal(saved.progressArray[6], turned.progress[6]);
    assert.equal(saved.progressArray[8], 6);

    await game.page.reload();
    await toStartScreen(game);
    const back = await continueToLevel(game, 6);
    assert.equal(back.progress[6], turned.progress[6]);
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });

  test('a damaged save is kept aside and the game starts fresh', async () => {
    const game = await openGame(env, {
      before: `window.localStorage.getItem('${STORE}') === null && window.localStorage.setItem('${STORE}', '{"levelsArray": [[');`,
    });
    const fresh = await toStartScreen(game);
    assert.equal(fresh.progress[8], 0);
    const aside = await game.page.evaluate((key) => window.localStorage.getItem(key + '.unreadable-1'), STORE);
    assert.equal(aside, '{"levelsArray": [[');
    assert.ok(game.log.some((l) => l.includes('kept as ' + STORE + '.unreadable-1')), game.log.join('\n'));
    await game.context.close();
  });

  test('a full store is logged and play goes on', async () => {
    const game = await openGame(env, {
      before: 'Storage.prototype.setItem = function() { throw new DOMException("full", "QuotaExceededError"); };',
    });
    await toStartScreen(game);
    const imported = await importText(game, JSON.stringify(await lobbySave(game)));
    assert.equal(imported.ok, true);
    await continueToLevel(game, 6);
    assert.ok(game.log.includes('NO SAVE DATA?'), game.log.join('\n'));
    assert.deepEqual(game.errors, []);
    await game.context.close();
  });
});

describe('saves carried out and back in', () => {
  test('export then import on the pause screen gives back the same progress; a bad file changes nothing', async () => {
    const game = await openGame(env);
    await toStartScreen(game);
    await importText(game, JSON.stringify(await lobbySave(game, 3)));
    await continueToLevel(game, 6);
    await openPause(game);

    const [download] = await Promise.all([game.page.waitForEvent('download'), press(game, 'main/pauseMenu/exportBut')]);
    const exported = readFileSync(await download.path(), 'utf8');
    const original = JSON.parse(exported);
    assert.equal(original.progressArray[6], 3);
    assert.deepEqual(original, JSON.parse(await game.page.evaluate(() => window.owlsTable.exportSave())));

    const choose = async (name, text) => {
      const [chooser] = await Promise.all([game.page.waitForEvent('filechooser'),
        press(game, 'main/pauseMenu/importBut')]);
      await chooser.setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
    };
    const other = { ...original, progressArray: original.progressArray.map((v, i) => (i === 6 ? 4 : v)) };
    await choose('other.json', JSON.stringify(other));
    await waitFor(game, (s) => s.progress[6] === 4, 10, 'the other save taken in');

    await choose('bad.json', '{"levelsArray": "not a save"}');
    const refused = await waitFor(game, (s) => /not a save/.test(s.talking || ''), 10, 'the refusal');
    assert.equal(refused.progress[6], 4);
    assert.equal((await storedSave(game)).progressArray[6], 4);

    await choose('owls-table-save.json', exported);
    await waitFor(game, (s) => s.progress[6] === 3, 10, 'the exported save taken back');
    assert.deepEqual(await storedSave(game), original);

    // Continue now starts from the start screen, then plays on from the save.
    await press(game, 'main/pauseMenu/continueBut');
    await waitFor(game, (s) => s.screenName === 'startMenu', 10, 'the start screen');
    const back = await continueToLevel(game, 6);
    assert.equal(back.progress[6], 3);
    await game.context.close();
  });
});
