import { defineConfig } from 'vitest/config';
import { fileURLToPath } from 'node:url';

// Browser benchmarks: they print figures and assert nothing about time.
export default defineConfig({
  root: fileURLToPath(new URL('../..', import.meta.url)),
  test: {
    include: ['bench/navigateur/**/*.mesure.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 600_000,
    hookTimeout: 120_000,
  },
});
