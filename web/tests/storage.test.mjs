// The settings the page keeps in the browser's storage: a switch survives a reload, and a stored
// file the game cannot read leaves it on its defaults.
import { expect, test } from '@playwright/test';
import { GamePage, storedInt } from './game-page.mjs';

// The main page's sound switch: 180 units across, 130 units in from the screen's top right corner.
async function tapSoundSwitch(game) {
  const screen = await game.screenUnits();
  await game.tapAt(screen.width - 130, screen.height - 130);
}

test('the sound switch tapped off stays off after a reload', async ({ page }) => {
  const game = new GamePage(page);
  await game.open('?trace');
  expect(game.traced('sound', 'Theme'), 'the theme plays while the sound is on').not.toEqual([]);
  await tapSoundSwitch(game);
  await game.waitForTraced('shown', 'soundOffButton');
  await game.waitForStoredSettings((text) => storedInt(text, 'IsPlayMusic') === 0, 'the sound stored off');

  await game.open('?trace');
  // The switch comes up off: no theme, and a tap turns it back on.
  expect(game.traced('sound', 'Theme')).toEqual([]);
  await tapSoundSwitch(game);
  await game.waitForTraced('shown', 'soundOnButton');
  expect(game.traced('shown', 'soundOffButton')).toEqual([]);
  expect(game.errors).toEqual([]);
});

test('a stored settings file that does not parse is reported, and the game starts on the defaults', async ({ page }) => {
  const game = new GamePage(page);
  await game.open('?trace');
  // Progress and a switch away from the defaults, then the file garbled over them.
  await page.evaluate(() => {
    FS.writeFile('/data/settings.json', '{"LevelCounter": 3, "LevelManager": 2, "IsPlayMusic": 0}\n');
    Module.brochetteFlushStorage();
  });
  await game.waitForStoredSettings((text) => storedInt(text, 'LevelCounter') === 3, 'level 3 stored');
  await game.open('?trace');
  expect(game.traced('sound', 'Theme'), 'the stored switch is read').toEqual([]);
  await page.evaluate(() => {
    FS.writeFile('/data/settings.json', '{"LevelCounter": 3, \u0000\u00ff garbage');
    Module.brochetteFlushStorage();
  });
  await game.waitForStoredSettings((text) => text !== null && text.includes('garbage'), 'the garbage stored');

  await game.open('?trace');
  await game.waitForLine(
    '[error] The stored settings in /data/settings.json cannot be read; they were moved to /data/settings.json',
  );
  expect(game.traced('sound', 'Theme'), 'the sound is on again').not.toEqual([]);
  await game.tapToStart();
  await game.waitForLine('Game Started level:- 1');
});
