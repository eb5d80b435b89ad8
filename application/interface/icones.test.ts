import { describe, expect, it } from 'vitest';
import { readFileSync, readdirSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { NOMS_ICONES } from './icones';

const dossier = fileURLToPath(new URL('../public/icones/', import.meta.url));

describe('jeu d’icônes', () => {
  it('fournit un SVG pour chaque nom, et rien de plus', () => {
    const fichiers = readdirSync(dossier)
      .filter((f) => f.endsWith('.svg'))
      .map((f) => f.slice(0, -4));
    expect(fichiers.sort()).toEqual([...NOMS_ICONES].sort());
  });

  it.each(NOMS_ICONES)('%s est un SVG 24 × 24 qui suit la couleur du texte', (nom) => {
    const texte = readFileSync(`${dossier}${nom}.svg`, 'utf8');
    expect(texte).toMatch(
      /^<svg xmlns="http:\/\/www\.w3\.org\/2000\/svg" viewBox="0 0 24 24"[^>]*stroke="currentColor"/,
    );
    expect(texte.trim().endsWith('</svg>')).toBe(true);
  });
});
