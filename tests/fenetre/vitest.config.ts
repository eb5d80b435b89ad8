import { defineConfig } from 'vitest/config';

// The real desktop window under Xvfb, driven by WebKitWebDriver: one host at a time.
export default defineConfig({
  test: {
    include: ['tests/fenetre/**/*.test.ts'],
    environment: 'node',
    fileParallelism: false,
    // A guard against a hang only: the two-device paths take over a minute on a loaded machine.
    testTimeout: 180_000,
    hookTimeout: 60_000,
    // Polls end as soon as they hold; the long limit is for a busy machine.
    expect: { poll: { timeout: 15_000 } },
  },
});
