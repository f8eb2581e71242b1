// The game's page as a test plays it: opened at an address, watched through its console, touched
// at points of the game's screen, in its units (the 1080 x 1920 portrait frame grown to the
// canvas's shape, origin at the bottom left).
import { expect } from '@playwright/test';
import { decodePng } from './png.mjs';

const REFERENCE = { width: 1080, height: 1920 };
// The game logs this at the end of its first frame in a page: from then on taps count.
const FIRST_FRAME = 'brochette: the first frame is drawn';
const SETTINGS = '/data/settings.json';

export class GamePage {
  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (message) => {
      this.lines.push(message.text());
      if (message.type() === 'error') this.errors.push(`console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => this.errors.push(`page error: ${error.message}`));
  }

  /// Navigates to the page (`query` as "?autoplay") and waits for the game's first frame; what
  /// the console said before is forgotten.
  async open(query = '') {
    this.lines = [];
    await this.page.goto(`/index.html${query}`);
    await this.waitForLine(FIRST_FRAME);
  }

  /// Waits until a console line holds `text`; returns the line.
  async waitForLine(text, timeout = 60_000) {
    await expect
      .poll(() => this.lines.some((line) => line.includes(text)), { message: `a console line with "${text}"`, timeout })
      .toBe(true);
    return this.lines.find((line) => line.includes(text));
  }

  /// The trace's lines so far (?trace) of one kind ("shown", "sound") about one name.
  traced(kind, name) {
    return this.lines
      .filter((line) => line.startsWith('{"'))
      .map((line) => JSON.parse(line))
      .filter((line) => line.kind === kind && line.name === name);
  }

  /// Waits until the trace has a line of `kind` about `name`.
  async waitForTraced(kind, name, timeout = 60_000) {
    await expect
      .poll(() => this.traced(kind, name).length, { message: `a trace line: ${kind} ${name}`, timeout })
      .toBeGreaterThan(0);
  }

  /// The game's screen in its units: { width, height }.
  async screenUnits() {
    const box = await this.page.locator('#canvas').boundingBox();
    const frame = letterbox(box.width, box.height);
    return { width: frame.width, height: frame.height };
  }

  /// A tap at a point of the screen (origin at its bottom left), through the letterbox.
  async tapAt(x, y) {
    const box = await this.page.locator('#canvas').boundingBox();
    const frame = letterbox(box.width, box.height);
    await this.page.touchscreen.tap(box.x + frame.x + x * frame.scale, box.y + frame.y + (frame.height - y) * frame.scale);
  }

  /// The main page's tap-to-start button covers the lower half of the screen.
  async tapToStart() {
    const screen = await this.screenUnits();
    await this.tapAt(screen.width / 2, screen.height / 4);
  }

  /// The page's screenshot, with its pixels read at points of the reference frame.
  async screenshot() {
    const png = await this.page.screenshot();
    const picture = decodePng(png);
    const viewport = this.page.viewportSize();
    const ratio = picture.width / viewport.width;
    const box = await this.page.locator('#canvas').boundingBox();
    const frame = letterbox(box.width, box.height);
    return {
      png,
      /// [r, g, b] at a point of the screen.
      at(x, y) {
        const px = (box.x + frame.x + x * frame.scale) * ratio;
        const py = (box.y + frame.y + (frame.height - y) * frame.scale) * ratio;
        return picture.pixel(Math.min(Math.round(px), picture.width - 1), Math.min(Math.round(py), picture.height - 1));
      },
    };
  }

  /// The stored settings as the browser keeps them (IndexedDB, as the page's file system writes
  /// it), or null when none are stored yet.
  storedSettings() {
    return this.page.evaluate(
      (file) =>
        new Promise((done) => {
          const request = indexedDB.open('/data');
          request.onerror = () => done(null);
          request.onsuccess = () => {
            const db = request.result;
            const finish = (text) => {
              db.close();
              done(text);
            };
            if (!db.objectStoreNames.contains('FILE_DATA')) return finish(null);
            const read = db.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
            read.onsuccess = () => finish(read.result ? new TextDecoder().decode(read.result.contents) : null);
            read.onerror = () => finish(null);
          };
        }),
      SETTINGS,
    );
  }

  /// Waits until the browser's storage holds settings that `accept` (text -> bool) takes.
  async waitForStoredSettings(accept, message) {
    await expect.poll(async () => accept(await this.storedSettings()), { message, timeout: 15_000 }).toBe(true);
  }
}

/// Where the game's screen sits in a surface, as the game places it: all of it up to 3:4, a
/// centred 3:4 part of a wider one; its size in units, and surface pixels per unit.
function letterbox(width, height) {
  const screenWidth = Math.min(width, height * 0.75);
  const scale = Math.min(screenWidth / REFERENCE.width, height / REFERENCE.height);
  return { scale, x: (width - screenWidth) / 2, y: 0, width: screenWidth / scale, height: height / scale };
}

/// The stored settings' integer at `key`, or undefined when the text holds no such number.
export function storedInt(text, key) {
  if (text === null) return undefined;
  try {
    const value = JSON.parse(text)[key];
    return Number.isInteger(value) ? value : undefined;
  } catch {
    return undefined;
  }
}
