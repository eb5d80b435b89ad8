import { defineConfig, type Plugin } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { readFileSync } from 'node:fs';

// Nothing serves the build's assets under Node: a font imported for its address becomes a
// data URL there, which fetch reads as it reads the served file in a browser.
const policesEnDonnees: Plugin = {
  name: 'polices-en-donnees',
  enforce: 'pre',
  load(id) {
    if (!id.endsWith('.ttf?url')) return null;
    const octets = readFileSync(id.slice(0, -'?url'.length));
    return `export default ${JSON.stringify(`data:font/ttf;base64,${octets.toString('base64')}`)};`;
  },
};

// Unit and component tests that sit beside the application code.
// Component tests choose their DOM with a "@vitest-environment jsdom" comment.
export default defineConfig({
  plugins: [react(), policesEnDonnees],
  test: {
    include: ['application/**/*.test.{ts,tsx}', 'scripts/**/*.test.mjs'],
    environment: 'node',
    setupFiles: ['application/essai-attentes.ts'],
    testTimeout: 30_000,
    // Polls end as soon as they hold; the long limit is for a busy machine.
    expect: { poll: { timeout: 10_000 } },
  },
});
