import { defineConfig } from 'vitest/config';
import { fileURLToPath } from 'node:url';

// The Debian package, built once by the first hook and inspected with dpkg's own tools.
export default defineConfig({
  root: fileURLToPath(new URL('../..', import.meta.url)),
  test: {
    include: ['tests/paquet/**/*.test.ts'],
    environment: 'node',
    testTimeout: 30_000,
    // Stripping the host and dpkg-shlibdeps take a while on a busy machine.
    hookTimeout: 600_000,
  },
});
