import { defineConfig } from 'vitest/config';
import { fileURLToPath } from 'node:url';

// The user guide's pictures (`make captures`): the built application in Chromium, written to
// docs/captures/. Kept out of the test suites: it proves nothing, it only draws.
export default defineConfig({
  root: fileURLToPath(new URL('../../..', import.meta.url)),
  test: {
    include: ['tests/navigateur/guide/*.captures.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 120_000,
    hookTimeout: 60_000,
  },
});
