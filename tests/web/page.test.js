// The phone's conventions around the game: the portrait card, tilt asked for
// at the player's tap where the browser asks (iOS), the back button as the
// back key, a hidden tab paused and silent, one tab playing at a time, and
// saves that survive a tab closed at any moment. Run by `./test --web`.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { env, serveAndLaunch, phone, tab, firstFrame, open, shot, say, until, startCourse } = require('./phone');

serveAndLaunch();

const visible = (page, id) => page.evaluate((i) => {
  const el = document.getElementById(i);
  return getComputedStyle(el).display !== 'none' && el.getBoundingClientRect().width > 0;
}, id);
async function untilTrue(what, seconds) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    if (await what()) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  assert.fail(`still not so after ${seconds} s: ${what}`);
}
// The files of the page's lasting folder, as the game sees them.
const persisted = (page) => page.evaluate(() => FS.readdir('/persist').filter((n) => n !== '.' && n !== '..'));

test('held upright, the phone shows a "turn your phone" card, not a squeezed game; turned, the game', async () => {
  const { context, page, errors } = await phone('Pixel 7');
  await open(page);
  assert.ok(await visible(page, 'turn'));
  const covered = () => page.evaluate(() => document.elementFromPoint(innerWidth / 2, innerHeight / 2).closest('#turn') !== null);
  assert.ok(await covered(), 'the card, not the game, is under a finger');
  await page.screenshot({ path: shot('Pixel', 'portrait') });
  const { width, height } = page.viewportSize();
  await page.setViewportSize({ width: height, height: width });
  await untilTrue(async () => !(await visible(page, 'turn')), 5);
  // The game fills the turned screen.
  await untilTrue(() => page.evaluate(() => {
    const c = document.getElementById('canvas');
    return c.width > c.height && c.clientWidth === innerWidth;
  }), 10);
  assert.equal((await say(page, 'scene')).trim(), 'scene=ChooseMode');
  assert.deepEqual(errors, []);
  await context.close();
});

// Safari asks before it gives orientation, and only from a tap's handler.
for (const answer of ['granted', 'denied']) {
  test(`where the browser asks first, choosing tilt asks at the player's tap (${answer})`, async () => {
    const { context, page, errors } = await phone('iPhone 14 landscape');
    await page.addInitScript((a) => {
      window.tiltAsks = [];
      DeviceOrientationEvent.requestPermission = () => {
        window.tiltAsks.push(navigator.userActivation.isActive);
        return Promise.resolve(a);
      };
    }, answer);
    await open(page);
    await page.waitForTimeout(1500);
    assert.ok(!(await visible(page, 'tilt-ask')), 'nothing is asked before tilt is chosen');
    const choose = () => say(page, 'op ChooseMode.ChangeController 1');
    await choose();
    await untilTrue(() => visible(page, 'tilt-ask'), 5);
    await page.touchscreen.tap(page.viewportSize().width / 2, page.viewportSize().height / 2);
    await untilTrue(() => page.evaluate(() => window.tiltAsks.length === 1), 5);
    assert.deepEqual(await page.evaluate(() => window.tiltAsks), [true], 'asked once, within the tap');
    assert.ok(!(await visible(page, 'tilt-ask')));
    if (answer === 'granted') {
      await page.waitForTimeout(1500);
      assert.equal((await say(page, 'pref int Controller')).trim(), 'Controller=1');
      assert.ok(!(await visible(page, 'notice')));
    } else {
      await until(page, 'pref int Controller', /=0$/, 5);
      assert.match(await page.textContent('#notice'), /on-screen buttons/);
      // Chosen again in the same visit: the browser would not ask again, so the buttons stay.
      await choose();
      await until(page, 'pref int Controller', /=0$/, 5);
      assert.equal(await page.evaluate(() => window.tiltAsks.length), 1);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });
}

test('the browser\'s back button is the back key: the exit dialog in the menu, pause and resume on the course', async () => {
  const { context, page, errors } = await phone('Pixel 7 landscape');
  await open(page);
  const back = () => page.evaluate(() => history.back());
  await back();
  await until(page, 'active ExitAlert', /=true$/, 10);
  await say(page, 'op ChooseMode.ExitNoClick');
  await startCourse(page);
  await back();
  await until(page, 'active PauseAlert', /=true$/, 10);
  await until(page, 'timescale', /=0$/, 10);
  await back();
  await until(page, 'timescale', /=1$/, 10);
  // Still the game, on the same address, with a guard entry left for the next press.
  assert.equal(page.url(), env.base);
  assert.equal((await say(page, 'scene')).trim(), 'scene=ParkingCity');
  await back();
  await until(page, 'active PauseAlert', /=true$/, 10);
  assert.deepEqual(errors, []);
  await context.close();
});

// Headless pages are never hidden: the page is told as a browser tells it.
const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { value: h, configurable: true });
  Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);
const audioStates = (page) => page.evaluate(() => Object.values(AL.contexts).map((c) => c.audioCtx.state));

test('a hidden tab pauses the course at once, goes silent and saves; shown again it stays paused', async () => {
  const { context, page, errors } = await phone('Pixel 7 landscape');
  await open(page);
  await startCourse(page);
  await untilTrue(async () => (await audioStates(page)).includes('running'), 10);
  await say(page, 'pref set int WebHidden 1');
  // No frame runs in a hidden tab: the pause must be there before the next one.
  const atOnce = await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
    return window.parking.console('active PauseAlert\npref int WebHidden');
  });
  assert.equal(atOnce.trim(), 'PauseAlert=true\nWebHidden=1');
  await untilTrue(async () => (await audioStates(page)).every((s) => s === 'suspended'), 5);
  await page.evaluate(() => window.parking.saved());
  await setHidden(page, false);
  await untilTrue(async () => (await audioStates(page)).includes('running'), 5);
  await until(page, 'timescale', /=0$/, 10);
  await page.waitForTimeout(1000);
  assert.equal((await say(page, 'active PauseAlert')).trim(), 'PauseAlert=true');
  assert.equal((await say(page, 'timescale')).trim(), 'timescale=0');
  // What was saved before the tab went out of sight is there for the next start.
  await page.close();
  const next = await tab(context);
  await open(next.page);
  assert.equal((await say(next.page, 'pref int WebHidden')).trim(), 'WebHidden=1');
  assert.deepEqual([...errors, ...next.errors], []);
  await context.close();
});

test('a second tab waits while the first plays, and starts with the first\'s win once it closes', async () => {
  const { context, page, errors } = await phone('Pixel 7 landscape');
  await open(page);
  const second = await tab(context);
  await second.page.goto(env.base);
  await untilTrue(() => visible(second.page, 'elsewhere'), 20);
  assert.equal(await second.page.evaluate(() => document.querySelector('script[src="parking.js"]')), null,
    'the second tab runs no game of its own');
  await second.page.screenshot({ path: shot('Pixel', 'second-tab') });
  await say(page, 'pref set int 111STAR 3');
  await page.evaluate(() => window.parking.saved());
  await page.close();
  await firstFrame(second.page);
  assert.ok(!(await visible(second.page, 'elsewhere')));
  assert.equal((await say(second.page, 'pref int 111STAR')).trim(), '111STAR=3');
  assert.deepEqual([...errors, ...second.errors], []);
  await context.close();
});

test('a tab closed in the middle of saving leaves the win and an undamaged store', async () => {
  const { context, page, errors } = await phone('Pixel 7 landscape');
  await open(page);
  await say(page, 'pref set int 111STAR 3');
  await page.evaluate(() => window.parking.saved());
  let current = page, before = 0;
  for (const ms of [40, 130, 260, 420]) {
    // Saves every few milliseconds, each a count on from what this tab found, until the tab is closed.
    await current.evaluate((from) => {
      let n = from;
      setInterval(() => window.parking.console('pref set int WebBurst ' + (++n)), 4);
    }, before);
    await current.waitForTimeout(ms);
    await current.close();
    const next = await tab(context);
    await open(next.page);
    const files = await persisted(next.page);
    assert.ok(!files.some((f) => /corrupt/.test(f)), `no store moved aside as damaged: ${files}`);
    assert.equal((await say(next.page, 'pref int 111STAR')).trim(), '111STAR=3');
    // The copy before the close or one after it: never older than what the closed tab began with.
    const burst = Number(/=(-?\d+)/.exec(await say(next.page, 'pref int WebBurst'))[1]);
    assert.ok(burst >= before, `WebBurst ${burst} after ${before}`);
    assert.deepEqual(next.errors, []);
    current = next.page;
    before = burst;
  }
  assert.deepEqual(errors, []);
  await context.close();
});

test('two saves within one millisecond both reach IndexedDB', async () => {
  const { context, page, errors } = await phone('Pixel 7 landscape');
  await open(page);
  // A clock that stands still puts every save in the same millisecond.
  await page.evaluate(() => { const t = Date.now(); Date.now = () => t; });
  await say(page, 'pref set int WebSameTime 1');
  await page.evaluate(() => window.parking.saved());
  await say(page, 'pref set int WebSameTime 2');
  await page.evaluate(() => window.parking.saved());
  await page.close();
  const next = await tab(context);
  await open(next.page);
  assert.equal((await say(next.page, 'pref int WebSameTime')).trim(), 'WebSameTime=2');
  assert.deepEqual([...errors, ...next.errors], []);
  await context.close();
});
