// The page around the game: starts it once this tab holds the game's lock,
// keeps its saves in IndexedDB, and turns a phone's browser into the device
// the game expects (fullscreen landscape, safe area, tilt, back key, pause
// when hidden). window.parking.console(line) answers as the desktop console.
'use strict';
(function () {
  const canvas = document.getElementById('canvas');
  const $ = (id) => document.getElementById(id);
  const show = (id, on) => $(id).classList.toggle('hidden', !on);
  let noticeTimer = 0;
  function notice(text) {
    $('notice').textContent = text;
    show('notice', true);
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => show('notice', false), 5000);
  }

  // The fill costs more than it shows past two device pixels a point, or past
  // about a 1080p frame: the canvas stops there.
  const realRatio = window.devicePixelRatio || 1;
  function cappedRatio() {
    const points = Math.max(1, window.innerWidth * window.innerHeight);
    return Math.max(1, Math.min(realRatio, 2, Math.sqrt((1920 * 1080) / points)));
  }
  Object.defineProperty(window, 'devicePixelRatio', { get: cappedRatio, configurable: true });

  let started = null;
  const ready = new Promise((resolve) => { started = resolve; });
  // The game's hooks, once its runtime runs (before, their wrappers have no
  // compiled code behind them yet and throw).
  let running = false;
  const hook = (name, ...args) => { if (running && Module[name]) Module[name](...args); };
  const firstFrame = { at: null };
  const parking = {
    ready,
    firstFrame,
    // The desktop console's answer to one line, once the game runs.
    console: (line) => ready.then(() => Module.ccall('parking_console', 'string', ['string'], [String(line)])),
    // Resolves once every save so far is in IndexedDB.
    saved: () => store.idle(),
  };
  window.parking = parking;

  // Saves: the store file lives in memory; after each commit the folder is
  // copied to IndexedDB (one transaction, so a closed tab leaves the copy
  // before or after, never half). Commits during a copy make one more.
  // IndexedDB's copy of a file is replaced only when the file's time differs
  // from the copy's, and a file's time counts milliseconds: a commit in the
  // same millisecond as the one last copied would never be copied. Each
  // commit stamps its files with a time later than any before.
  const store = {
    busy: false, again: false, waiters: [], lastStamp: 0,
    stamp(path) {
      this.lastStamp = Math.max(Date.now(), this.lastStamp + 1);
      for (const p of [path, path + '-wal', path + '-journal']) {
        try { FS.utime(p, this.lastStamp, this.lastStamp); } catch (e) { /* no such file */ }
      }
    },
    sync() {
      if (this.busy) { this.again = true; return; }
      this.busy = true;
      FS.syncfs(false, (err) => {
        this.busy = false;
        if (err) console.warn('parking: saving to IndexedDB failed', err);
        if (this.again) { this.again = false; this.sync(); return; }
        const w = this.waiters; this.waiters = [];
        w.forEach((f) => f());
      });
    },
    idle() { return this.busy ? new Promise((r) => this.waiters.push(r)) : Promise.resolve(); },
  };

  // Safe area: CSS env() insets, measured on a probe element, in points.
  function reportSafeArea() {
    const s = getComputedStyle($('safe-probe'));
    const px = (v) => parseFloat(v) || 0;
    hook('_parking_safe_area', px(s.paddingLeft), px(s.paddingTop), px(s.paddingRight), px(s.paddingBottom));
  }

  // Tilt: gravity in the device's frame from the orientation angles, turned
  // into the screen's frame by the screen's rotation.
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }
  function onOrientation(e) {
    if (e.beta == null || e.gamma == null) return;
    const b = e.beta * Math.PI / 180, g = e.gamma * Math.PI / 180;
    const x = Math.cos(b) * Math.sin(g), y = -Math.sin(b), z = -Math.cos(b) * Math.cos(g);
    const a = screenAngle() * Math.PI / 180;
    hook('_parking_tilt', x * Math.cos(a) - y * Math.sin(a), x * Math.sin(a) + y * Math.cos(a), z);
  }
  window.addEventListener('deviceorientation', onOrientation);

  // Browsers that ask before giving orientation (iOS) ask when the player
  // chooses tilt; refused, the game steers with the buttons and says so.
  const needsTiltPermission = typeof DeviceOrientationEvent !== 'undefined' &&
    typeof DeviceOrientationEvent.requestPermission === 'function';
  // 'ask' until the player answers the card; a refusal holds for the visit
  // (the browser asks only once), so choosing tilt again turns it back at once.
  let tiltPermission = 'ask';
  function watchTiltChoice() {
    if (!needsTiltPermission) return;
    setInterval(() => {
      if (tiltPermission === 'granted' || tiltPermission === 'asking') return;
      parking.console('pref int Controller').then((answer) => {
        if (answer.trim() !== 'Controller=1') return;
        if (tiltPermission === 'refused') refuseTilt();
        else show('tilt-ask', true);
      });
    }, 700);
    // The card's tap is the gesture the browser asks for.
    $('tilt-ask').addEventListener('click', () => {
      tiltPermission = 'asking';
      show('tilt-ask', false);
      DeviceOrientationEvent.requestPermission().then((state) => {
        tiltPermission = state === 'granted' ? 'granted' : 'refused';
        if (tiltPermission === 'refused') refuseTilt();
      }, () => { tiltPermission = 'refused'; refuseTilt(); });
    });
  }
  function refuseTilt() {
    // As the buttons' scheme is chosen: on the course or in the menu, whichever is up.
    parking.console('op PlayArea.ChangeController 0\nop ChooseMode.ChangeController 0');
    notice('Tilt is not allowed in this browser: steering with the on-screen buttons.');
  }

  // The first tap: fullscreen and landscape, where the browser allows them.
  function firstTap() {
    const el = document.documentElement;
    const fs = el.requestFullscreen || el.webkitRequestFullscreen;
    const p = fs ? fs.call(el, { navigationUI: 'hide' }) : null;
    const lock = () => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape').catch(() => {});
    if (p && p.then) p.then(lock, () => {}); else lock();
  }
  document.addEventListener('pointerdown', firstTap, { once: true });
  document.addEventListener('contextmenu', (e) => e.preventDefault());
  // Pinch and double-tap zoom on browsers that ignore the viewport's no.
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // The back button is the device's back key: a guard entry stays on top of
  // the history, and each back press comes to the game.
  function guardBack() {
    history.pushState({ parking: true }, '');
    window.addEventListener('popstate', () => {
      hook('_parking_back');
      history.pushState({ parking: true }, '');
    });
  }

  // A hidden tab gets no frames: the game hears it at once.
  document.addEventListener('visibilitychange', () => {
    hook('_parking_page_hidden', document.hidden ? 1 : 0);
    if (document.hidden) store.sync();
  });

  window.Module = {
    canvas,
    arguments: [],
    print: (text) => console.log(text),
    printErr: (text) => {
      if (text.startsWith('first-frame ')) {
        firstFrame.at = performance.now();
        show('loading', false);
        return;
      }
      console.log(text);
    },
    setStatus: (text) => { if (text) $('loading-text').textContent = text; },
    preRun: [() => {
      ENV.PARKING_MARK_FIRST_FRAME = '1';
      FS.mkdir('/persist');
      FS.mount(IDBFS, {}, '/persist');
      addRunDependency('persist');
      FS.syncfs(true, (err) => {
        if (err) console.warn('parking: reading saves from IndexedDB failed', err);
        removeRunDependency('persist');
      });
    }],
    postRun: [() => {
      running = true;
      reportSafeArea();
      guardBack();
      watchTiltChoice();
      started();
    }],
    parkingSyncStore: (path) => { if (path) store.stamp(path); store.sync(); },
  };
  window.addEventListener('resize', reportSafeArea);
  window.addEventListener('orientationchange', reportSafeArea);

  function startGame() {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    const s = document.createElement('script');
    s.src = 'parking.js';
    document.body.appendChild(s);
  }

  // One tab plays: a second one would keep its own copy of the saves in
  // memory and overwrite the first's. It says so and waits; once the other
  // tab closes it starts, with the saves that tab left.
  if (navigator.locks && navigator.locks.request) {
    const play = () => {
      show('elsewhere', false);
      show('loading', true);
      startGame();
      return new Promise(() => {}); // held while this tab lives
    };
    navigator.locks.request('parking-game', { ifAvailable: true }, (lock) => {
      if (lock) return play();
      show('loading', false);
      show('elsewhere', true);
      navigator.locks.request('parking-game', play);
      return undefined;
    });
  } else {
    startGame();
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('parking: no offline copy', err));
  }
})();
