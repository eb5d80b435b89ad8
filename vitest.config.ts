import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';

// Unit and component tests that sit beside the application code.
// Component tests choose their DOM with a "@vitest-environment jsdom" comment.
export default defineConfig({
  plugins: [react()],
  test: {
    include: ['application/**/*.test.{ts,tsx}', 'scripts/**/*.test.mjs'],
    environment: 'node',
    setupFiles: ['application/essai-attentes.ts'],
    testTimeout: 30_000,
    // Polls end as soon as they hold; the long limit is for a busy machine.
    expect: { poll: { timeout: 10_000 } },
  },
});
