import { describe, expect, it } from 'vitest';
import { PERSONNES_EXEMPLES } from '../engine/definitions/listes-communes';
import { trouverChamp, trouverModuleParId } from '../engine/definitions/modules';
import { RAPPORTS } from './definitions';
import { exemplesDe, ficheDe, LE_14_DECEMBRE_2026 as JOUR } from './essai-rapports';
import { calculerRapport } from './moteur';
import type { Periode } from './periode';

const rapport = (id: string) => {
  const d = RAPPORTS.find((r) => r.id === id);
  if (!d) throw new Error(id);
  return d;
};
const DOUZE: Periode = { genre: 'douzeMois' };
const ligne = (r: ReturnType<typeof calculerRapport>, libelle: string) => r.lignes.find((l) => l.libelle === libelle);

describe('report declarations', () => {
  it('name a real module and real fields of it', () => {
    for (const d of RAPPORTS) {
      const module = trouverModuleParId(d.module);
      expect(module, d.id).toBeDefined();
      const champs = [
        d.champDate,
        d.groupe.par === 'mois' ? undefined : d.groupe.champ,
        ...d.colonnes.map((c) => (c.valeur ? undefined : c.champ)),
      ].filter((c): c is string => c !== undefined);
      for (const cle of champs) expect(module && trouverChamp(module, cle), `${d.id} ${cle}`).toBeDefined();
    }
  });
});

describe('cash book by month (examples: three operations on 28 and 29/11/2026)', () => {
  it('shows every month of the last twelve, zeros included, with the running balance', () => {
    const r = calculerRapport(rapport('tresorerie'), exemplesDe('module5'), DOUZE, JOUR);
    expect(r.lignes.map((l) => l.libelle)).toEqual([
      'Janvier 2026',
      'Février 2026',
      'Mars 2026',
      'Avril 2026',
      'Mai 2026',
      'Juin 2026',
      'Juillet 2026',
      'Août 2026',
      'Septembre 2026',
      'Octobre 2026',
      'Novembre 2026',
      'Décembre 2026',
    ]);
    // Entrées 155 000; sorties 58 000 + 34 000 = 92 000; net 63 000.
    expect(ligne(r, 'Octobre 2026')?.valeurs).toEqual([0, 0, 0, 0]);
    expect(ligne(r, 'Novembre 2026')?.valeurs).toEqual([155000, 92000, 63000, 63000]);
    expect(ligne(r, 'Décembre 2026')?.valeurs).toEqual([0, 0, 0, 63000]);
    expect(r.entetes.map((e) => e.libelle)).toEqual(['Entrées', 'Sorties', 'Solde', 'Solde cumulé']);
    expect(r.totaux).toEqual([155000, 92000, 63000, null]);
    expect(ligne(r, 'Novembre 2026')?.ouverture).toEqual({ module: 'module5', recherche: '11/2026' });
  });

  it('starts the running balance from the operations before the period, and leaves training out', () => {
    const fiches = [
      ...exemplesDe('module5'),
      ficheDe('module5', { date_operation: '03/05/2025', montant_entree: 10000, montant_sortie: 2500 }),
      ficheDe('module5', { date_operation: '04/12/2026', montant_entree: 999999, est_formation: true }),
      ficheDe('module5', { date_operation: 'pas une date', montant_entree: 777 }),
    ];
    const r = calculerRapport(rapport('tresorerie'), fiches, { genre: 'mois' }, JOUR);
    // Before December 2026: 10 000 − 2 500 (2025) + 63 000 (November) = 70 500; December is empty.
    expect(r.lignes).toHaveLength(1);
    expect(r.lignes[0]).toMatchObject({ libelle: 'Décembre 2026', valeurs: [0, 0, 0, 70500] });
    expect(r.ouvertureTotaux.recherche).toBe('12/2026');
  });

  it('covers January to December of a chosen year', () => {
    const r = calculerRapport(rapport('tresorerie'), exemplesDe('module5'), { genre: 'annee', annee: 2025 }, JOUR);
    expect(r.lignes.map((l) => l.libelle)).toHaveLength(12);
    expect(r.lignes[0].libelle).toBe('Janvier 2025');
    expect(r.totaux).toEqual([0, 0, 0, null]);
    expect(r.ouvertureTotaux.recherche).toBe('/2025');
  });
});

describe('job sites', () => {
  it('turnover of November 2026: invoiced, paid and due, computed fields recomputed', () => {
    // Totals 520 000 + 185 000 + 35 000; paid 300 000 + 120 000 + 35 000; due 220 000 + 65 000 + 0.
    const fiches = exemplesDe('module1').map((f) => ({ ...f, montant_total: 1, reste_a_payer: 1 }));
    const r = calculerRapport(rapport('chiffre-affaires'), fiches, DOUZE, JOUR);
    expect(ligne(r, 'Novembre 2026')?.valeurs).toEqual([740000, 455000, 285000]);
    expect(r.totaux).toEqual([740000, 455000, 285000]);
  });

  it('clients owing money, one row per client, largest first', () => {
    const villa = `${PERSONNES_EXEMPLES.proprietaireVilla} (Villa R+1 — Djiri)`;
    const autre = ficheDe('module1', {
      nom_client: 'Résidence Les Palmiers (Toiture terrasse)',
      quantite: 2,
      prix_unitaire: 100000,
      montant_verse: 0,
    });
    const r = calculerRapport(rapport('reste-a-encaisser'), [...exemplesDe('module1'), autre], DOUZE, JOUR);
    // Palmiers: 65 000 + 200 000 over two job sites; the villa 220 000; the restaurant owes nothing.
    expect(r.lignes.map((l) => [l.libelle, ...l.valeurs])).toEqual([
      ['Résidence Les Palmiers (Toiture terrasse)', 265000, 2],
      [villa, 220000, 1],
    ]);
    expect(r.totaux).toEqual([485000, 3]);
    expect(r.lignes[1].ouverture).toEqual({ module: 'module1', recherche: villa });
  });

  it('counts every status, those without a job site too, and opens the list on the status', () => {
    const r = calculerRapport(rapport('chantiers-statut'), exemplesDe('module1'), DOUZE, JOUR);
    expect(r.lignes.map((l) => [l.libelle, l.valeurs[0]])).toEqual([
      ['Devis validé / Tranchées', 0],
      ['Pose tuyauterie en cours', 1],
      ['Pose sanitaires & test pression', 1],
      ['Testé étanche, Livré & Soldé', 1],
    ]);
    expect(r.lignes[1].ouverture).toEqual({
      module: 'module1',
      recherche: '',
      filtreStatut: 'Pose tuyauterie en cours',
    });
  });
});

describe('stock alerts', () => {
  it('lists articles at or below their threshold with the quantity that brings them back above it', () => {
    const pile = ficheDe('module3', { designation: 'Coudes PVC Ø 40', stock_actuel: 5, seuil_alerte: 5 });
    const r = calculerRapport(rapport('stock-alerte'), [...exemplesDe('module3'), pile], DOUZE, JOUR);
    // Vannes: 4 in stock, threshold 8 → 5 to order; coudes: 5 at threshold 5 → 1.
    expect(r.lignes.map((l) => [l.libelle, ...l.valeurs])).toEqual([
      ["Vannes d'Arrêt Quart de Tour Laiton Ø 20/27 + Flexibles Inox", 4, 8, 5],
      ['Coudes PVC Ø 40', 5, 5, 1],
    ]);
    expect(r.totaux).toBeUndefined();
  });
});
