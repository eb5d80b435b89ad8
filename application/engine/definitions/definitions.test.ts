import { describe, expect, it } from 'vitest';
import { avecChampsCalcules, libelleFiche } from '../champs/valeurs';
import { formatMonnaie } from '../champs/nombres';
import { codeAuto } from './calculs';
import { MODULES, trouverModuleParId, trouverModuleParTable } from './modules';
import type { ModuleDefinition, ValeursFiche } from './types';

function exemplesCalcules(module: ModuleDefinition): ValeursFiche[] {
  return (module.exemples ?? []).map((e) => avecChampsCalcules(module, e));
}

function cartes(module: ModuleDefinition, fiches: readonly ValeursFiche[]): string[] {
  return module.indicateurs.map((i) => {
    const v = i.formule(fiches);
    return i.estMontant ? formatMonnaie(v) : String(v);
  });
}

function module(id: string): ModuleDefinition {
  const m = trouverModuleParId(id);
  if (!m) throw new Error(id);
  return m;
}

describe('the module list', () => {
  it('holds the five modules in order, each found by id and by table', () => {
    expect(MODULES.map((m) => m.id)).toEqual(['module1', 'module2', 'module3', 'module4', 'module5']);
    expect(MODULES.map((m) => m.table)).toEqual([
      'interventions_plomberie',
      'baremes_plomberie',
      'stocks_plomberie',
      'clients_plomberie',
      'caisse_plomberie',
    ]);
    for (const m of MODULES) {
      expect(trouverModuleParTable(m.table)).toBe(m);
      expect(m.champs.at(-1)).toMatchObject({
        cle: 'observations',
        type: 'textarea',
      });
      expect(m.champs.filter((c) => c.type === 'statut')).toHaveLength(1);
      expect(m.documents).toHaveLength(1);
      expect(m.exemples).toHaveLength(3);
      for (const cle of m.colonnes) expect(m.champs.map((c) => c.cle)).toContain(cle);
    }
    expect(trouverModuleParTable('comptes')).toBeUndefined();
  });
});

describe('indicators', () => {
  it.each([
    ['module1', ['740 000 FCFA', '285 000 FCFA', '2', '3']],
    ['module2', ['56 333 FCFA', '3', '3']],
    ['module3', ['173 100 FCFA', '1', '3']],
    ['module4', ['1', '3']],
    ['module5', ['155 000 FCFA', '92 000 FCFA', '63 000 FCFA', '3']],
  ])('%s reads its published figures with only the examples', (id, attendu) => {
    const m = module(id);
    expect(cartes(m, exemplesCalcules(m))).toEqual(attendu);
  });

  it('reads 0 on an empty list, never NaN', () => {
    for (const m of MODULES) for (const i of m.indicateurs) expect(i.formule([])).toBe(0);
  });

  it.each([
    [
      'module2',
      [
        { prix_unitaire: 3, cout_revient: 2 },
        { prix_unitaire: 4, cout_revient: 2 },
      ],
      0,
      2,
    ],
    ['module3', [{ stock_actuel: 5, seuil_alerte: 5, statut: 'Disponible' }], 1, 1],
    ['module3', [{ stock_actuel: 6, seuil_alerte: 5, statut: 'Rupture' }], 1, 1],
    ['module5', [{ montant_entree: 1000, montant_sortie: 4000 }], 2, -3000],
    ['module1', [{ montant_total: 900, statut: 'Annulée' }, { montant_total: 100 }], 0, 100],
  ])('%s case %#', (id, fiches, position, attendu) => {
    expect(module(id).indicateurs[position].formule(fiches)).toBe(attendu);
  });
});

describe('computed fields', () => {
  it.each([
    ['module1', { quantite: 1, prix_unitaire: 1000, montant_verse: 1500 }, { montant_total: 1000, reste_a_payer: 0 }],
    ['module1', { quantite: '', prix_unitaire: 'abc' }, { montant_total: 0, reste_a_payer: 0 }],
    ['module1', { quantite: -2, prix_unitaire: 1000 }, { montant_total: 0, reste_a_payer: 0 }],
    ['module2', { prix_unitaire: 100, cout_revient: 250 }, { marge_unitaire: 0 }],
    ['module3', { stock_actuel: 3 }, { valeur_stock: 0 }],
    ['module3', { stock_actuel: '4', prix_unitaire: 2500 }, { valeur_stock: 10000 }],
  ])('%s %j', (id, valeurs, attendu) => {
    expect(avecChampsCalcules(module(id), valeurs)).toMatchObject(attendu);
  });
});

describe('record codes and labels', () => {
  it('builds a code from the prefix, the year and the last four digits of the epoch milliseconds', () => {
    expect(codeAuto('INT', new Date(2026, 10, 20, 10, 0, 0, 0))).toBe(
      `INT-2026-${String(new Date(2026, 10, 20, 10, 0, 0, 0).getTime()).slice(-4)}`,
    );
    expect(module('module5').champs[0].auto?.()).toMatch(/^CAI-\d{4}-\d{4}$/);
  });

  it.each([
    ['module1', 'SPX-2026-001'],
    ['module2', "Pose Complète Salle d'Eau (WC + Lavabo + Colonne Douche + Siphon Sol)"],
    ['module3', 'Tubes PPR PN20 Eau Chaude/Froide Ø 25 mm (Barre de 4 m)'],
    ['module4', 'M. Désiré Okemba (Propriétaire Villa Djiri)'],
    ['module5', 'CAI-SPX-301'],
  ])('names the first example of %s', (id, attendu) => {
    expect(libelleFiche({ id: 'x', ...module(id).exemples?.[0] })).toBe(attendu);
  });

  it('falls back to the id', () => {
    expect(libelleFiche({ designation: '  ', id: 'abc' })).toBe('abc');
  });
});
