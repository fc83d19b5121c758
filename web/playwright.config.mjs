// The page's browser tests: Debian's Chromium, headless (CI has no display).
import { defineConfig } from '@playwright/test';

export default defineConfig({
  testDir: 'tests/browser',
  fullyParallel: true,
  workers: 6,
  timeout: 90_000,
  expect: { timeout: 5_000 },
  forbidOnly: true,
  reporter: [['list']],
  use: {
    browserName: 'chromium',
    headless: true,
    launchOptions: { executablePath: process.env.MIRROWIN_CHROMIUM ?? '/usr/bin/chromium' },
    actionTimeout: 10_000,
    navigationTimeout: 15_000,
  },
});
