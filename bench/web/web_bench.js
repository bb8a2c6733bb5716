// The browser build against the desktop's, side by side in one run:
// download size, time to the first menu frame, the course's frame rate and
// the store's write time. Run by bench/web/run.sh, which builds both.
'use strict';
const { spawn, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const { chromium, devices } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../..');
const WEB = path.join(ROOT, 'build/web');
const DESKTOP = process.env.PARKING_DESKTOP || path.join(ROOT, 'build/release/app/parking');
const W = 1032, H = 600;
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function sizes() {
  let raw = 0, gz = 0;
  const rows = [];
  for (const f of fs.readdirSync(WEB).sort()) {
    const data = fs.readFileSync(path.join(WEB, f));
    const z = zlib.gzipSync(data, { level: 9 }).length;
    raw += data.length; gz += z;
    rows.push(`  ${f.padEnd(22)} ${String(data.length).padStart(9)} B  gzip ${String(z).padStart(9)} B`);
  }
  rows.push(`  ${'total'.padEnd(22)} ${String(raw).padStart(9)} B  gzip ${String(gz).padStart(9)} B`);
  return rows.join('\n');
}

// Desktop: a window under Xvfb (the caller runs this under xvfb-run).
function desktopFirstFrame() {
  const runs = [];
  for (let i = 0; i < 5; i++) {
    const t0 = Date.now() / 1000;
    const r = spawnSync(DESKTOP, ['--frames', '30', '--size', `${W}x${H}`],
      { env: { ...process.env, PARKING_MARK_FIRST_FRAME: '1', XDG_DATA_HOME: fs.mkdtempSync('/tmp/pk-') }, encoding: 'utf8' });
    const m = /first-frame ([\d.]+)/.exec(r.stderr);
    if (m) runs.push((Number(m[1]) - t0) * 1000);
  }
  return median(runs);
}

function desktopScript(lines) {
  const file = path.join(fs.mkdtempSync('/tmp/pk-'), 'bench.script');
  fs.writeFileSync(file, lines.join('\n') + '\n');
  const t0 = process.hrtime.bigint();
  spawnSync(DESKTOP, ['--exec', file, '--size', `${W}x${H}`],
    { env: { ...process.env, XDG_DATA_HOME: path.dirname(file) }, encoding: 'utf8' });
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

const COURSE = ['pref set int Mode 1', 'pref set int SubMode 1', 'pref set int Level 1', 'load Loading', 'seconds 3.2',
  'frames 20', 'drive 0.3 0 0'];

async function main() {
  console.log('download (build/web):\n' + sizes());

  const server = spawn('python3', [path.join(ROOT, 'tools/web/serve.py'), WEB, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const base = await new Promise((r) => server.stdout.on('data', (d) => { const m = /http:\/\/[^ ]+\//.exec(String(d)); if (m) r(m[0]); }));
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking', '--no-first-run'] });
  const ctxOpts = { viewport: { width: W, height: H }, deviceScaleFactor: 1, hasTouch: true, isMobile: true,
    userAgent: devices['Pixel 7 landscape'].userAgent };

  const first = [];
  for (let i = 0; i < 3; i++) {
    const ctx = await browser.newContext(ctxOpts);
    const page = await ctx.newPage();
    await page.goto(base);
    await page.waitForFunction(() => window.parking && window.parking.firstFrame.at !== null, null, { timeout: 120000 });
    first.push(await page.evaluate(() => window.parking.firstFrame.at));
    await ctx.close();
  }

  const ctx = await browser.newContext(ctxOpts);
  const page = await ctx.newPage();
  await page.goto(base);
  await page.waitForFunction(() => window.parking && window.parking.firstFrame.at !== null, null, { timeout: 120000 });
  for (const l of COURSE) await page.evaluate((x) => window.parking.console(x), l);
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let n = 0; const t0 = performance.now();
    const tick = () => { n++; if (performance.now() - t0 < 5000) requestAnimationFrame(tick); else resolve(n / ((performance.now() - t0) / 1000)); };
    requestAnimationFrame(tick);
  }));
  // Store writes: each one a committed SQLite write, then the copy to IndexedDB.
  const store = await page.evaluate(async () => {
    const t0 = performance.now();
    for (let i = 0; i < 200; i++) await window.parking.console('pref set int BenchKey ' + i);
    const t1 = performance.now();
    await window.parking.saved();
    return { write: (t1 - t0) / 200, synced: performance.now() - t1 };
  });
  await browser.close();
  server.kill();

  // Desktop, the same size under Xvfb: real frames of the course (paced to 60 a second), and the same writes.
  const dFirst = desktopFirstFrame();
  const base0 = desktopScript(COURSE);
  const driven = desktopScript([...COURSE, 'seconds 5']);
  const dFps = 300 / ((driven - base0) / 1000);
  const writes = desktopScript([...COURSE, ...Array.from({ length: 200 }, (_, i) => 'pref set int BenchKey ' + i)]);
  const dWrite = (writes - base0) / 200;

  console.log(`\n${''.padEnd(34)}${'browser'.padStart(14)}${'desktop'.padStart(14)}`);
  const row = (name, a, b) => console.log(`${name.padEnd(34)}${a.padStart(14)}${b.padStart(14)}`);
  row('first menu frame (ms, median)', median(first).toFixed(0), dFirst.toFixed(0));
  row(`course frame rate (fps, ${W}x${H})`, fps.toFixed(1), dFps.toFixed(1));
  row('store write (ms each, 200)', store.write.toFixed(3), dWrite.toFixed(3));
  row('store copy to IndexedDB (ms)', store.synced.toFixed(1), '-');
}

main().catch((e) => { console.error(e); process.exit(1); });
