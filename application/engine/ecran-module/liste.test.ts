import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions';
import type { ModuleDefinition } from '../definitions/types';
import { exemples, fiche } from './fiches-test';
import { calculerListeAffichee, FILTRE_TOUS, triApresClic, type CriteresListe } from './liste';

const [, MODULE2, , , MODULE5] = MODULES;
const TOUT: CriteresListe = { recherche: '', filtreStatut: FILTRE_TOUS, triColonne: null, triSens: 'desc' };

function valeurs(module: ModuleDefinition, criteres: Partial<CriteresListe>, cle: string, fiches = exemples(module)) {
  return calculerListeAffichee(fiches, module, { ...TOUT, ...criteres }).map((f) => f[cle]);
}

describe('displayed list', () => {
  it('searches without accents or case, in every value including metadata', () => {
    const liste = [
      fiche(MODULE2, { designation: 'Pose Eau froide' }),
      fiche(MODULE2, { designation: 'Tuyau', categorie: 'Réseau PVC' }),
      fiche(MODULE2, { designation: 'Robinet' }),
    ];
    expect(valeurs(MODULE2, { recherche: '  EAU ' }, 'designation', liste)).toEqual(['Pose Eau froide', 'Tuyau']);
    const melange = [...exemples(MODULE2), ...liste];
    expect(calculerListeAffichee(melange, MODULE2, { ...TOUT, recherche: 'true' }).map((f) => f.id)).toEqual([
      'ex-module2-1',
      'ex-module2-2',
      'ex-module2-3',
    ]);
  });

  it('keeps the records whose status equals the filter, together with the search', () => {
    const liste = exemples(MODULE5);
    expect(valeurs(MODULE5, { filtreStatut: 'Validé' }, 'numero_piece', liste)).toHaveLength(3);
    expect(valeurs(MODULE5, { filtreStatut: 'À pointer' }, 'numero_piece', liste)).toEqual([]);
    expect(valeurs(MODULE5, { filtreStatut: 'Validé', recherche: 'COLLE' }, 'numero_piece', liste)).toEqual([
      'CAI-SPX-302',
    ]);
  });

  it.each([
    // A computed value that is not an amount sorts as text.
    [1, 'marge_unitaire', 'asc', [16000, 63000, 90000]],
    [1, 'prix_unitaire', 'asc', [20000, 85000, 120000]],
    [1, 'prix_unitaire', 'desc', [120000, 85000, 20000]],
    [0, 'date_fin_prevue', 'asc', ['29/11/2026', '30/11/2026', '05/12/2026']],
    [0, 'date_fin_prevue', 'desc', ['05/12/2026', '30/11/2026', '29/11/2026']],
  ] as const)('module %i sorted by %s %s', (position, cle, sens, attendus) => {
    expect(valeurs(MODULES[position], { triColonne: cle, triSens: sens }, cle)).toEqual(attendus);
  });

  it('orders text by value, not by character code, and 63000 before 9000', () => {
    const liste = [
      fiche(MODULE2, { prix_unitaire: 9000, cout_revient: 0 }),
      fiche(MODULE2, { prix_unitaire: 63000, cout_revient: 0 }),
    ];
    expect(valeurs(MODULE2, { triColonne: 'marge_unitaire', triSens: 'asc' }, 'marge_unitaire', liste)).toEqual([
      63000, 9000,
    ]);
    const noms = ['éclair', 'Zinc', 'abri'].map((n) => fiche(MODULE2, { designation: n }));
    expect(valeurs(MODULE2, { triColonne: 'designation', triSens: 'asc' }, 'designation', noms)).toEqual([
      'abri',
      'éclair',
      'Zinc',
    ]);
  });

  it('keeps equal keys in their loaded order whatever the direction', () => {
    const liste = ['a', 'b', 'c'].map((code) => fiche(MODULE5, { numero_piece: code, montant_entree: 5 }));
    for (const sens of ['asc', 'desc'] as const) {
      expect(valeurs(MODULE5, { triColonne: 'montant_entree', triSens: sens }, 'numero_piece', liste)).toEqual([
        'a',
        'b',
        'c',
      ]);
    }
  });

  it('sorts a new column ascending and reverses the current one', () => {
    expect(triApresClic({ ...TOUT, triColonne: null }, 'x')).toEqual({ triColonne: 'x', triSens: 'asc' });
    expect(triApresClic({ ...TOUT, triColonne: 'x', triSens: 'asc' }, 'x')).toEqual({
      triColonne: 'x',
      triSens: 'desc',
    });
    expect(triApresClic({ ...TOUT, triColonne: 'y', triSens: 'desc' }, 'x')).toEqual({
      triColonne: 'x',
      triSens: 'asc',
    });
  });
});
