#!/usr/bin/env node
// measure.mjs: the web edition's numbers in headless Chromium on localhost:
// the bundle's size, navigation to the loading screen's continue, and per
// scene and device scale what its frames cost, played with the game's own
// controls (clicks on the stage, a save imported to stand in a room).
//
// A frame is measured three ways:
//   program   the program's ticks and drawing (owl_frame), per drawn frame;
//   +raster   the same with the page's canvas flushed to pixels (Chromium
//             records canvas calls and rasterises them later, on the same thread);
//   interval  between animation frames, all of them, as the page gets them.
// The CPU of a still screen is the whole browser's (every process of it) over
// a few seconds, in % of one core, with the page's main thread's busy share.
//
//   node tools/web/measure.mjs [--scales 1,1.25,1.75] [--profile SCENE [--over MS]] [--json FILE]
//
// --profile takes Chromium's CPU profile of the main thread during the scenes
// whose names contain SCENE and prints where its frames (and other tasks) over
// MS (16.7) spent their time. Function names need the edition linked with --profiling-funcs:
// configure platform/web as the web_edition target does (tools/web/CMakeLists.txt)
// adding -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs -DOWL_WEB_SITE_DIR=DIR, build
// it, and run this with OWL_WEB_SITE_DIR=DIR.
import { readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { openGame, press, siteDir, start, state, toStartScreen, waitFor } from '../../tests/web/support.mjs';

const { values: options } = parseArgs({
  options: {
    scales: { type: 'string', default: '1,1.25,1.75' }, profile: { type: 'string' }, over: { type: 'string', default: '16.7' },
    json: { type: 'string' },
  },
});
const scales = options.scales.split(',').map(Number);

// Runs in the page before its scripts: records every animation frame, and
// times each call of the program's frame once the program has started.
function recorder() {
  const rec = { animation: [], frames: [], skipped: 0 };
  window.owlMeasure = rec;
  requestAnimationFrame(function tick(t) {
    rec.animation.push(t);
    requestAnimationFrame(tick);
  });
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      if (m === module) return;
      module = m;
      m.postRun.unshift(() => {
        // The program's export rebinds itself on its first call: keep the wrapper.
        let frame = m._owl_frame;
        const ctx = m.canvas.getContext('2d');
        const timed = (now) => {
          const t0 = performance.now();
          const drew = frame(now);  // 1 drawn, 2 unchanged, 0 no tick due
          const t1 = performance.now();
          if (drew !== 1) {
            if (drew === 2) rec.skipped++;
            return drew;
          }
          ctx.getImageData(0, 0, 1, 1);  // the recorded drawing done now
          rec.frames.push([t1 - t0, performance.now() - t0]);
          return drew;
        };
        Object.defineProperty(m, '_owl_frame', { configurable: true, get: () => timed, set: (f) => { frame = f; } });
      });
    },
  });
}

// What was recorded since the last take, emptied.
async function take(game) {
  return game.page.evaluate(() => {
    const r = window.owlMeasure;
    const out = { animation: r.animation.splice(0), frames: r.frames.splice(0), skipped: r.skipped };
    r.skipped = 0;
    return out;
  });
}

function stats(values) {
  if (values.length === 0) return { n: 0, median: NaN, p99: NaN, worst: NaN };
  const v = [...values].sort((a, b) => a - b);
  const at = (q) => v[Math.min(v.length - 1, Math.floor(q * v.length))];
  return { n: v.length, median: at(0.5), p99: at(0.99), worst: v[v.length - 1] };
}

// CPU seconds of the browser's whole process tree (Linux): every process
// below this one, which launched it.
function browserCpuSeconds(rootPid = process.pid) {
  const parents = new Map();
  const ticks = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      parents.set(Number(entry), Number(fields[1]));
      ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
    } catch {
      // gone meanwhile
    }
  }
  const inTree = (pid) => {
    for (let p = parents.get(pid); p > 1; p = parents.get(p)) if (p === rootPid) return true;
    return false;
  };
  let total = 0;
  for (const [pid, t] of ticks) if (inTree(pid)) total += t;
  return total / 100;  // USER_HZ
}

// A still screen's CPU over `seconds`: the browser's and its page's main thread's.
async function stillCpu(game, seconds = 5) {
  const metric = async () => {
    const { metrics } = await game.cdp.send('Performance.getMetrics');
    return Object.fromEntries(metrics.map((m) => [m.name, m.value]));
  };
  const before = await metric();
  const cpuBefore = browserCpuSeconds();
  const wallBefore = Date.now();
  await game.page.waitForTimeout(seconds * 1000);
  const after = await metric();
  const wall = (Date.now() - wallBefore) / 1000;
  return {
    browser: (100 * (browserCpuSeconds() - cpuBefore)) / wall,
    mainThread: (100 * (after.TaskDuration - before.TaskDuration)) / (after.Timestamp - before.Timestamp),
  };
}

async function stageClick(game, x, y) {
  const box = await game.page.locator('#stage').boundingBox();
  await game.page.mouse.click(box.x + (x * box.width) / 800, box.y + (y * box.height) / 480, { delay: 40 });
}

const MOVE_MS = 1700;  // a move's black fade and its whole turn effect

async function settled(game, test, what) {
  await waitFor(game, (s) => !s.fading && test(s), 10, what);
  await game.page.waitForTimeout(MOVE_MS);
}

// A save that stands at `position` of `level`, made from the game's own.
async function importRoom(game, level, position) {
  const fields = JSON.parse(await game.page.evaluate(() => window.owlsTable.exportSave()));
  fields.progressArray[level] = position;
  fields.progressArray[8] = level;
  fields.progressArray[9] = 1;
  const result = await game.page.evaluate((t) => window.owlsTable.importSave(t), JSON.stringify(fields));
  if (!result.ok) throw new Error(`the save was refused: ${result.message}`);
  await waitFor(game, (s) => s.screenName === 'startMenu' && !s.fading, 10, 'the start screen');
  await press(game, 'main/startMenu/continueBut');
  await waitFor(game, (s) => s.level === level && !s.menu && !s.fading, 15, `level ${level}`);
  await game.page.waitForTimeout(4500);  // past the room's card
}

async function setPerformance(game, on) {
  const s = await state(game);
  const walls = await game.page.evaluate(() => window.owlsTable.locate('main/CubeTest/walls'));
  if ((walls === null) === on) return;
  await press(game, 'main/menuKnop');
  await waitFor(game, (t) => t.screenName === 'pauseMenu' && !t.fading, 10, 'the pause screen');
  await game.page.waitForTimeout(1000);
  await press(game, 'main/pauseMenu/performanceButton');
  await game.page.waitForTimeout(300);
  await press(game, 'main/pauseMenu/continueBut');
  await waitFor(game, (t) => t.level === s.level && !t.menu && !t.fading, 15, 'the room again');
  await game.page.waitForTimeout(1500);
}

// The deer's room: round its four walls, then into the gas lamp's close-up and
// back, twice.
async function deerMoves(game) {
  for (let i = 0; i < 4; ++i) {
    const from = (await state(game)).position;
    await stageClick(game, 690, 240);
    await settled(game, (s) => s.position !== from, 'a turn');
  }
  const lamp = (await game.page.evaluate(() => window.owlsTable.locate('main/CubeTest/walls/wereld/d11'))) ||
    (await game.page.evaluate(() => window.owlsTable.locate('main/CubeTest/wereld/d11')));
  if (!lamp) throw new Error('the gas lamp cannot be reached');
  for (let i = 0; i < 2; ++i) {
    await stageClick(game, lamp.x, lamp.y);
    await settled(game, (s) => s.position === 11, 'the close-up');
    await stageClick(game, 400, 465);
    await settled(game, (s) => s.position === 1, 'wall 1 again');
  }
}

const rows = [];
function report(scale, scene, recorded, extra = {}) {
  const intervals = recorded.animation.slice(1).map((t, i) => t - recorded.animation[i]);
  const row = {
    scale, scene,
    program: stats(recorded.frames.map((f) => f[0])),
    raster: stats(recorded.frames.map((f) => f[1])),
    interval: stats(intervals),
    skipped: recorded.skipped,
    ...extra,
  };
  rows.push(row);
  const f = (s) => `${s.median.toFixed(1).padStart(5)} ${s.p99.toFixed(1).padStart(5)} ${s.worst.toFixed(1).padStart(5)}`;
  const cpu = row.cpu ? `  CPU ${row.cpu.browser.toFixed(1)} % (main thread ${row.cpu.mainThread.toFixed(1)} %)` : '';
  console.log(`${String(scale).padEnd(5)} ${scene.padEnd(28)} ${f(row.program)} | ${f(row.raster)} | ${f(row.interval)} | ` +
    `${String(row.program.n).padStart(4)} ${String(row.skipped).padStart(4)}${cpu}`);
}

// A scene measured, with Chromium's CPU profile of it when asked for.
async function scene(game, name, play) {
  const profiling = options.profile && name.includes(options.profile);
  if (profiling) {
    await game.cdp.send('Profiler.enable');
    await game.cdp.send('Profiler.setSamplingInterval', { interval: 250 });
    await game.cdp.send('Profiler.start');
  }
  await take(game);
  const extra = (await play()) || {};
  const recorded = await take(game);
  if (profiling) addProfile((await game.cdp.send('Profiler.stop')).profile);
  report(game.scale, name, recorded, extra);
}

// Of the profiled tasks over --over ms: each function's own time (by its
// caller), and its time with what it called, summed. A frame (or any other
// task of the page) is a run of samples between idle ones.
const slow = { tasks: 0, ms: 0, self: new Map(), total: new Map() };
function addProfile(profile) {
  const nodes = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children || []) parent.set(c, n.id);
  const nameOf = (n) => {
    const c = n.callFrame;
    return `${c.functionName || '(anonymous)'}${c.url && !/^[0-9a-f]+$/.test(c.url) ? ' ' + c.url.split('/').pop() : ''}`;
  };
  const stack = (id) => {
    const out = [];
    for (let at = id; at !== undefined; at = parent.get(at)) out.push(nameOf(nodes.get(at)));
    return out;
  };
  let run = [];
  const close = () => {
    const ms = run.reduce((t, r) => t + r.ms, 0);
    if (ms > Number(options.over)) {
      slow.tasks++;
      slow.ms += ms;
      for (const r of run) {
        const own = r.stack.length > 1 ? `${r.stack[0]}  < ${r.stack[1]}` : r.stack[0];
        slow.self.set(own, (slow.self.get(own) || 0) + r.ms);
        for (const f of new Set(r.stack)) slow.total.set(f, (slow.total.get(f) || 0) + r.ms);
      }
    }
    run = [];
  };
  for (let i = 0; i < profile.samples.length; ++i) {
    const s = stack(profile.samples[i]);
    const ms = (profile.timeDeltas[i + 1] ?? 0) / 1000;  // until the next sample
    if (s[0] !== '(idle)') run.push({ stack: s, ms });
    else if (run.length) close();
  }
  close();
}

function printProfile() {
  const top = (m, n) => [...m].sort((a, b) => b[1] - a[1]).slice(0, n);
  console.log(`\nCPU profile of "${options.profile}": ${slow.tasks} tasks over ${options.over} ms, ${slow.ms.toFixed(0)} ms in all`);
  console.log('own time (< the caller):');
  for (const [f, ms] of top(slow.self, 15)) console.log(`${ms.toFixed(0).padStart(7)} ms ${(100 * ms / slow.ms).toFixed(1).padStart(5)} %  ${f}`);
  console.log('with what it calls:');
  for (const [f, ms] of top(slow.total, 40)) console.log(`${ms.toFixed(0).padStart(7)} ms ${(100 * ms / slow.ms).toFixed(1).padStart(5)} %  ${f}`);
}

const bundle = JSON.parse(readFileSync(join(siteDir, 'bundle.json'), 'utf8'));
const pageBytes = ['index.html', 'page.js', 'page.css', 'bundle.json'].reduce((n, f) => n + statSync(join(siteDir, f)).size, 0);
const bytes = bundle.files.reduce((n, f) => n + f.bytes, pageBytes);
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
  console.log('\nframe times in ms: median p99 worst, of the program | with the canvas rasterised | between animation frames;');
  console.log('then the frames drawn, and the ticked frames not drawn since the stage was unchanged');
  console.log(`${'scale'.padEnd(5)} ${'scene'.padEnd(28)} ${'program'.padStart(17)} | ${'+raster'.padStart(17)} | ${'interval'.padStart(17)} | drawn skip`);

  for (const scale of scales) {
    const context = await env.browser.newContext({ viewport: { width: 800, height: 480 }, deviceScaleFactor: scale });
    await context.addInitScript(recorder);
    const opened = async (path = '') => {
      const game = await openGame(env, { context, path });
      game.scale = scale;
      game.cdp = await context.newCDPSession(game.page);
      await game.cdp.send('Performance.enable');
      return game;
    };

    // The floor: a page whose frames tick nothing (held for tests), only the
    // browser's animation frames and the page's call of the program.
    let game = await opened('?hold');
    await waitFor(game, (s) => s.frame >= 0, 30, 'the program');
    await scene(game, 'floor: animation frames only', async () => ({ cpu: await stillCpu(game) }));
    await game.page.close();

    game = await opened();
    await scene(game, 'loading screen', async () => {
      await waitFor(game, (s) => s.continueAlpha > 0, 30, "the loading screen's continue");
    });
    await toStartScreen(game);
    await game.page.waitForTimeout(1000);
    await scene(game, 'start screen, still', async () => ({ cpu: await stillCpu(game) }));
    await importRoom(game, 6, 1);
    await scene(game, 'lobby turning', async () => {
      for (let i = 0; i < 4; ++i) {
        const from = (await state(game)).position;
        await stageClick(game, 12, 240);
        await settled(game, (s) => s.position !== from, 'a turn');
      }
    });
    const errors = [...game.errors];
    await game.page.close();

    game = await opened();
    await toStartScreen(game);
    await importRoom(game, 1, 1);
    for (const performance of [false, true]) {
      await setPerformance(game, performance);
      const mode = performance ? 'perf. on' : 'perf. off';
      await scene(game, `deer wall 1 still, ${mode}`, async () => ({ cpu: await stillCpu(game) }));
      await scene(game, `deer turns+zooms, ${mode}`, () => deerMoves(game));
    }
    errors.push(...game.errors);
    if (errors.length) console.log('page errors:', errors.join('\n'));
    await context.close();
  }
} finally {
  await env.close();
}

if (options.profile) printProfile();
if (options.json) writeFileSync(options.json, JSON.stringify(rows, null, 2));
