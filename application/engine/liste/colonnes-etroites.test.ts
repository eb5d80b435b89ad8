import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions';
import type { ModuleDefinition } from '../definitions/types';
import { colonnesEtroites } from '../liste';
import { totalColonne } from './totaux';
import { fiche } from './essai-fiches';

// The product's five modules are checked with the engine; here, the rule's corners.
describe('narrow list columns', () => {
  const base: ModuleDefinition = { ...MODULES[0], colonnes: [] };
  it.each([
    // No columns: the first three fields, the amount replacing the last one taken.
    [
      {
        colonnes: [],
        champs: [
          { cle: 'a', libelle: 'A' },
          { cle: 'b', libelle: 'B' },
          { cle: 'm', libelle: 'M', type: 'montant' },
          { cle: 'c', libelle: 'C' },
        ],
      },
      ['a', 'b', 'm'],
    ],
    // A status and an amount: name, amount, status.
    [
      {
        colonnes: ['a', 'b', 'c', 's', 'm'],
        champs: [
          { cle: 'a', libelle: 'A' },
          { cle: 'b', libelle: 'B' },
          { cle: 'c', libelle: 'C' },
          { cle: 's', libelle: 'S', type: 'statut' },
          { cle: 'm', libelle: 'M', type: 'montant' },
        ],
      },
      ['a', 'm', 's'],
    ],
    // Only two candidates: nothing is invented.
    [
      {
        colonnes: ['a', 'm'],
        champs: [
          { cle: 'a', libelle: 'A' },
          { cle: 'm', libelle: 'M', type: 'montant' },
        ],
      },
      ['a', 'm'],
    ],
    // The first column is never taken as the amount.
    [
      {
        colonnes: ['m', 'a', 'b', 'c'],
        champs: [
          { cle: 'm', libelle: 'M', type: 'montant' },
          { cle: 'a', libelle: 'A' },
          { cle: 'b', libelle: 'B' },
          { cle: 'c', libelle: 'C' },
        ],
      },
      ['m', 'a', 'b'],
    ],
  ] as const)('%# picks %j', (changement, attendues) => {
    const module = { ...base, ...changement } as unknown as ModuleDefinition;
    expect(colonnesEtroites(module).map((c) => c.champ.cle)).toEqual(attendues);
  });

  it('sums an amount column, skipping what is not a number', () => {
    const module = MODULES[4];
    const fiches = [12.345, '7', 'abc', '', 2000.5].map((v) => fiche(module, { montant_entree: v }));
    expect(totalColonne(fiches, 'montant_entree', 'FCFA')).toBe('2 020 FCFA');
  });
});
