// What the browser tests share: the build served on a free port, Debian's
// Chromium through Playwright, phone pages with their console errors
// collected, and the game's console and a real finger on its controls.
'use strict';
const { before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const path = require('node:path');
const { chromium, devices } = require('playwright-core');

const ROOT = path.resolve(__dirname, '../..');
const PROFILES = ['Pixel 7 landscape', 'iPhone 14 landscape'];
const env = { base: null, browser: null };

// Serves build/web and starts the browser before a file's tests; ends both after.
function serveAndLaunch() {
  let server;
  before(async () => {
    server = spawn('python3', [path.join(ROOT, 'tools/web/serve.py'), path.join(ROOT, 'build/web'), '--port', '0'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    env.base = await new Promise((resolve, reject) => {
      server.stdout.on('data', (d) => {
        const m = /http:\/\/[^ ]+\//.exec(String(d));
        if (m) resolve(m[0]);
      });
      server.on('exit', (code) => reject(new Error('server ended: ' + code)));
    });
    const args = ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--autoplay-policy=no-user-gesture-required'];
    env.browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args });
  });
  after(async () => {
    if (env.browser) await env.browser.close();
    if (server) server.kill();
  });
}

// A browser context (one phone, its own storage) with a page whose console
// errors and uncaught exceptions are collected.
async function phone(profile, options = {}) {
  const context = await env.browser.newContext({ ...devices[profile], ...options });
  const { page, errors } = await tab(context);
  return { context, page, errors };
}

// One more tab of the same phone (same storage).
async function tab(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return { page, errors };
}

const firstFrame = (page) =>
  page.waitForFunction(() => window.parking && window.parking.firstFrame.at !== null, null, { timeout: 120000 });

async function open(page) {
  await page.goto(env.base);
  await firstFrame(page);
}

// Where a test's screenshots go (build/web-shots, or WEB_SHOTS).
const shot = (profile, name) => path.join(process.env.WEB_SHOTS || path.join(ROOT, 'build/web-shots'), `${profile.split(' ')[0]}-${name}.png`);

const say = (page, line) => page.evaluate((l) => window.parking.console(l), line);

// Polls a console line until its answer matches.
async function until(page, line, re, seconds) {
  const end = Date.now() + seconds * 1000;
  let answer = '';
  while (Date.now() < end) {
    answer = (await say(page, line)).trim();
    if (re.test(answer)) return answer;
    await page.waitForTimeout(200);
  }
  assert.fail(`"${line}" answered "${answer}", not ${re}`);
}

// A real finger on the control's centre (the game reports it in canvas pixels).
async function tapControl(page, name) {
  const answer = (await say(page, 'where ' + name)).trim();
  const m = /=([-\d.]+),([-\d.]+)$/.exec(answer);
  assert.ok(m, `where ${name}: ${answer}`);
  const scale = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.clientWidth / c.width;
  });
  await page.touchscreen.tap(Number(m[1]) * scale, Number(m[2]) * scale);
}

// Level 1 of mode 1, sub-mode 1 without its card, straight from the console.
async function startCourse(page) {
  await say(page, 'pref set int CourseCard 0');
  for (const line of ['pref set int Mode 1', 'pref set int SubMode 1', 'pref set int Level 1', 'load Loading', 'seconds 3.2', 'frames 20'])
    await say(page, line);
  assert.equal((await say(page, 'scene')).trim(), 'scene=ParkingCity');
}

module.exports = { ROOT, PROFILES, env, serveAndLaunch, phone, tab, firstFrame, open, shot, say, until, tapControl, startCourse };
