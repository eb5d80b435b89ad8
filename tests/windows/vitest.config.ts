import { defineConfig } from 'vitest/config';
import { fileURLToPath } from 'node:url';

// The Windows deliverables of build-windows/ (make windows) run under Wine, each test file in its
// own temporary prefix (tests/windows/outils/wine.ts).
export default defineConfig({
  root: fileURLToPath(new URL('../..', import.meta.url)),
  test: {
    include: ['tests/windows/**/*.test.ts'],
    environment: 'node',
    testTimeout: 120_000,
    // A prefix takes 7 to 15 s to create and a few more to stop; much longer on a busy machine.
    hookTimeout: 600_000,
  },
});
