// A new game in the browser: the start screen's continue plays the owner's
// welcome, which ends in the lobby by day. It runs in real time (about 50 s).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { openGame, press, start, toStartScreen, waitFor } from './support.mjs';

let env;
before(async () => { env = await start(); });
after(async () => { await env.close(); });

test('a new game reaches the lobby through the intro', async () => {
  const game = await openGame(env);
  const fresh = await toStartScreen(game);
  assert.equal(fresh.progress[8], 0);
  await press(game, 'main/startMenu/continueBut');
  await waitFor(game, (s) => s.screenName === 'introScene', 10, 'the intro');
  const lobby = await waitFor(game, (s) => s.level === 6 && !s.fading, 90, 'the lobby');
  assert.equal(lobby.progress[9], 1, 'the first day');
  assert.deepEqual(game.errors, []);
  assert.deepEqual(game.log, []);
  await game.context.close();
});
