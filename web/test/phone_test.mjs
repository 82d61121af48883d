// The page on a phone, in Debian's Chromium driven headless by playwright-core, by touch alone: the main menu,
// the picture quiz and a right answer with its score, Russian in the settings, a reload right after a coin and
// right after a setting that keeps both, the extra-modes screen and Back, which ends the game on the page's
// last card. Where things are comes from the desktop game (KQ_DESKTOP_GAME, driven), which answer is right from
// the page, and what the screens look like from the desktop's golden screens, compared within their tolerance.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, describe, test} from 'node:test';
import {chromium} from 'playwright-core';
import {serve} from '../serve.mjs';
import {differingPixels, gameArea, kMostDifferingShare, readPng, writePng} from './screens.mjs';

const root = new URL('../../', import.meta.url).pathname;
const page_dir = join(root, 'build/web');
const desktop = process.env.KQ_DESKTOP_GAME || join(root, 'build/debug/kavren-quiz');
const out = join(root, 'build/web-test-out');
const reference = {width: 1080, height: 1920};
const golden = {width: 270, height: 480};
const seed = 3;
const query = `?ads=none&seed=${seed}`;

const picture = {
  mode: 'Canvas/MainMenu/PictureMode',
  play: 'Canvas/PictureQuiz/Menu/PlayButton',
  answer: (i) => `Canvas/PictureQuiz/Game/Answers/Answer${i}`,
  back: 'Canvas/PictureQuiz/Game/TopBar/BackButton',
  home: 'Canvas/PictureQuiz/Menu/HomeButton',
  score: 'Canvas/PictureQuiz/Game/TopBar/Score',
  coins: 'Canvas/PictureQuiz/Game/TopBar/Coins',
};
const menu = {settings: 'Canvas/MainMenu/SettingsButton', modes: 'Canvas/MainMenu/ModesButton'};
const settings = {russian: 'Canvas/Settings/Card/Languages/Russian', close: 'Canvas/Settings/Card/CloseButton'};
const toQuestion = [`click ${picture.mode}`, 'advance 1.5', `click ${picture.play}`, 'advance 1.5'];

// One session of the desktop game's driver; the answer lines, one a command.
function drive(commands, prefs) {
  const text = execFileSync(desktop, ['--drive', '--quiet', '--seed', String(seed), '--ads', 'none', '--prefs', prefs],
    {input: commands.join('\n') + '\nquit\n', encoding: 'utf8', stdio: ['pipe', 'pipe', 'ignore']});
  const lines = text.trim().split('\n').slice(0, commands.length);  // the last answer is quit's
  for (const [i, line] of lines.entries()) assert.ok(line.startsWith('ok'), `${commands[i]}: ${line}`);
  return lines.map((l) => l.slice(3));
}

let scratch;
let server;
let browser;
let where = {};

before(async () => {
  scratch = mkdtempSync(join(tmpdir(), 'kavren-phone-'));
  mkdirSync(out, {recursive: true});
  const targets = [...Object.values(menu), ...Object.values(settings), picture.mode];
  const firstScreen = drive(targets.map((t) => `where ${t}`), join(scratch, 'a.db'));
  const inQuiz = [picture.play, picture.back, picture.score, picture.coins, ...[0, 1, 2, 3].map(picture.answer)];
  const quizScreen = drive([`click ${picture.mode}`, 'advance 1.5', ...inQuiz.map((t) => `where ${t}`)],
    join(scratch, 'b.db')).slice(2);
  const home = drive([...toQuestion, `click ${picture.back}`, 'advance 1.5', `where ${picture.home}`],
    join(scratch, 'c.db')).slice(-1);
  [...targets, ...inQuiz, picture.home].forEach((t, i) => {
    const [x, y] = [...firstScreen, ...quizScreen, ...home][i].split(' ').map(Number);
    where[t] = {x, y};
  });
  server = await serve(page_dir, 0);
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic'];
  browser = await chromium.launch({executablePath: process.env.KQ_CHROMIUM || '/usr/bin/chromium', args});
});

after(async () => {
  await browser?.close();
  server?.close();
  if (scratch) rmSync(scratch, {recursive: true, force: true});
});

// Two phones, and a screen of the golden pictures' own size, where the page must draw what the desktop draws.
for (const phone of [
  {name: '360x740 at 3x', viewport: {width: 360, height: 740}, deviceScaleFactor: 3},
  {name: '412x915', viewport: {width: 412, height: 915}, deviceScaleFactor: 2.625},
  {name: '270x480, the golden screens\' size', viewport: golden, deviceScaleFactor: 1, golden: true},
]) {
  describe(`a phone of ${phone.name}`, () => {
    let context;
    let page;
    const errors = [];
    const seen = {};

    before(async () => {
      context = await browser.newContext({viewport: phone.viewport, deviceScaleFactor: phone.deviceScaleFactor,
        isMobile: true, hasTouch: true});
      page = await context.newPage();
      page.on('pageerror', (e) => errors.push(e.message));
    });
    after(async () => {
      await context?.close();
    });

    // Waits go by the game's clock: a slow frame (a big screen, a busy machine) moves it less than real time.
    const gameTime = () => page.evaluate(() => Module.kqClock || 0);
    const wait = async (seconds) => {
      const until = (await gameTime()) + seconds;
      await page.waitForFunction((t) => Module.kqClock >= t, until, {timeout: 60000, polling: 20});
    };
    const started = async () => {
      await page.waitForFunction(() => window.Module && Module.kqRunning === true, null, {timeout: 60000});
      await wait(1.0);
    };
    // A reference point as a finger on this phone's screen finds it.
    const tap = async (target, settle = 1.5) => {
      const {width, height} = phone.viewport;
      const scale = Math.min(width / reference.width, height / reference.height);
      const left = (width - reference.width * scale) / 2, top = (height - reference.height * scale) / 2;
      await page.touchscreen.tap(left + where[target].x * scale, top + where[target].y * scale);
      await wait(settle);
    };
    // The screen, or the part of the reference screen around a target, at a quarter of the reference size.
    const look = async (target, w, h) => {
      const shot = readPng(await page.screenshot());
      const c = target && where[target];
      const part = c ? {x: c.x - w / 2, y: c.y - h / 2, w, h} : null;
      return gameArea(shot, reference, part, (part ? w : reference.width) / 4, (part ? h : reference.height) / 4);
    };
    const offBy = (actual, expected) => {
      const off = differingPixels(actual, expected);
      return {off, most: Math.floor(kMostDifferingShare * expected.width * expected.height)};
    };
    const expectLike = (name, actual, expected) => {
      const {off, most} = offBy(actual, expected);
      if (off > most) {
        const file = join(out, `${phone.viewport.width}-${name}.actual.png`);
        writeFileSync(file, writePng(actual));
        assert.fail(`${name}: ${off} pixels differ (at most ${most}); see ${file}`);
      }
    };
    // The screens' decorations move (flames, sparks): of a few looks a tenth of a second apart, the closest.
    const expectGolden = async (name) => {
      if (!phone.golden) return;
      const expected = readPng(readFileSync(join(root, 'tests/golden', `${name}.png`)));
      let best = null;
      for (let i = 0; i < 8 && !(best && best.off <= best.most); ++i) {
        const actual = await look();
        const o = offBy(actual, expected);
        if (!best || o.off < best.off) best = {...o, actual};
        await page.waitForTimeout(100);
      }
      expectLike(name, best.actual, expected);
    };
    const topBar = () => look(picture.score, 1080, 150);
    const coins = () => look(picture.coins, 260, 120);

    test('opens on the main menu, sharp, letterboxed, and as the desktop draws it', async () => {
      await page.goto(`${server.url}index.html${query}`);
      await started();
      const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      // A canvas pixel for each pixel of the screen (a fraction of one is dropped).
      assert.deepEqual(canvas, [Math.floor(phone.viewport.width * phone.deviceScaleFactor),
        Math.floor(phone.viewport.height * phone.deviceScaleFactor)]);
      assert.equal(await page.evaluate(() => document.scrollingElement.scrollHeight <= innerHeight), true);
      await expectGolden('MainMenu_en');
    });

    test('a right answer in the picture quiz raises the score, and a reload at once keeps the coin', async () => {
      await tap(picture.mode);
      await tap(picture.play);
      const before = await topBar();
      const noCoins = await coins();
      // What a player who knows the people of Kavren knows; the page tells, the finger answers.
      const right = await page.evaluate(() => Module._kqRightAnswer(Module.kqLoop));
      assert.ok(right >= 0 && right < 4, 'a question is up');
      if (phone.golden) {
        // The top bar of the golden question: "0/124" and no coins, whatever the question.
        const question = readPng(readFileSync(join(root, 'tests/golden/PictureQuestion_en.png')));
        const c = where[picture.score];
        const golden = gameArea(question, reference, {x: 0, y: c.y - 75, w: 1080, h: 150}, 270, 150 / 4);
        expectLike('question-top-bar', before, golden);
      }
      await tap(picture.answer(right), 0.3);
      const {off, most} = offBy(await topBar(), before);
      assert.ok(off > most, `the score and the coins on the top bar changed (${off} pixels)`);
      await page.reload();  // at once: the coin was committed a moment ago
      await started();
      await tap(picture.mode);
      await tap(picture.play);
      const kept = offBy(await coins(), noCoins);
      assert.ok(kept.off > kept.most, `the coin is still there after the reload (${kept.off} pixels)`);
      await tap(picture.back);
      await tap(picture.home);
    });

    test('Russian chosen in the settings is there after a reload at once', async () => {
      await tap(menu.settings);
      await tap(settings.russian, 0.3);
      seen.settings = await look();
      await page.reload();  // at once: the setting was committed a moment ago
      await started();
      await expectGolden('MainMenu_ru');
      await tap(menu.settings);
      expectLike('settings-after-reload', await look(), seen.settings);
      await tap(settings.close);
    });

    test('the extra modes, where Back ends the game on the last card, and the game starts again', async () => {
      await tap(menu.modes);
      await expectGolden('ExtraModes_ru');
      await page.goBack();
      await page.waitForFunction(() => !document.getElementById('card').hidden, null, {timeout: 10000});
      assert.equal(await page.textContent('#message'), 'Thanks for playing');
      await page.tap('#action');
      await started();
      assert.deepEqual(errors, [], 'the page threw nothing');
    });
  });
}
