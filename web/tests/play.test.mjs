// Playing the page as a phone's player does: a tap starts the game, the automatic player plays
// the first level through, and the progress survives a reload.
import { expect, test } from '@playwright/test';
import { GamePage, storedInt } from './game-page.mjs';

test('a tap on the main page starts the first level', async ({ page }) => {
  const game = new GamePage(page);
  await game.open();
  expect(game.lines.some((line) => line.includes('Game Started'))).toBe(false);
  await game.tapToStart();
  await game.waitForLine('Game Started level:- 1');
  expect(game.errors).toEqual([]);
});

test('the automatic player completes the first level on a drawn track, and a reload starts the second', async ({ page }, testInfo) => {
  const game = new GamePage(page);
  await game.open('?autoplay&trace');
  await game.waitForLine('Game Started level:- 1');
  // The run's screen comes up after the order has been shown: the level label and the joystick.
  await game.waitForTraced('shown', 'joyStick');
  const shot = await game.screenshot();
  await testInfo.attach('running', { body: shot.png, contentType: 'image/png' });
  expect(trackShare(shot), 'the share of the track strip that is the track orange').toBeGreaterThan(0.3);
  expect(blackShare(shot), 'the share of the frame that is black').toBeLessThan(0.05);
  expect(joystickRingLit(shot), 'the joystick ring is light all round').toBe(true);

  await game.waitForLine('Game complete level:- 1', 120_000);
  expect(game.errors).toEqual([]);
  await game.waitForStoredSettings((text) => storedInt(text, 'LevelCounter') === 2, 'level 2 stored');

  await game.open();
  await game.tapToStart();
  await game.waitForLine('Game Started level:- 2');
  expect(game.errors).toEqual([]);
});

/// The orange of the track's tiles (lit or in shade), not the beige of the walls beside it.
function isTrackOrange([r, g, b]) {
  return r > 170 && g > 0.45 * r && g < 0.8 * r && b < 0.5 * r;
}

/// Over the strip the camera looks down along, behind the character.
function trackShare(shot) {
  let orange = 0, all = 0;
  for (let y = 500; y <= 1400; y += 20)
    for (let x = 380; x <= 700; x += 20, all++) if (isTrackOrange(shot.at(x, y))) orange++;
  return orange / all;
}

function blackShare(shot) {
  let black = 0, all = 0;
  for (let y = 10; y < 1920; y += 40)
    for (let x = 10; x < 1080; x += 40, all++) if (Math.max(...shot.at(x, y)) < 24) black++;
  return black / all;
}

/// The joystick's base (320 units across, centred at 540, 210) has its light ring 145 to 150
/// units out, over the track; the handle, pushed to the side, may hide a little of it.
function joystickRingLit(shot) {
  let lit = 0;
  for (let step = 0; step < 16; step++) {
    const angle = (step * Math.PI) / 8;
    if (Math.min(...shot.at(540 + 147 * Math.cos(angle), 210 + 147 * Math.sin(angle))) >= 200) lit++;
  }
  return lit >= 12;
}
