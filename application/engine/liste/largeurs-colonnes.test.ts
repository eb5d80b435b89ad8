import { describe, expect, it } from 'vitest';
import { largeurPremiereColonne, repartirColonnesLibres, type MesuresPremiereColonne } from './largeurs-colonnes';

// A font of 7 px per character, headings of 6, totals of 8; a badge of 30 and 10 px of padding.
const mesures = (empile: boolean): MesuresPremiereColonne => ({
  texte: (t) => [...t].length * 7,
  entete: (m) => [...m].length * 6,
  pied: (t) => [...t].length * 8,
  badge: { largeur: 30, empile },
  marges: 10,
});
const ligne = (texte: string, exemple = false) => ({ texte, exemple });

describe('width of the first list column', () => {
  it.each([
    ['the widest reference', [ligne('SPX-1'), ligne('SPX-2026-001')], false, 12 * 7 + 10],
    ['a reference of 16 characters whole', [ligne('SPX-2026-0417-BX')], false, 16 * 7 + 10],
    ['a longer one cut after 16 characters', [ligne('SPX-2026-0417-BX-SUITE')], false, 16 * 7 + 10],
    ['an example with its badge before the text', [ligne('SPX-2026-001', true)], false, 12 * 7 + 30 + 10],
    ['an example with its badge above the text', [ligne('SPX-2026-001', true)], true, 12 * 7 + 10],
    ['a badge wider than the text above it', [ligne('A', true)], true, 30 + 10],
    ['the badge counted only on examples', [ligne('SPX-2026-0417-BX'), ligne('X', true)], false, 16 * 7 + 10],
    ["no record: the heading's longest word", [], false, 'Réf.'.length * 6 + 10],
  ])('%s', (_cas, lignes, empile, attendue) => {
    expect(largeurPremiereColonne(lignes, 'Réf. n°', undefined, mesures(empile))).toBe(attendue);
  });

  it('is never narrower than the totals of the narrow list', () => {
    expect(largeurPremiereColonne([ligne('R-1')], 'Réf.', 'Total (2000)', mesures(true))).toBe(12 * 8 + 10);
  });

  it('counts characters, not UTF-16 units', () => {
    expect(largeurPremiereColonne([ligne('𝟙'.repeat(20))], '', undefined, mesures(false))).toBe(16 * 7 + 10);
  });
});

describe('free-text columns', () => {
  const nom = { minimum: 110, poids: 2 };
  const travaux = { minimum: 75, poids: 1 };
  const materiau = { minimum: 80, poids: 1 };
  it.each([
    ['each heading whole, the rest twice as much to the name', 325, [nom, travaux, materiau], [140, 90, 95]],
    ['room for the headings only', 265, [nom, travaux, materiau], [110, 75, 80]],
    ['not even for the headings: all shrink alike', 106, [nom, travaux, materiau], [44, 30, 32]],
    ['one column takes it all', 300, [travaux], [300]],
  ])('%s', (_cas, disponible, colonnes, attendues) => {
    expect(repartirColonnesLibres(disponible, colonnes)).toEqual(attendues);
  });
});
