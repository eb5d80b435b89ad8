// The PDF builder and its fonts stay out of what the page loads at start: nothing reachable
// from index.html by static imports may carry them. Reads the built application (dist/).
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { chargesAuDemarrage } from '../../pilotage/navigateur/demarrage';

const DIST = fileURLToPath(new URL('../../dist', import.meta.url));

// Present in the builder's code and in its font store, never in ours.
const MARQUES_CONSTRUCTEUR = [
  'PDFDocument',
  '/FontFile2',
  '"Roboto-Regular.ttf":`AAEAAA',
  'Roboto-Regular.ttf":"AAEAAA',
];

function constructeurCharge(dist: string): string[] {
  const trouves: string[] = [];
  for (const fichier of chargesAuDemarrage(dist)) {
    if (/(pdfmake|vfs_fonts)[^/]*\.js$/.test(fichier)) trouves.push(fichier);
    const texte = readFileSync(fichier, 'utf8');
    for (const marque of MARQUES_CONSTRUCTEUR) if (texte.includes(marque)) trouves.push(`${marque} dans ${fichier}`);
  }
  return trouves;
}

describe('start bundle', () => {
  it('loads neither the PDF builder nor its fonts at start (dist/ built by npx vite build)', () => {
    expect(existsSync(join(DIST, 'index.html'))).toBe(true);
    expect(constructeurCharge(DIST)).toEqual([]);
    const fichiers = chargesAuDemarrage(DIST);
    const octets = fichiers.reduce((total, f) => total + readFileSync(f).length, 0);
    console.log(`Démarrage : ${fichiers.length} fichier(s) JS, ${(octets / 1024).toFixed(1)} Kio`);
  });

  it('catches a builder imported statically, through a preload or a chunk, and not one loaded on demand', () => {
    const dist = mkdtempSync(join(tmpdir(), 'korvex-demarrage-'));
    try {
      mkdirSync(join(dist, 'assets'));
      const ecrire = (nom: string, texte: string) => writeFileSync(join(dist, nom), texte);
      ecrire('assets/pdfmake.min-x.js', 'export class PDFDocument{}');
      ecrire('assets/commun-x.js', 'import{a}from"./pdfmake.min-x.js";export const b=a;');
      ecrire('assets/index-x.js', 'import("./pdfmake.min-x.js");');
      ecrire('index.html', '<script type="module" crossorigin src="./assets/index-x.js"></script>');
      expect(constructeurCharge(dist)).toEqual([]);
      ecrire('assets/index-x.js', 'import{b}from"./commun-x.js";');
      expect(constructeurCharge(dist)).toContain(join(dist, 'assets/pdfmake.min-x.js'));
      ecrire('assets/index-x.js', '');
      ecrire(
        'index.html',
        '<script type="module" src="./assets/index-x.js"></script><link rel="modulepreload" href="./assets/pdfmake.min-x.js">',
      );
      expect(constructeurCharge(dist).length).toBeGreaterThan(0);
    } finally {
      rmSync(dist, { recursive: true, force: true });
    }
  });
});
