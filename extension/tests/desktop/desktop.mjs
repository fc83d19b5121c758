// A desktop of the test's own, as a user has one: a virtual screen (Xvfb,
// on a display it picks free) with a window manager (openbox), real key
// presses and mouse moves (xdotool, through XTest), and the screen's pixels
// (Xvfb keeps them in a file of the XWD format) to find what to click.
import { execFile, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';

const WIDTH = 1280;
const HEIGHT = 900;

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until `done()` holds, at most `ms`.
export async function until(what, ms, done) {
  for (const start = Date.now(); !(await done()); await sleep(50))
    if (Date.now() - start > ms) throw new Error(`${what}: not within ${ms} ms`);
}

export async function startDesktop() {
  const dir = mkdtempSync(join(tmpdir(), 'mirrowin-desktop-'));
  const started = [];
  const stop = async () => {
    for (const child of started.reverse()) {
      if (child.exitCode !== null || child.signalCode !== null) continue;
      const gone = new Promise((resolve) => child.once('exit', resolve));
      child.kill('SIGTERM');
      await Promise.race([gone, sleep(3000)]);
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
    }
    rmSync(dir, { recursive: true, force: true });
  };
  try {
    // -displayfd: Xvfb takes a free display and writes its number to fd 3.
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${WIDTH}x${HEIGHT}x24`, '-fbdir', dir, '-nolisten', 'tcp'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    started.push(xvfb);
    let number = '';
    xvfb.stdio[3].on('data', (chunk) => (number += chunk));
    await until('Xvfb', 10_000, () => number.includes('\n'));
    const env = { ...process.env, DISPLAY: `:${number.trim()}` };
    delete env.WAYLAND_DISPLAY;
    // openbox runs its start-up command once it manages the screen.
    const ready = join(dir, 'window-manager-ready');
    started.push(spawn('openbox', ['--sm-disable', '--startup', `touch ${ready}`], { env, stdio: 'ignore' }));
    await until('openbox', 10_000, () => existsSync(ready));

    // Each run waits without holding up this process (the test sites' server answers meanwhile).
    const xdotool = async (...args) => (await promisify(execFile)('xdotool', args, { env, encoding: 'utf8', timeout: 30_000 })).stdout.trim();
    return {
      env,
      xdotool,
      stop,
      // Types `text` as a user does, a key every `delay` ms.
      type: (text, delay = 90) => xdotool('type', '--delay', String(delay), text),
      key: (keys) => xdotool('key', keys),
      // The window whose title matches `pattern` (a regular expression) gets the focus.
      activate: (pattern) => xdotool('search', '--sync', '--onlyvisible', '--name', pattern, 'windowactivate', '--sync'),
      activeTitle: () => xdotool('getactivewindow', 'getwindowname'),
      clickAt: (x, y) => xdotool('mousemove', String(x), String(y), 'click', '1'),
      // Moves the mouse from the middle of the screen straight up to the
      // point and clicks there (a page sees the mouse leave it at its top).
      async clickFromBelow(x, y) {
        await xdotool('mousemove', String(WIDTH / 2), String(HEIGHT / 2));
        await xdotool('mousemove', String(x), String(y + 200));
        await xdotool('mousemove', String(x), String(y), 'click', '1');
      },
      screen: () => readScreen(join(dir, 'Xvfb_screen0')),
    };
  } catch (error) {
    await stop();
    throw error;
  }
}

// The screen as an XWD image: { width, height, pixel(x, y) => [r, g, b] }.
function readScreen(file) {
  const bytes = readFileSync(file);
  const word = (offset) => bytes.readUInt32BE(offset);
  const [headerSize, width, height, bitsPerPixel, bytesPerLine, colours] = [0, 16, 20, 44, 48, 76].map(word);
  if (bitsPerPixel !== 32) throw new Error(`the screen has ${bitsPerPixel} bits a pixel, not 32`);
  const start = headerSize + colours * 12;
  return {
    width,
    height,
    pixel(x, y) {
      const at = start + y * bytesPerLine + x * 4;
      return [bytes[at + 2], bytes[at + 1], bytes[at]];
    },
  };
}

// The middle of the extension's toolbar icon on the screen: its teal (the
// program's icon's background) in the top `band` rows, or null.
export function findIcon(screen, band = 160) {
  const teal = ([r, g, b]) => r < 70 && g > 80 && g < 180 && b > 80 && Math.abs(g - b) < 25;
  let box = null;
  for (let y = 0; y < band; y++)
    for (let x = 0; x < screen.width; x++) {
      if (!teal(screen.pixel(x, y))) continue;
      box = box ? { left: Math.min(box.left, x), right: Math.max(box.right, x), top: Math.min(box.top, y), bottom: Math.max(box.bottom, y) } : { left: x, right: x, top: y, bottom: y };
    }
  if (!box || box.right - box.left > 48 || box.bottom - box.top > 48) return null;
  return { x: Math.round((box.left + box.right) / 2), y: Math.round((box.top + box.bottom) / 2) };
}
