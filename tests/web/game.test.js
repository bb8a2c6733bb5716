// The browser build in headless Chromium on two phone profiles: the menu
// draws, taps lead to the course, a won course keeps its stars across a
// reload, a second visit starts offline, tilt steers, and the console stays
// free of errors. Run by `./test --web` (tools/web/test.sh).
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { PROFILES, serveAndLaunch, phone, firstFrame, open, shot, say, until, tapControl, startCourse } = require('./phone');

serveAndLaunch();

// Distinct colours of a page screenshot, counted on a sample grid in the page.
async function colours(page) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    const seen = new Set();
    for (let y = 0; y < img.height; y += 7)
      for (let x = 0; x < img.width; x += 7) {
        const i = (y * img.width + x) * 4;
        seen.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
      }
    return seen.size;
  }, png);
}

for (const profile of PROFILES) {
  test(`${profile}: the menu draws and taps reach the course, which is won and keeps its stars`, async () => {
    const { context, page, errors } = await phone(profile);
    await open(page);
    assert.equal((await say(page, 'scene')).trim(), 'scene=ChooseMode');
    assert.ok(await colours(page) > 40, 'the menu screenshot is not blank');
    // The layout is the desktop's: the mode buttons sit left to right in the safe area.
    const x = async (n) => Number(/=([-\d.]+),/.exec(await say(page, 'where ' + n))[1]);
    assert.ok(await x('Mode1') < await x('Mode2') && await x('Mode2') < await x('Mode3'));
    await page.screenshot({ path: shot(profile, 'menu') });

    await tapControl(page, 'Mode1');
    await until(page, 'active SubModeAlert', /=true$/, 20);
    await tapControl(page, 'SubMode1');
    await until(page, 'active Level1', /=true$/, 20);
    await tapControl(page, 'Level1');
    await until(page, 'scene', /=(Loading|ParkingCity)$/, 20);
    await until(page, 'scene', /=ParkingCity$/, 60);
    await until(page, 'active PauseButton', /=true$/, 60);
    await page.screenshot({ path: shot(profile, 'course') });
    // The course's card goes at the first touch, as for a player.
    if ((await say(page, 'get CourseCard.up')).trim() === 'CourseCard.up=true') {
      await page.touchscreen.tap(page.viewportSize().width / 2, page.viewportSize().height / 2);
      await until(page, 'get CourseCard.up', /=false$/, 20);
      await page.waitForTimeout(1000);
    }
    assert.equal((await say(page, 'pose My_Car')).trim(), 'My_Car=-11.99,-26.03,12.74,90.00');

    // Driven as the desktop's win scenario drives it, in one script, so no
    // browser frame runs between its lines and each drive lasts its frames.
    const drive = ['drive 0.6 0 0', 'seconds 4.3', 'drive 0.6 0 1', 'seconds 2.0', 'drive 0.6 0 0', 'seconds 0.2',
      'drive 0.6 0 -1', 'seconds 1.9', 'drive 0.6 0 0', 'seconds 0.4', 'drive 0 1 0', 'seconds 2.5', 'drive off',
      'get PlayArea.CurrentCheckPoint', 'get PlayArea.GameOver', 'get CarCollision.hited', 'pref int 111STAR', 'pose My_Car'];
    // The desktop's answers to the same script (tests/scenarios/play_course_win).
    assert.equal((await say(page, drive.join('\n'))).trim(), ['PlayArea.CurrentCheckPoint=4', 'PlayArea.GameOver=true',
      'CarCollision.hited=false', '111STAR=3', 'My_Car=13.99,-26.02,2.35,94.38'].join('\n'));
    await until(page, 'active GameWinAlert', /=true$/, 20);
    await page.waitForTimeout(500);
    await page.screenshot({ path: shot(profile, 'win') });

    // A reload a second after the win: the stars are still there, in the level panel.
    await page.waitForTimeout(1000);
    await page.reload();
    await firstFrame(page);
    assert.equal((await say(page, 'pref int 111STAR')).trim(), '111STAR=3');
    await until(page, 'scene', /=ChooseMode$/, 20);
    await tapControl(page, 'Mode1');
    await until(page, 'active SubModeAlert', /=true$/, 20);
    await tapControl(page, 'SubMode1');
    await until(page, 'active Level1', /=true$/, 20);
    assert.match((await say(page, 'text LevelScores0')).trim(), /00:1\d\.\d\d/);
    await page.waitForTimeout(500);
    await page.screenshot({ path: shot(profile, 'levels') });
    assert.deepEqual(errors, []);
    await context.close();
  });

  test(`${profile}: a second visit starts with the network cut off`, async () => {
    const { context, page, errors } = await phone(profile);
    await open(page);
    await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      while (!reg.active || reg.active.state !== 'activated') await new Promise((r) => setTimeout(r, 100));
    });
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page);
    assert.equal((await say(page, 'scene')).trim(), 'scene=ChooseMode');
    assert.ok(await colours(page) > 40, 'the offline menu is not blank');
    assert.deepEqual(errors.filter((e) => !/ERR_INTERNET_DISCONNECTED/.test(e)), []);
    await context.close();
  });

  test(`${profile}: tilting the phone steers the car under the tilt scheme`, async () => {
    const { context, page, errors } = await phone(profile);
    await open(page);
    await say(page, 'pref set int Controller 1');
    // No course card: it would hold the clock (and the wheel) for its first seconds.
    await startCourse(page);
    const tilt = (gamma, beta) => page.evaluate(([g, b]) =>
      window.dispatchEvent(new DeviceOrientationEvent('deviceorientation', { alpha: 0, beta: b, gamma: g })), [gamma, beta]);
    // Held level first (the scheme's centre), then tilted: the wheel turns one way, then the other.
    await tilt(0, 0);
    await say(page, 'frames 5');
    const steerAt = async (gamma, beta) => {
      await tilt(gamma, beta);
      await say(page, 'frames 20');
      return Number(/=([-\d.]+)/.exec(await say(page, 'get VehicleInput.steer'))[1]);
    };
    const one = await steerAt(25, 0), other = await steerAt(-25, 0);
    const sideways1 = await steerAt(0, 25), sideways2 = await steerAt(0, -25);
    // Which angle is the screen's roll depends on how the profile holds the screen: one of them steers.
    const swing = Math.max(Math.abs(one - other), Math.abs(sideways1 - sideways2));
    assert.ok(swing > 0.5, `steer swings with the tilt (${one}, ${other}, ${sideways1}, ${sideways2})`);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
