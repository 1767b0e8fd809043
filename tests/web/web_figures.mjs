// Figures for the browser version: the page's gzipped transfer, and the work per animation frame of each display.
// usage: node tests/web/web_figures.mjs BUILD_WEB_DIR [WIDTHxHEIGHT]  (the viewport; chromium's own by default)
// The displays are those the build's novalik-replay (beside BUILD_WEB_DIR, or $NOVALIK_REPLAY) lists.
import { execFileSync } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser, startServer, sleep, endAll, cellRow } from './cdp.mjs';

// In menu order: the first field of each line of novalik-replay --list-displays.
function listDisplays(dir) {
  const replay = process.env.NOVALIK_REPLAY ?? join(dir, '..', 'novalik-replay');
  return execFileSync(replay, ['--list-displays'], { encoding: 'utf8' }).trim().split('\n').map((l) => l.split('\t')[0]);
}
const SETTLE_MS = 500;   // past each display's set-up frame
const WINDOW_MS = 3000;

function transfer(dir) {
  let total = 0;
  for (const name of ['index.html', 'page.js', 'novalik.js', 'novalik.wasm', 'manifest.webmanifest', 'sw.js']) {
    const data = readFileSync(join(dir, name));
    const gzipped = gzipSync(data, { level: 9 }).length;
    total += gzipped;
    console.log(`${name}: ${data.length} bytes, ${gzipped} gzipped`);
  }
  console.log(`whole page: ${total} bytes gzipped (zlib level 9)`);
}

// CPU seconds so far of every process of the browser (its own process group), from /proc.
function browserCpuSeconds(browser) {
  const tick = 100;  // USER_HZ on Linux
  let total = 0;
  for (const pid of readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ').pop().split(' ');
      if (Number(fields[2]) === browser.child.pid) total += (Number(fields[11]) + Number(fields[12])) / tick;
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

async function browserCpuShare(browser, ms) {
  const before = browserCpuSeconds(browser);
  const start = performance.now();
  await sleep(ms);
  return (browserCpuSeconds(browser) - before) / ((performance.now() - start) / 1000) * 100;
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.ceil(p * sorted.length) - 1)];
}

// The menu is back when its title is drawn and `entry` carries the light cyan highlight.
const menuWith = (page, entry) => async () => {
  const { cells } = await page.screen();
  return cellRow(cells, 5).slice(15, 22) === 'fffffff' && cellRow(cells, entry + 8)[14] === 'b';
};

async function frameCosts(dir, viewport) {
  const server = await startServer(dir);
  const browser = await Browser.launch({ extraArgs: ['--accept-lang=nl-NL,nl'] });
  try {
    const page = await browser.newPage();
    if (viewport) {
      const [width, height] = viewport.split('x').map(Number);
      await page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
    }
    await page.goto(`${server.url}/index.html?seed=7`);
    await page.waitFor(async () => (await page.evaluate('window.novalik.state')) === 'running', 15000, 'the program');
    // Help page 1 has its tune before its text; a key pressed before the text does not end it.
    await page.waitFor(async () => cellRow((await page.screen()).cells, 28).includes('3'), 5000, 'help page 1');
    await page.key('Space');
    // Page 2 has grey text in row 5, where page 1 has none.
    await page.waitFor(async () => cellRow((await page.screen()).cells, 5).includes('7'), 3000, 'help page 2');
    await page.key('Space');
    await page.waitFor(menuWith(page, 0), 5000, 'the menu');
    // Past the tune and the sound's idle pause, the page waits for a key; the browser takes a
    // few seconds more to close its idle sound output.
    for (const settle of [0, 5000]) {
      await sleep(2000 + settle);
      console.log(`menu waiting for a key, ${(2000 + settle) / 1000} s after its tune: whole browser ` +
        `${(await browserCpuShare(browser, 5000)).toFixed(2)} % of one core`);
    }
    for (const [entry, name] of listDisplays(dir).entries()) {
      if (entry > 0) {
        await page.key('Down');
        await page.waitFor(menuWith(page, entry), 3000, `entry ${entry} highlighted`);
      }
      await page.key('Enter');
      await sleep(SETTLE_MS);
      // The page keeps a rolling list over all displays: count this window's frames to take its own.
      await page.evaluate(`window.novalikFigureFrames = 0;
        (function count() { window.novalikFigureFrames++; window.novalikFigureCount = requestAnimationFrame(count); })();`);
      const cpu = await browserCpuShare(browser, WINDOW_MS);
      const { costs, frames } = await page.evaluate(`(() => {
        cancelAnimationFrame(window.novalikFigureCount);
        return { costs: window.novalik.frameCosts(), frames: window.novalikFigureFrames };
      })()`);
      const own = costs.slice(-frames).sort((a, b) => a - b);
      if (own.length === 0) {
        console.log(`${name}: no frame costs reported`);
      } else {
        // Browsers coarsen performance.now(); the smallest step seen tells how far.
        const steps = own.slice(1).map((c, i) => c - own[i]).filter((d) => d > 1e-6);
        const step = steps.length ? Math.min(...steps) : 0;
        console.log(`${name}: median ${percentile(own, 0.5).toFixed(2)} ms, 99th percentile ` +
          `${percentile(own, 0.99).toFixed(2)} ms of work per frame (${own.length} frames in ${WINDOW_MS / 1000} s, ` +
          `clock step ${step.toFixed(3)} ms); whole browser ${cpu.toFixed(1)} % of one core`);
      }
      await page.key('Escape');
      await page.waitFor(menuWith(page, entry), 3000, 'the menu after ' + name);
    }
  } finally {
    await browser.close();
    await server.stop();
  }
}

const dir = process.argv[2];
if (!dir) {
  console.error('usage: node tests/web/web_figures.mjs BUILD_WEB_DIR');
  process.exit(2);
}
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => { endAll(); process.exit(1); });
const overall = setTimeout(() => { endAll(); console.error('web_figures: timed out'); process.exit(1); }, 90000);
try {
  transfer(dir);
  await frameCosts(dir, process.argv[3]);
  clearTimeout(overall);
} catch (error) {
  clearTimeout(overall);
  console.error(`web_figures: ${error.message}`);
  process.exit(1);
}
