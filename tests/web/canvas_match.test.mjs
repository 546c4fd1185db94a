// The same stages drawn by the desktop's Cairo canvas and by the browser's
// canvas match. Each stage is a script of the headless driver (stages/*.drive):
// tools/drive plays it on the desktop's canvas, and the page, held so that
// only the test ticks it (?hold), plays the same commands tick for tick;
// then the two pictures are compared.
//
// The tolerance, over the 800 by 480 stage: the mean absolute difference of
// the red, green and blue channels is at most 2 (of 255); at most 1.5 % of the
// pixels are off, that is differ by more than 48 in a channel; and no block of
// 20 by 20 pixels has more than half of its pixels off. The two rasterisers
// differ in antialiasing and in glyph advances (the browser's lines of text
// run about 1 % longer), which stay below that; a shape drawn elsewhere, or a
// clip, mask or tint gone missing, even on one inventory item, does not.
// On a failure the desktop's, the browser's and a diff picture are kept in
// the build's tests/web/canvas_match/ folder.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';

import { readPng, writePng } from './png.mjs';
import { openGame, start } from './support.mjs';

const TOLERANCE = { meanChannel: 2, pixelShare: 0.015, channelStep: 48, block: 20, blockShare: 0.5 };

const here = dirname(fileURLToPath(import.meta.url));
const stagesDir = join(here, 'stages');
const drive = process.env.OWL_DRIVE || join(here, '..', '..', 'build', 'tools', 'drive', 'drive');
const outDir = process.env.OWL_CANVAS_MATCH_DIR || join(here, '..', '..', 'build', 'tests', 'web', 'canvas_match');
const TICKS_PER_SECOND = 30;

// Where each script must have taken the game, so that a press that misses on
// both sides alike cannot pass as a match: the screen, or the room and position.
const REACHES = {
  start: { screenName: 'startMenu' },
  lobby: { level: 6, position: 1 },
  deer_close_up: { level: 1, position: 21 },
  mask_and_tint: { level: 1, position: 54 },
};

function commandsOf(script) {
  return readFileSync(join(stagesDir, script), 'utf8').split('\n').map((l) => l.trim())
    .filter((l) => l && !l.startsWith('#')).map((l) => l.split(/\s+/));
}

// The desktop's picture: tools/drive plays the script with the web edition's settings.
function desktopPicture(commands, png) {
  const lines = commands.map(([cmd, ...args]) => {
    if (cmd === 'load') return `load ${join(stagesDir, args[0])}`;
    if (cmd === 'capture') return `capture ${png}`;
    return [cmd, ...args].join(' ');
  });
  try {
    execFileSync(drive, ['--variant', 'web'], { input: lines.join('\n') + '\nquit\n' });
  } catch (e) {
    const refused = String(e.stdout).split('\n').filter((l) => l.includes('"ok":false'));
    throw new Error(`the driver could not play the script: ${refused.join(' ') || e.stderr || e.message}`);
  }
  return readPng(readFileSync(png));
}

// The browser's picture: the same commands through the held page's calls.
async function browserPicture(env, commands) {
  const stores = {};
  for (const [cmd, file] of commands) {
    if (cmd === 'load') Object.assign(stores, JSON.parse(readFileSync(join(stagesDir, file), 'utf8')));
  }
  const game = await openGame(env, {
    path: '?hold',
    before: `(() => { const stores = ${JSON.stringify(stores)};
      for (const name in stores) window.localStorage.setItem(name, JSON.stringify(stores[name])); })();`,
  });
  const { page } = game;
  await page.waitForFunction(() => window.owlsTable && window.owlsTable.arrived() >= 1, null, { timeout: 30000 });
  const step = (ticks) => page.evaluate((n) => window.owlsTable.step(n), ticks);
  const pointer = (kind, p) => page.evaluate(([k, x, y]) => window.owlsTable.pointer(k, x, y), [kind, p.x, p.y]);
  const click = async (p) => {
    await pointer(0, p);
    await step(1);
    await pointer(1, p);
  };
  const reach = async (path) => {
    const at = await page.evaluate((p) => window.owlsTable.locate(p), path);
    if (!at) throw new Error(`${path} cannot be reached in the browser`);
    return at;
  };
  const point = (args) => ({ x: Number(args[0]), y: Number(args[1]) });
  let picture = null, reached = null;
  for (const [cmd, ...args] of commands) {
    switch (cmd) {
      case 'load': break;  // laid in localStorage before the page's scripts
      case 'frames': await step(Number(args[0])); break;
      case 'seconds': await step(Math.round(Number(args[0]) * TICKS_PER_SECOND)); break;
      case 'press': await pointer(0, point(args)); break;
      case 'release': await pointer(1, point(args)); break;
      case 'move': await pointer(2, point(args)); break;
      case 'click': await click(point(args)); break;
      case 'clickon': await click(await reach(args[0])); break;
      case 'slot': await click(await reach(`main/CubeTest/inventoryMC/vakje${args[0]}`)); break;
      case 'capture':
        await step(0);
        reached = await page.evaluate(() => window.owlsTable.state());
        picture = await page.evaluate(() => {
          const canvas = document.getElementById('stage');
          const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          let text = '';
          for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
          return { width: canvas.width, height: canvas.height, data: btoa(text) };
        });
        break;
      default: throw new Error(`the browser side cannot play "${cmd}"`);
    }
  }
  assert.deepEqual(game.errors, []);
  await game.context.close();
  return { width: picture.width, height: picture.height, data: Buffer.from(picture.data, 'base64'), reached };
}

// Per-channel mean difference, the share of pixels off by more than a step,
// the largest share in a block, and a picture of where: the desktop's
// dimmed, the differences brightened, the pixels off in red.
function compare(a, b) {
  const pixels = a.width * a.height, side = TOLERANCE.block;
  const blocksPerRow = Math.ceil(a.width / side);
  const blocks = new Array(blocksPerRow * Math.ceil(a.height / side)).fill(0);
  const diff = Buffer.alloc(pixels * 4, 255);
  let sum = 0, differing = 0;
  for (let p = 0; p < pixels; ++p) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.data[p * 4 + c] - b.data[p * 4 + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    const grey = (a.data[p * 4] + a.data[p * 4 + 1] + a.data[p * 4 + 2]) / 12;
    const off = worst > TOLERANCE.channelStep;
    if (off) {
      ++differing;
      ++blocks[Math.floor(p / a.width / side) * blocksPerRow + Math.floor((p % a.width) / side)];
    }
    diff[p * 4] = off ? 255 : Math.min(255, grey + worst * 4);
    diff[p * 4 + 1] = off ? 0 : grey;
    diff[p * 4 + 2] = off ? 0 : grey;
  }
  return {
    meanChannel: sum / (pixels * 3),
    pixelShare: differing / pixels,
    blockShare: Math.max(...blocks) / (side * side),
    diff: { ...a, data: diff },
  };
}

let env;
before(async () => {
  mkdirSync(outDir, { recursive: true });
  env = await start();
});
after(async () => { await env.close(); });

for (const script of readdirSync(stagesDir).filter((f) => f.endsWith('.drive')).sort()) {
  const stage = basename(script, '.drive');
  test(`${stage} looks the same in the browser as on the desktop`, async () => {
    const commands = commandsOf(script);
    const desktop = desktopPicture(commands, join(outDir, `${stage}-desktop.png`));
    const browser = await browserPicture(env, commands);
    const want = REACHES[stage];
    assert.ok(want, `${stage} has no entry in REACHES`);
    const got = { screenName: browser.reached.screenName, level: browser.reached.level,
                  position: browser.reached.progress[browser.reached.level] };
    for (const key of Object.keys(want)) assert.equal(got[key], want[key], `${stage}: ${key}`);
    assert.equal(`${browser.width}x${browser.height}`, `${desktop.width}x${desktop.height}`);
    const { meanChannel, pixelShare, blockShare, diff } = compare(desktop, browser);
    const figures = `mean channel difference ${meanChannel.toFixed(2)}, ` +
      `${(pixelShare * 100).toFixed(2)} % of pixels off by more than ${TOLERANCE.channelStep}, ` +
      `at most ${(blockShare * 100).toFixed(0)} % in a block of ${TOLERANCE.block} by ${TOLERANCE.block}`;
    console.log(`${stage}: ${figures}`);
    if (meanChannel > TOLERANCE.meanChannel || pixelShare > TOLERANCE.pixelShare || blockShare > TOLERANCE.blockShare) {
      writeFileSync(join(outDir, `${stage}-browser.png`), writePng(browser));
      writeFileSync(join(outDir, `${stage}-diff.png`), writePng(diff));
      assert.fail(`${stage} differs beyond the tolerance (${figures}); the desktop's, the browser's and ` +
                  `a diff picture are in ${outDir}`);
    }
  });
}
