// The page's browser tests: the system's Chromium as a phone (touch, portrait), the built page
// served by serve.mjs. BROCHETTE_PAGE_DIR names the page folder (default ../build-web/page),
// BROCHETTE_CHROMIUM the browser (default: chromium on the PATH), BROCHETTE_TEST_PORT the port.
import { defineConfig, devices } from '@playwright/test';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumArgs, chromiumPath } from './browser.mjs';

const here = fileURLToPath(new URL('.', import.meta.url));
const pageDir = resolve(here, process.env.BROCHETTE_PAGE_DIR ?? join('..', 'build-web', 'page'));
const port = Number(process.env.BROCHETTE_TEST_PORT ?? 8731);
const address = `http://127.0.0.1:${port}`;

export default defineConfig({
  testDir: 'tests',
  testMatch: '*.test.mjs',
  // The game draws in software: a level played by the automatic player takes about half a minute.
  timeout: 150_000,
  expect: { timeout: 60_000 },
  fullyParallel: false,
  workers: 1,
  retries: 0,
  forbidOnly: true,
  reporter: [['list'], ['html', { open: 'never', outputFolder: 'playwright-report' }]],
  outputDir: 'test-results',
  use: {
    ...devices['Pixel 7'],
    baseURL: address,
    trace: 'off',
    screenshot: 'off',
    launchOptions: {
      executablePath: chromiumPath,
      args: chromiumArgs,
    },
  },
  projects: [{ name: 'phone' }],
  webServer: {
    command: `node serve.mjs "${pageDir}" ${port}`,
    cwd: here,
    url: `${address}/index.html`,
    reuseExistingServer: false,
    stdout: 'pipe',
    timeout: 30_000,
  },
});
