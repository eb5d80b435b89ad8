import { defineConfig } from 'vitest/config';
import { fileURLToPath } from 'node:url';

// Browser tests: Debian's Chromium on the built application (dist/) served from 127.0.0.1.
// One file at a time: each test starts its own Chromium and the machine has two cores.
export default defineConfig({
  root: fileURLToPath(new URL('../..', import.meta.url)),
  test: {
    include: ['tests/navigateur/**/*.test.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 90_000,
    hookTimeout: 60_000,
    // Polls end as soon as they hold; the long limit is for a busy machine.
    expect: { poll: { timeout: 15_000 } },
  },
});
