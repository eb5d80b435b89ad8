import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';

const racine = fileURLToPath(new URL('./application', import.meta.url));

// The page is served from the host's asset table and from the sharing server under any
// path, so every reference stays relative ("./assets/...").
export default defineConfig({
  root: racine,
  base: './',
  publicDir: 'public',
  plugins: [react()],
  // The PDF worker loads the builder and its fonts as two assets of their own.
  worker: { format: 'es' },
  build: {
    outDir: fileURLToPath(new URL('./dist', import.meta.url)),
    emptyOutDir: true,
    assetsDir: 'assets',
    target: 'es2022',
  },
});
