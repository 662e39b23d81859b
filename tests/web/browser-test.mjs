#!/usr/bin/env node
// The browser build played in a real browser, as a player on a phone would: headless Chromium with a
// 390x844 touch screen, driven over the DevTools protocol (--remote-debugging-pipe), against the page
// served by scripts/serve-web.sh. Every tap is a real touch event on the canvas, at the place the game
// says its button is. Steps: the lobby shows, a tap on a machine tile opens the machine, a tap on SPIN
// takes the bet, a long press starts auto spin, and after a reload the balance is what it was. A
// screenshot is saved at each step.
//
//   node tests/web/browser-test.mjs [SHOT-FOLDER]      (default build/web-shots)
//
// Exit code 0 when every step passed, 1 when one failed, 2 for bad arguments.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
if (args.length > 1 || (args[0] && args[0].startsWith('-'))) {
  console.error('usage: node tests/web/browser-test.mjs [SHOT-FOLDER]');
  process.exit(2);
}
const shots = path.resolve(args[0] || path.join(root, 'build/web-shots'));
fs.mkdirSync(shots, { recursive: true });

const VIEW = { width: 390, height: 844, deviceScaleFactor: 2 };
const port = 18000 + Math.floor(Math.random() * 2000);
const pageUrl = `http://127.0.0.1:${port}/slots.html`;
const started = Date.now();
const log = (text) => console.log(`[${((Date.now() - started) / 1000).toFixed(1)} s] ${text}`);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const children = [];
function cleanUp() {
  for (const c of children) if (c.exitCode === null) c.kill('SIGTERM');
}
process.on('exit', cleanUp);

// ---- the page's server ----
async function startServer() {
  const server = spawn(path.join(root, 'scripts/serve-web.sh'), [String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
  children.push(server);
  server.stdout.on('data', () => {});
  for (let i = 0; i < 300; ++i) {
    try {
      const r = await fetch(pageUrl);
      if (r.ok) return;
    } catch (e) {
      // not listening yet
    }
    if (server.exitCode !== null) throw new Error(`serve-web.sh ended with ${server.exitCode}`);
    await sleep(200);
  }
  throw new Error('the server did not answer within 60 s');
}

// ---- the browser over its pipe ----
class Browser {
  constructor() {
    this.profile = fs.mkdtempSync(path.join(os.tmpdir(), 'norq-web-test-'));
    const flags = [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${this.profile}`,
      `--window-size=${VIEW.width},${VIEW.height}`, '--no-first-run', '--no-default-browser-check',
      '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio', '--touch-events=enabled',
      // As on a phone: no sound before the player has touched the page.
      '--autoplay-policy=user-gesture-required',
    ];
    // Chromium's sandbox refuses to run as root (containers, CI).
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    this.proc = spawn('chromium', [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    children.push(this.proc);
    this.proc.stderr.on('data', () => {});
    this.nextId = 1;
    this.waiting = new Map();
    this.events = [];
    let buffer = '';
    this.proc.stdio[4].on('data', (chunk) => {
      buffer += chunk.toString('utf8');
      let end;
      while ((end = buffer.indexOf('\0')) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        if (message.id && this.waiting.has(message.id)) {
          const { resolve, reject } = this.waiting.get(message.id);
          this.waiting.delete(message.id);
          if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
          else resolve(message.result);
        } else if (message.method) {
          this.events.push(message);
          if (message.method === 'Runtime.consoleAPICalled') {
            const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
            this.console.push(text);
          }
          if (message.method === 'Runtime.exceptionThrown')
            this.console.push('exception: ' + JSON.stringify(message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text));
        }
      }
    });
    this.console = [];
  }
  send(method, params = {}, sessionId = this.session) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.proc.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => {
      this.waiting.set(id, { resolve, reject });
      setTimeout(() => {
        if (this.waiting.delete(id)) reject(new Error(`${method} got no answer in 30 s`));
      }, 30000);
    });
  }
  async open() {
    const { targetInfos } = await this.send('Target.getTargets', {}, null);
    const page = targetInfos.find((t) => t.type === 'page');
    if (!page) throw new Error('the browser has no page');
    ({ sessionId: this.session } = await this.send('Target.attachToTarget', { targetId: page.targetId, flatten: true }, null));
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.send('Emulation.setDeviceMetricsOverride', { ...VIEW, mobile: true, screenWidth: VIEW.width, screenHeight: VIEW.height });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  }
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true });
    if (r.exceptionDetails)
      throw new Error(`the page threw: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }
  async screenshot(name, what) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    const file = path.join(shots, name + '.png');
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
    log(`screenshot ${file}: ${what}`);
  }
  async close() {
    if (this.proc.exitCode === null) {
      const ended = new Promise((r) => this.proc.once('exit', r));
      this.proc.kill('SIGTERM');
      await Promise.race([ended, sleep(5000)]);
    }
    // The browser's helpers may still write into the profile for a moment after it ended.
    for (let i = 0; i < 20; ++i) {
      try {
        fs.rmSync(this.profile, { recursive: true, force: true });
        return;
      } catch (e) {
        await sleep(250);
      }
    }
    log(`left the browser profile ${this.profile} behind`);
  }
}

// ---- the game, as the page's hook reports it ----
const STATE = `(() => {
  if (typeof Module === 'undefined') return null;
  if (Module.norqAborted) throw new Error('the game stopped: ' + Module.norqAborted);
  if (!Module._norq_web_state || !Module.calledRun) return null;
  const s = JSON.parse(Module.UTF8ToString(Module._norq_web_state()));
  const r = Module.canvas.getBoundingClientRect();
  s.canvas = [r.left, r.top, r.width, r.height];
  s.storePending = Module.norqStore.pending();
  s.storePersistent = Module.norqStore.persistent;
  s.storeWrites = Module.norqStore.writes;
  const sound = Module.SDL2 && Module.SDL2.audioContext;
  s.sound = sound ? sound.state : 'none';
  const notice = document.getElementById('notice');
  s.notice = notice.hidden ? '' : notice.textContent;
  return s;
})()`;

async function state(b) {
  return b.evaluate(STATE);
}

async function until(b, what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(b);
    if (last && last.frames > 0 && test(last)) return last;
    await sleep(50);
  }
  throw new Error(`${what} did not happen within ${seconds} s; the game's last state: ${JSON.stringify(last)}`);
}

// A logical screen point (origin bottom left) as a point on the page.
function onPage(s, at) {
  const [left, top, width, height] = s.canvas;
  const [w, h] = s.screen;
  return { x: left + (at[0] / w) * width, y: top + ((h - at[1]) / h) * height };
}

async function touch(b, s, at, holdMs = 90) {
  const p = onPage(s, at);
  await b.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: p.x, y: p.y, id: 1 }] });
  await sleep(holdMs);
  await b.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

const covered = (s) => s.adShowing || s.adCurtain || !s.idle;

// Waits for a state of the game that holds for calmMs on end, tapping away what covers the game
// meanwhile as a player would: the interstitial ad (its close button shows after the countdown) and
// any window that opens with it.
async function settle(b, what, test, seconds, calmMs = 0) {
  const end = Date.now() + seconds * 1000;
  let s = null;
  let since = 0;
  let lastTap = 0;
  while (Date.now() < end) {
    s = await state(b);
    if (s && s.frames > 0 && test(s)) {
      if (!since) since = Date.now();
      if (Date.now() - since >= calmMs) return s;
    } else {
      since = 0;
    }
    if (s && covered(s) && Date.now() - lastTap > 700) {
      const button = s.adShowing ? s.targets.adClose : s.idle ? null : s.targets.close || s.targets.collect;
      if (button) {
        await touch(b, s, button);
        log(s.adShowing ? 'closed the house ad' : 'closed a window');
        lastTap = Date.now();
      }
    }
    await sleep(100);
  }
  throw new Error(`${what} did not happen within ${seconds} s; the game's last state: ${JSON.stringify(s)}`);
}

// From the page's start to a lobby ready for a tap: a first run's consent question on the way.
async function reachLobby(b, shotPrefix) {
  let s = await until(b, 'the first frame', () => true, 60);
  log(`first frame at ${s.firstFrameMs.toFixed(0)} ms after the page started loading`);
  if (s.targets.consent) {
    await b.screenshot(`${shotPrefix}-consent`, 'the consent question of a first run');
    const soundBefore = s.sound;
    await touch(b, s, s.targets.consent);
    log('tapped CONSENT');
    // Whether sound may start before a touch is the browser's choice; after one it must run.
    log(`sound before the first touch: ${soundBefore}`);
    if (soundBefore !== 'none') {
      s = await until(b, 'the sound to start', (x) => x.sound === 'running', 5);
      check(true, 'the sound runs after the first touch');
    }
  }
  s = await until(b, 'the lobby', (x) => x.scene === 1, 60);
  log(`first lobby frame at ${s.lobbyFrameMs.toFixed(0)} ms after the page started loading`);
  const lobbyAt = s.lobbyFrameMs;
  s = await settle(b, 'a lobby free to tap', (x) => x.scene === 1 && !covered(x) && x.targets.tile, 60, 2000);
  return { s, lobbyAt };
}

function check(ok, what) {
  if (!ok) throw new Error(what);
  log(`ok: ${what}`);
}

async function main() {
  await startServer();
  log(`serving ${pageUrl}`);
  const b = new Browser();
  try {
    await b.open();
    const navigated = Date.now();
    await b.send('Page.navigate', { url: pageUrl });
    let { s, lobbyAt } = await reachLobby(b, '01');
    log(`the lobby was ready for a tap ${((Date.now() - navigated) / 1000).toFixed(1)} s after the page was opened`);
    check(s.storePersistent, 'the settings store is kept in the browser (IndexedDB)');
    check(typeof s.coins === 'number' && s.coins > 0, `the lobby shows a balance (${s.coins})`);
    await b.screenshot('02-lobby', 'the lobby with its machine tiles');

    await touch(b, s, s.targets.tile);
    log('tapped the first machine tile');
    s = await settle(b, 'the machine', (x) => x.machineReady && !covered(x) && x.spinIdle && x.targets.spin, 60, 1000);
    check(s.scene >= 2, `a tap on a machine tile loaded the machine (scene ${s.scene})`);
    await b.screenshot('03-machine', 'the machine before a spin');

    const before = s.shownCoins;
    const bet = s.bet;
    check(s.coins === before, `the balance shows every coin (${before})`);
    await touch(b, s, s.targets.spin);
    log(`tapped SPIN with ${before} coins and a bet of ${bet} ${JSON.stringify(s.betParts)}`);
    // The spin's win is paid as it is drawn, and shown once the reels stop: the balance on screen
    // first drops by the bet alone.
    s = await until(b, 'the bet being taken', (x) => x.shownCoins !== before, 10);
    check(s.shownCoins === before - bet, `a tap on SPIN took the bet: ${before} - ${bet} = ${s.shownCoins}`);
    await sleep(400);
    await b.screenshot('04-spinning', 'the reels turning after a tap on SPIN');
    s = await settle(b, 'the spin to end', (x) => x.spinIdle && !covered(x), 60, 500);
    log(`the spin ended with ${s.coins} coins`);

    // The game's long press is two seconds.
    await touch(b, s, s.targets.spin, 2600);
    log('held SPIN for 2.6 s');
    s = await until(b, 'auto spin', (x) => x.autoSpin, 5);
    check(s.autoSpin, 'a long press on SPIN started auto spin');
    await sleep(600);
    await b.screenshot('05-auto-spin', 'auto spin running after a long press');
    // A tap during auto spin ends it after the spin in play.
    await touch(b, s, s.targets.spin);
    s = await until(b, 'auto spin to stop', (x) => !x.autoSpin, 10);
    s = await settle(b, 'the last spin to end', (x) => x.spinIdle && !covered(x) && !x.storePending, 60, 500);
    const kept = s.coins;
    log(`auto spin stopped; ${kept} coins, the store written back ${s.storeWrites} times`);
    await b.screenshot('06-before-reload', 'the machine at rest before the reload');

    await b.send('Page.reload', { ignoreCache: false });
    ({ s } = await reachLobby(b, '07'));
    check(s.coins === kept, `after a reload the balance is the same (${s.coins})`);
    await b.screenshot('08-after-reload', 'the lobby after the reload, with the balance kept');

    // The phone turned: the page follows, and the game takes the landscape shape.
    await b.send('Emulation.setDeviceMetricsOverride', {
      width: VIEW.height, height: VIEW.width, deviceScaleFactor: VIEW.deviceScaleFactor, mobile: true,
      screenWidth: VIEW.height, screenHeight: VIEW.width, screenOrientation: { type: 'landscapePrimary', angle: 90 },
    });
    s = await settle(b, 'the turn to landscape', (x) => x.screen[0] > x.screen[1] && !covered(x), 20, 800);
    check(s.pixels[0] === VIEW.height * VIEW.deviceScaleFactor && s.pixels[1] === VIEW.width * VIEW.deviceScaleFactor,
      `the game follows the turned page: ${s.pixels.join('x')} pixels, a ${s.screen.join('x')} screen`);
    await b.screenshot('09-turned', 'the lobby after the phone turned to landscape');

    const errors = b.console.filter((t) => /exception|abort|error/i.test(t));
    if (errors.length) log(`the page's console had: ${errors.slice(0, 5).join(' | ')}`);
    log(`figures: first lobby frame ${lobbyAt.toFixed(0)} ms after the page started loading`);
  } catch (e) {
    if (b.console.length) console.error(`the page's last console lines:\n  ${b.console.slice(-25).join('\n  ')}`);
    throw e;
  } finally {
    await b.close();
  }
}

// A browser that refuses storage: the game plays on in memory and the page says so, once.
async function refusedStorage() {
  const b = new Browser();
  try {
    await b.open();
    await b.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `Object.defineProperty(window, 'indexedDB', { configurable: true, get() {
        throw new DOMException('The user denied permission to access the database.', 'SecurityError'); } });`,
    });
    await b.send('Page.navigate', { url: pageUrl });
    let s = await until(b, 'the first frame without storage', () => true, 60);
    check(!s.storePersistent, 'a browser that refuses storage gets a store in memory');
    check(/progress lasts until the page is closed/.test(s.notice), `the page says so: "${s.notice}"`);
    await b.screenshot('10-no-storage', 'the notice of a browser that keeps no storage');
    ({ s } = await reachLobby(b, '11'));
    const warnings = b.console.filter((t) => /keeps no storage/.test(t));
    check(warnings.length === 1, `the game said it once in its log (${warnings.length})`);
    await touch(b, s, s.targets.tile);
    s = await settle(b, 'the machine', (x) => x.machineReady && !covered(x) && x.spinIdle && x.targets.spin, 60, 1000);
    const before = s.shownCoins;
    await touch(b, s, s.targets.spin);
    s = await until(b, 'the bet being taken', (x) => x.shownCoins !== before, 10);
    check(s.shownCoins === before - s.bet, 'the game plays on without storage: SPIN took the bet');
    await b.screenshot('12-no-storage-spin', 'a spin played with the store in memory');
  } catch (e) {
    if (b.console.length) console.error(`the page's last console lines:\n  ${b.console.slice(-25).join('\n  ')}`);
    throw e;
  } finally {
    await b.close();
  }
}

main().then(refusedStorage).then(
  () => {
    log('browser test passed');
    cleanUp();
    process.exit(0);
  },
  (e) => {
    console.error(`browser test failed: ${e.message}`);
    cleanUp();
    process.exit(1);
  },
);
