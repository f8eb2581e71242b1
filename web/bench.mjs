// The page's figures in the system's Chromium at a 540 x 960 phone viewport: the time from the
// navigation to the game's first frame, the frames per second while the automatic player runs the
// first level, and the wasm heap as the automatic player plays five levels.
//   node bench.mjs PAGE_FOLDER        (BROCHETTE_BENCH_PORT: the port it is served on, default 8732)
import { chromium } from '@playwright/test';
import { spawn } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { chromiumArgs, chromiumPath } from './browser.mjs';

const FIRST_FRAME = /brochette: the first frame is drawn (\d+) ms after the navigation/;
const LOADS = 3;
const FPS_SECONDS = 10;
const LEVELS = 5;
const PHONE = { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true };

const server = await serve(process.argv[2], Number(process.env.BROCHETTE_BENCH_PORT ?? 8732));
const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
try {
  const firstFrames = [];
  for (let i = 0; i < LOADS; i++) {
    const run = await open(server.address, '');
    firstFrames.push(Number((await run.waitFor(FIRST_FRAME, 60)).match(FIRST_FRAME)[1]));
    await run.context.close();
  }
  firstFrames.sort((a, b) => a - b);
  console.log(`navigation to the first frame: median ${firstFrames[LOADS >> 1]} ms (${firstFrames.join(', ')} ms over ${LOADS} fresh loads)`);

  const running = await open(server.address, '?autoplay');
  await running.waitFor('Game Started level:- 1', 60);
  const frames = await running.page.evaluate(countFrames, FPS_SECONDS * 1000);
  console.log(`frames per second, first level under the automatic player: ${(frames / FPS_SECONDS).toFixed(1)} (${frames} animation frames in ${FPS_SECONDS} s)`);
  await running.context.close();

  const levels = await open(server.address, `?autoplay&levels=${LEVELS}`);
  const reportHeap = async (when) => {
    const heap = await levels.page.evaluate(() => wasmMemory.buffer.byteLength);
    console.log(`wasm heap ${when}: ${(heap / 1048576).toFixed(1)} MiB (${heap} bytes)`);
  };
  await levels.waitFor(FIRST_FRAME, 60);
  await reportHeap('at the first frame');
  for (let level = 1; level <= LEVELS; level++) {
    await levels.waitFor(`Game complete level:- ${level}`, 300);
    await reportHeap(`after level ${level}`);
  }
  await levels.context.close();
} finally {
  await browser.close();
  server.process.kill();
}

/// Counts the page's animation frames over `milliseconds`.
function countFrames(milliseconds) {
  return new Promise((done) => {
    let frames = 0;
    const start = performance.now();
    const frame = (now) => {
      if (now - start >= milliseconds) return done(frames);
      frames++;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  });
}

/// The page at `query` in a fresh context (fresh storage), with its console lines.
async function open(address, query) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const lines = [];
  const waiting = [];
  page.on('console', (message) => {
    lines.push(message.text());
    for (const wait of waiting.splice(0)) wait();
  });
  await page.goto(`${address}index.html${query}`);
  /// The first console line that matches `pattern` (a string or a RegExp), waiting up to `seconds`.
  async function waitFor(pattern, seconds) {
    const deadline = Date.now() + seconds * 1000;
    const matches = (line) => (typeof pattern === 'string' ? line.includes(pattern) : pattern.test(line));
    for (;;) {
      const line = lines.find(matches);
      if (line) return line;
      if (Date.now() > deadline) throw new Error(`no console line with ${pattern} in ${seconds} s`);
      await new Promise((wake) => {
        waiting.push(wake);
        setTimeout(wake, 1000);
      });
    }
  }
  return { context, page, waitFor };
}

/// serve.mjs on `port`, once it says where it serves.
function serve(folder, port) {
  const child = spawn(process.execPath, [fileURLToPath(new URL('serve.mjs', import.meta.url)), folder, String(port)], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  return new Promise((ready, fail) => {
    child.once('exit', (code) => fail(new Error(`serve.mjs ended (exit code ${code})`)));
    child.stdout.on('data', (text) => {
      const address = String(text).match(/http:\/\/\S+\//);
      if (address) ready({ process: child, address: address[0] });
    });
  });
}
