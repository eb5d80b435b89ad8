import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions/modules';
import type { FieldDefinition } from '../definitions/types';
import { miseEnPageFormulaire, pourcentagesLigne } from './grille';
import { profilChamp } from './profils';

// Rows separated by "/", each field as key:percent.
const GRILLES: Record<string, string> = {
  module1:
    'numero_chantier:20 date_intervention:20 date_fin_prevue:20 nom_client:40 / type_intervention:34 reseau_materiau:33 quantite:11 prix_unitaire:22 / montant_total:34 montant_verse:33 reste_a_payer:33 / mode_paiement:50 statut:50 / observations:100',
  module2:
    'code_tarif:22 designation:45 categorie:33 / cout_revient:34 prix_unitaire:33 marge_unitaire:33 / unite_mesure:50 statut:50 / observations:100',
  module3:
    'code_article:20 designation:40 categorie:30 stock_actuel:10 / seuil_alerte:14 prix_unitaire:29 valeur_stock:29 statut:28 / observations:100',
  module4:
    'code_contact:22 nom_complet:45 categorie_contact:33 / telephone:22 quartier_adresse:34 installation_info:22 statut:22 / observations:100',
  module5:
    'numero_piece:29 date_operation:28 type_operation:43 / libelle_operation:50 mode_paiement:25 montant_entree:25 / montant_sortie:50 statut:50 / observations:100',
};

function decrire(champs: readonly FieldDefinition[]): string {
  const placements = miseEnPageFormulaire(champs);
  const lignes: string[][] = [];
  for (const p of placements) (lignes[p.ligne - 1] ??= []).push(`${p.cle}:${p.pourcentage}`);
  return lignes.map((l) => l.join(' ')).join(' / ');
}

describe('form layout', () => {
  it.each(MODULES.map((m) => [m.id, m.champs] as const))('lays out %s as published', (id, champs) => {
    expect(decrire(champs)).toBe(GRILLES[id]);
  });

  const c = (cle: string, extra: Partial<FieldDefinition> = {}): FieldDefinition => ({ cle, libelle: cle, ...extra });
  it.each([
    [c('notes_long'), 'pleine_largeur'],
    [c('note'), 'compact'],
    [c('nb_places_libres'), 'compact'],
    [c('x', { libelle: "Tranche d'age" }), 'compact'],
    [c('x', { libelle: 'Âge' }), 'genereux'],
    [c('kilometrage', { type: 'entier' }), 'modere'],
    [c('loyer', { type: 'decimal' }), 'genereux'],
    [c('reference'), 'modere'],
    [c('codex'), 'modere'],
    [c('ville_depart', { type: 'select', options: ['A'] }), 'modere'],
    [c('lieu', { type: 'select', options: ['A'] }), 'genereux'],
    [c('email_contact'), 'etendu'],
    [c('x', { libelle: 'Nom  complet du garant' }), 'etendu'],
    [c('adresse_postale'), 'genereux'],
    [c('x', { libelle: 'Téléphone' }), 'modere'],
    [c('x', { court: true }), 'modere'],
    [c('x'), 'genereux'],
  ])('gives %j the profile %s', (champ, profil) => {
    expect(profilChamp(champ).profil).toBe(profil);
  });

  it.each([
    [
      [c('adresse_a'), c('adresse_b'), c('adresse_c'), c('statut', { type: 'statut' })],
      'adresse_a:28 adresse_b:27 adresse_c:27 statut:18',
    ],
    [
      [c('designation'), c('intitule'), c('debut', { type: 'date' }), c('statut', { type: 'statut' })],
      'designation:50 intitule:50 / debut:50 statut:50',
    ],
    [[c('observations'), c('statut', { type: 'statut' })], 'observations:100 / statut:100'],
  ])('balances a lone small field: %#', (champs, attendu) => {
    expect(decrire(champs)).toBe(attendu);
  });
});

describe('row percentages', () => {
  it.each([
    [[100], [100]],
    [[30], [100]],
    [
      [40, 40, 20],
      [40, 40, 20],
    ],
    [
      [30, 30, 10, 20],
      [34, 33, 11, 22],
    ],
    [
      [20, 20, 30],
      [29, 28, 43],
    ],
    [
      [10, 20, 20, 20],
      [14, 29, 29, 28],
    ],
    [
      [40, 40, 40],
      [34, 33, 33],
    ],
    [
      [10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
      [10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10],
    ],
    [
      [10, 100, 10],
      [10, 80, 10],
    ],
  ])('%j gives %j', (poids, attendu) => {
    expect(pourcentagesLigne(poids)).toEqual(attendu);
  });
});
