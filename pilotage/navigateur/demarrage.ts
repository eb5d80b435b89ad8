// What the built page (dist/) loads at start, for the checks that keep on-demand code out of it.
import { readFileSync } from 'node:fs';
import { dirname, join, normalize } from 'node:path';

/** The files the page loads before running: entry scripts, preloads and their static imports. */
export function chargesAuDemarrage(dist: string): string[] {
  const html = readFileSync(join(dist, 'index.html'), 'utf8');
  const a_voir = [
    ...[...html.matchAll(/<script[^>]+type="module"[^>]*src="([^"]+)"/g)].map((m) => m[1]),
    ...[...html.matchAll(/<link[^>]+rel="modulepreload"[^>]*href="([^"]+)"/g)].map((m) => m[1]),
  ].map((chemin) => normalize(join(dist, chemin)));
  const vus = new Set<string>();
  while (a_voir.length > 0) {
    const fichier = a_voir.pop() as string;
    if (vus.has(fichier)) continue;
    vus.add(fichier);
    const texte = readFileSync(fichier, 'utf8');
    // Static imports only: `import(...)` loads on demand and is not followed.
    for (const m of texte.matchAll(/(?:\bfrom\s*|\bimport\s*)["'`](\.{1,2}\/[^"'`]+\.js)["'`]/g)) {
      a_voir.push(normalize(join(dirname(fichier), m[1])));
    }
  }
  return [...vus];
}
