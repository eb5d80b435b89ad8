import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions';
import type { ModuleDefinition } from '../definitions/types';
import { colonnesEtroites, totalColonne } from './colonnes-etroites';
import { fiche } from './fiches-test';

describe('narrow list columns', () => {
  it.each([
    [
      'module1',
      [
        ['numero_chantier', 'Réf.', 'gauche'],
        ['date_intervention', 'Date', 'centre'],
        ['montant_total', 'Total facture', 'droite'],
      ],
    ],
    [
      'module2',
      [
        ['code_tarif', 'Code barème', 'gauche'],
        ['designation', 'Prestation', 'gauche'],
        ['cout_revient', 'Coût', 'droite'],
      ],
    ],
    [
      'module3',
      [
        ['code_article', 'Code matériel', 'gauche'],
        ['designation', 'Tuyau', 'gauche'],
        ['prix_unitaire', 'Prix', 'droite'],
      ],
    ],
    [
      'module4',
      [
        ['code_contact', 'Code fiche', 'gauche'],
        ['nom_complet', 'Nom / Raison', 'gauche'],
        ['statut', 'Relation', 'centre'],
      ],
    ],
    [
      'module5',
      [
        ['numero_piece', 'Réf.', 'gauche'],
        ['date_operation', 'Date', 'centre'],
        ['montant_entree', 'Entrée caisse', 'droite'],
      ],
    ],
  ])('%s shows %j', (id, attendues) => {
    const module = MODULES.find((m) => m.id === id)!;
    expect(colonnesEtroites(module).map((c) => [c.cle, c.entete, c.alignement])).toEqual(attendues);
  });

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
    expect(colonnesEtroites(module).map((c) => c.cle)).toEqual(attendues);
  });

  it('sums an amount column, skipping what is not a number', () => {
    const module = MODULES[4];
    const fiches = [12.345, '7', 'abc', '', 2000.5].map((v) => fiche(module, { montant_entree: v }));
    expect(totalColonne(fiches, 'montant_entree', 'FCFA')).toBe('2 020 FCFA');
  });
});
