import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';
import { DOSSIER_HARNAIS } from './dossier';

// A test-only page that mounts the document components on example records, built apart from
// the application (into the temporary folder, never shipped).
export default defineConfig({
  root: fileURLToPath(new URL('.', import.meta.url)),
  base: './',
  publicDir: false,
  plugins: [react()],
  // The PDF worker loads the builder and its fonts as two assets of their own.
  worker: { format: 'es' },
  logLevel: 'warn',
  build: {
    outDir: DOSSIER_HARNAIS,
    emptyOutDir: true,
    target: 'es2022',
  },
});
