import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions/modules';
import type { FieldDefinition } from '../definitions/types';
import { ajusterTitre, TITRE_ENTETE } from './ajustement-titre';
import {
  apparierMobile,
  compatibleDemiColonne,
  enteteCourt,
  hintChamp,
  libelleCourt,
  placeholderChamp,
  presentationChamp,
} from './libelles';
import { estMontantColonneEtroite, estMontantFormulaire, estMontantListe } from './montants';
import { capitaliser, largeurEm } from './texte';

const FORMULAIRE: Record<string, string[]> = {
  module1: [
    'N° devis / facture',
    'Date début',
    'Date mise en eau',
    'Client / Propriétaire',
    'Type travaux',
    'Réseau / Matériau',
    'Nb lots / pièces',
    'Montant forfait / lot (FCFA)',
    'Total facture (FCFA)',
    'Avance encaissée (FCFA)',
    'Solde à percevoir (FCFA)',
    'Paiement',
    'Avancement',
    'Test pression',
  ],
  module2: [
    'Code barème',
    'Prestation sanitaire /',
    'Domaine',
    'Coût colle (FCFA)',
    'Tarif client facturé (FCFA)',
    'Marge nette artisan',
    'Unité facturation',
    'Statut barème',
    'Conditions & garantie',
  ],
  module3: [
    'Code matériel',
    'Tuyau / Raccord /',
    'Famille',
    'Quantité / Barres',
    'Seuil alerte',
    'Prix achat unitaire (FCFA)',
    'Valeur stock',
    'Disponibilité',
    'Diamètre',
  ],
  module4: [
    'Code fiche',
    'Nom / Raison sociale',
    'Rôle',
    'Téléphone / WhatsApp',
    'Quartier / Chantier',
    'Réseau / Spécialité',
    'Relation',
    'Entretiens prévus &',
  ],
  module5: [
    'N° pièce caisse',
    'Date opération',
    'Type opération',
    'Motif & chantier',
    'Mode paiement',
    'Entrée caisse (FCFA)',
    'Sortie / Dépense (FCFA)',
    'Validation',
    'Réf. reçu / chantier',
  ],
};

const champ = (libelle: string, extra: Partial<FieldDefinition> = {}): FieldDefinition => ({
  cle: 'x',
  libelle,
  ...extra,
});

describe('short labels', () => {
  it.each(MODULES.map((m) => [m.id, m] as const))('every form label of %s', (id, module) => {
    expect(module.champs.map((c) => libelleCourt(c))).toEqual(FORMULAIRE[id]);
  });

  it('takes the organisation currency', () => {
    expect(libelleCourt(MODULES[0].champs[8], 'CDF')).toBe('Total facture (CDF)');
    expect(libelleCourt(champ('Loyer (XAF)', { type: 'montant' }), 'CDF')).toBe('Loyer (CDF)');
  });

  it.each([
    ['Numéro de la facture', 'N° facture'],
    ["Numéro d'ordre", 'N° ordre'],
    ['numero du  dossier', 'N° dossier'],
    ["Date d'expiration de l'assurance", 'Fin assurance'],
    ['Date prévue de livraison', 'Date livraison'],
    ['Montant restant à payer', 'Reste à payer'],
    ['Montant des frais', 'Frais'],
    ['Nombre total de places', 'Nb places'],
    ['Quantité totale livrée', 'Qté livrée'],
    ["Référence d'achat", 'Réf. achat'],
    ['Valeur calculée', 'Valeur'],
    ['Valeur calculé', 'Valeur calculé'],
    ['Zone concernée (Nord)', 'Zone'],
    ['Surface actuellement louée', 'Surface louée'],
    ['Prime (EUR) versée', 'Prime versée'],
    ['Nom du responsable de la maintenance des pompes', 'Nom du responsable de'.replace(/ de$/, '')],
    ['', 'X'],
  ])('%j gives %j', (libelle, attendu) => {
    expect(libelleCourt(champ(libelle))).toBe(attendu);
  });
});

describe('money-like fields', () => {
  const cas: Array<[FieldDefinition, boolean, boolean, boolean]> = [
    [{ cle: 'prix', libelle: 'Prix', type: 'montant' }, true, true, true],
    [{ cle: 'valeur_stock', libelle: 'Valeur stock', type: 'calcule' }, true, false, false],
    [{ cle: 'marge_unitaire', libelle: 'Marge', type: 'calcule' }, false, false, false],
    [{ cle: 'solde_moyenne', libelle: 'Solde', type: 'calcule' }, false, false, false],
    [{ cle: 'taux', libelle: 'Taux (XOF)', type: 'calcule' }, false, false, true],
    [{ cle: 'total_pct', libelle: 'Total', type: 'calcule' }, true, false, false],
    [{ cle: 'montant', libelle: 'Montant', type: 'entier' }, false, false, false],
  ];
  it.each(cas)('%j: list %s, narrow %s, form %s', (c, liste, etroite, formulaire) => {
    expect([estMontantListe(c), estMontantColonneEtroite(c), estMontantFormulaire(c)]).toEqual([
      liste,
      etroite,
      formulaire,
    ]);
  });
});

describe('placeholders, hints and tooltips', () => {
  it.each([
    [champ('Prix', { type: 'montant' }), 'Ex. 25 000', 'Chiffres uniquement (espaces auto)'],
    [champ('Quantité', { type: 'entier' }), 'Ex. 1', 'Renseigner : quantité'],
    [champ('Taux', { type: 'decimal' }), 'Ex. 10,5', 'Renseigner : taux'],
    [
      { cle: 'telephone', libelle: 'Téléphone / WhatsApp' },
      'Ex. +242 06 612 34 56',
      'Renseigner : téléphone / whatsapp',
    ],
    [champ('Notes', { type: 'textarea' }), 'Précisions ou notes (facultatif)', 'Notes facultatives'],
    [champ('Statut', { type: 'statut' }), 'Saisir statut', 'Choisir une option'],
    [champ('Total', { type: 'calcule' }), 'Saisir total', 'Calcul automatique en temps réel'],
    [champ('Code (auto)'), 'Saisir code', 'Renseigner : code'],
    [champ('Poids (en kg) (FCFA)'), 'Saisir poids', 'En kg'],
  ])('%j', (c, placeholder, hint) => {
    expect([placeholderChamp(c), hintChamp(c)]).toEqual([placeholder, hint]);
  });

  it('joins the full label and the hint in the tooltip', () => {
    expect(presentationChamp(MODULES[0].champs[7])).toMatchObject({
      label: 'Montant forfait / lot (FCFA)',
      labelComplet: 'Montant forfait / lot',
      tooltip: 'Montant forfait / lot — Chiffres uniquement (espaces auto)',
    });
  });
});

describe('widths and phone pairing', () => {
  it.each([
    ['Mil', 0.92 + 0.32 + 0.32],
    ['Éa-', 0.68 + 0.56 + 0.42],
    ['mw @', 0.78 + 0.78 + 0.32 + 0.92],
    ['', 0],
  ])('%j is %f em', (texte, attendu) => {
    expect(largeurEm(texte)).toBeCloseTo(attendu, 10);
  });

  it('pairs consecutive compatible fields of module 5', () => {
    const m5 = MODULES[4];
    // "Motif & chantier *" is wider than 8.6 em; amounts with their currency too.
    expect(m5.champs.map((c) => compatibleDemiColonne(c))).toEqual([
      true,
      true,
      false,
      false,
      true,
      false,
      false,
      true,
      false,
    ]);
    expect(apparierMobile(m5.champs)).toEqual(['half', 'half', 'full', 'full', 'full', 'full', 'full', 'full', 'full']);
  });

  it.each([
    [champ('Âge', { type: 'entier' }), champ('Date', { type: 'date' }), ['half', 'half']],
    [champ('Âge', { type: 'entier' }), champ('Notes', { type: 'textarea' }), ['full', 'full']],
    [champ('Code', { court: true }), champ('Ville'), ['full', 'full']],
    [champ('Code', { court: true }), champ('Choix', { type: 'select', options: ['Oui', 'Non'] }), ['half', 'half']],
  ])('pairs %j with %j', (a, b, attendu) => {
    expect(apparierMobile([a, b])).toEqual(attendu);
  });
});

describe('narrow column headers', () => {
  it.each([
    ['N° devis / facture', 'Réf.'],
    ['Date début', 'Date'],
    ['Total facture', 'Total facture'],
    ['Prestation sanitaire / Réseau', 'Prestation'],
    ['Coût colle, téflon, joints & aide', 'Coût'],
    ['Tuyau / Raccord / Robinet', 'Tuyau'],
    ['Prix achat unitaire', 'Prix'],
    ['Nom / Raison sociale', 'Nom / Raison'],
    ['Numéro de série', 'Réf.'],
    ['Catégorie (interne)', 'Cat.'],
    ['Reste à verser au bailleur', 'Arriéré'],
    ['Montant réellement versé', 'Versé'],
    ['Montant payé', 'Montant'],
    ['Immatriculation', 'Véhicule'],
    ['Abracadabrantesque', 'Abracadabran'],
  ])('%j gives %j', (libelle, attendu) => {
    expect(enteteCourt(libelle)).toBe(attendu);
  });
});

describe('text helpers', () => {
  it('capitalises after trimming', () => {
    expect(capitaliser('  élan vital ')).toBe('Élan vital');
  });

  it('shrinks a title first by size, then by spacing, then to the minimum', () => {
    // A text 10 px wide per px of size, narrowed by spacing: fits only at the minimum.
    const mesure = (s: { taillePx: number; espacementEm: number }) => s.taillePx * (10 + 20 * s.espacementEm);
    expect(ajusterTitre(500, mesure, TITRE_ENTETE)).toEqual({ taillePx: 16.5, espacementEm: 0 });
    expect(ajusterTitre(112, mesure, TITRE_ENTETE)).toEqual({ taillePx: 11.2, espacementEm: 0 });
    expect(ajusterTitre(102, mesure, TITRE_ENTETE)).toEqual({ taillePx: 10.9, espacementEm: -0.04 });
    expect(ajusterTitre(104, mesure, TITRE_ENTETE)).toEqual({ taillePx: 11.2, espacementEm: -0.035 });
    expect(ajusterTitre(10, mesure, TITRE_ENTETE)).toEqual({ taillePx: 16.5, espacementEm: 0 });
    expect(ajusterTitre(50, mesure, TITRE_ENTETE)).toEqual({ taillePx: 10, espacementEm: -0.04 });
  });

  it('finds, with a handful of measures, the first style tried in turn that fits', () => {
    const mesure = (s: { taillePx: number; espacementEm: number }) => s.taillePx * (10 + 20 * s.espacementEm);
    // Every style from the widest to the narrowest, as shrinking one step at a time visits them.
    const suite = [16.5, 16.1, 15.7, 15.3, 14.9, 14.5, 14.1, 13.7, 13.3, 12.9, 12.5, 12.1, 11.7, 11.3, 11.2]
      .map((taillePx) => ({ taillePx, espacementEm: 0 }))
      .concat(
        [-0.005, -0.01, -0.015, -0.02, -0.025, -0.03, -0.035, -0.04].map((e) => ({ taillePx: 11.2, espacementEm: e })),
      )
      .concat([10.9, 10.6, 10.3, 10].map((taillePx) => ({ taillePx, espacementEm: -0.04 })));
    for (let largeur = 40; largeur <= 170; largeur += 1) {
      let mesures = 0;
      const style = ajusterTitre(largeur, (s) => ((mesures += 1), mesure(s)), TITRE_ENTETE);
      const attendu = suite.find((s) => mesure(s) - largeur <= 0.5) ?? suite.at(-1);
      expect(style).toEqual(attendu);
      expect(mesures).toBeLessThanOrEqual(5);
    }
  });
});
