import { describe, expect, it } from 'vitest';
import type { CriteresListe } from '../liste';
import type { Fiche } from '../definitions/types';
import { triApresClic, trierParModification } from './tri';

const TOUT: CriteresListe = { recherche: '', filtreStatut: 'TOUS', triSens: 'desc' };

describe('list criteria', () => {
  it.each<[Partial<CriteresListe>, object]>([
    [{}, { triColonne: 'x', triSens: 'asc' }],
    [
      { triColonne: 'x', triSens: 'asc' },
      { triColonne: 'x', triSens: 'desc' },
    ],
    [
      { triColonne: 'x', triSens: 'desc' },
      { triColonne: 'x', triSens: 'asc' },
    ],
    [
      { triColonne: 'y', triSens: 'desc' },
      { triColonne: 'x', triSens: 'asc' },
    ],
  ])('a click on "x" after %j sorts %j', (avant, apres) => {
    expect(triApresClic({ ...TOUT, ...avant }, 'x')).toEqual(apres);
  });

  it('puts the most recently modified first', () => {
    const fiches = ['2026-11-02T08:00:00.000Z', '2026-11-10T08:00:00.000Z', '2026-11-05T08:00:00.000Z'].map(
      (modifie_le, i) => ({ id: String(i), modifie_le }) as Fiche,
    );
    expect(trierParModification(fiches).map((f) => f.id)).toEqual(['1', '2', '0']);
  });
});
