import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { decrireCycles, grapheDossiers, trouverCycles } from './verifier-cycles.mjs';

let racine;
function arbre(fichiers) {
  racine = mkdtempSync(join(tmpdir(), 'korvex-cycles-'));
  for (const [chemin, texte] of Object.entries(fichiers)) {
    mkdirSync(dirname(join(racine, chemin)), { recursive: true });
    writeFileSync(join(racine, chemin), texte);
  }
  const graphe = grapheDossiers(racine);
  return decrireCycles(graphe, trouverCycles(graphe));
}
afterEach(() => rmSync(racine, { recursive: true, force: true }));

describe('cycles between top folders', () => {
  it('names a cycle through three folders with the files that close it', () => {
    expect(
      arbre({
        'engine/a.ts': "import { b } from '../access/b';\nexport const a = b;",
        'access/b.tsx': "export { c as b } from '../documents/c';",
        'documents/c.ts': "import type { a } from '../engine/a';\nexport const c = 1;",
      }),
    ).toEqual([
      'cycle entre access, documents, engine : access → documents (access/b.tsx); ' +
        'documents → engine (documents/c.ts); engine → access (engine/a.ts)',
    ]);
  });

  it.each([
    [
      'a layered tree',
      { 'coque/a.ts': "import '../engine/b';", 'engine/b.ts': "import '../resultat';", 'resultat.ts': '' },
    ],
    ['imports inside one folder', { 'engine/a.ts': "import './b';", 'engine/b.ts': "import './a';" }],
    [
      'a test that brings folders together',
      { 'engine/a.test.ts': "import '../coque/c';", 'coque/c.ts': "import '../engine/a';", 'engine/a.ts': '' },
    ],
  ])('accepts %s', (_nom, fichiers) => {
    expect(arbre(fichiers)).toEqual([]);
  });

  it('sees dynamic imports', () => {
    expect(
      arbre({
        'engine/a.ts': "const m = () => import('../coque/c');",
        'coque/c.ts': "import '../engine/a';",
      }),
    ).toHaveLength(1);
  });
});
