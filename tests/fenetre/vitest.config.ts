import { defineConfig } from 'vitest/config';

// The real desktop window under Xvfb, driven by WebKitWebDriver: one host at a time.
export default defineConfig({
  test: {
    include: ['tests/fenetre/**/*.test.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 60_000,
  },
});
