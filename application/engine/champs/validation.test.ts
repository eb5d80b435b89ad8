import { describe, expect, it } from 'vitest';
import { MODULES } from '../definitions/modules';
import type { FieldDefinition, ModuleDefinition } from '../definitions/types';
import { choisirPays, libelleOptionPays, PAYS, prefixeTelephone, trouverPays } from './pays';
import { validerCreationRapide, validerFiche } from './validation';
import { valeurParDefaut, valeursParDefaut } from './valeurs';

const MODULE: ModuleDefinition = {
  ...MODULES[0],
  champs: [
    { cle: 'nom', libelle: 'Nom', obligatoire: true },
    { cle: 'date', libelle: 'Date début', type: 'date', obligatoire: true },
    { cle: 'prix', libelle: 'Prix', type: 'montant' },
    { cle: 'nb', libelle: 'Nombre', type: 'entier', obligatoire: true },
    { cle: 'cache', libelle: 'Caché', obligatoire: true, afficheSi: (v) => v.nom === 'montrer' },
  ],
};

describe('form validation', () => {
  it.each([
    [{ nom: 'A', date: '01/01/2026', prix: '', nb: 0 }, {}],
    [
      { nom: '  ', date: '', prix: -300, nb: -1 },
      {
        nom: 'Le champ « Nom » est obligatoire.',
        date: 'Le champ « Date début » est obligatoire.',
        prix: 'Le champ « Prix » ne peut pas être négatif.',
        nb: 'Le champ « Nombre » ne peut pas être négatif.',
      },
    ],
    [{ nom: 'A', date: '31/02/2026', nb: 1 }, { date: "La date 31/02/2026 n'existe pas dans le calendrier." }],
    [{ nom: 'montrer', date: '01/01/2026', nb: 1 }, { cache: 'Le champ « Caché » est obligatoire.' }],
  ])('%j', (valeurs, attendu) => {
    expect(validerFiche(MODULE, valeurs)).toEqual(attendu);
  });

  it('quick-create stops at the first error and prefixes date messages', () => {
    expect(validerCreationRapide(MODULE.champs, { nom: 'A', date: '1/2/2026', nb: -5 })).toBe(
      'Date début : Format attendu : JJ/MM/AAAA (ex. 20/11/2026).',
    );
    expect(validerCreationRapide(MODULE.champs, { nom: '', date: '1/2/2026' })).toBe(
      'Le champ « Nom » est obligatoire.',
    );
    expect(validerCreationRapide(MODULE.champs, { nom: 'A', date: '01/02/2026', nb: -5 })).toBeUndefined();
  });
});

describe('defaults of a new record', () => {
  const maintenant = new Date(2026, 10, 20, 9, 30);
  it.each([
    [{ cle: 'a', libelle: 'A', type: 'date' }, '20/11/2026'],
    [{ cle: 'a', libelle: 'A', type: 'statut', options: ['Ouvert', 'Clos'] }, 'Ouvert'],
    [{ cle: 'a', libelle: 'A', type: 'select', options: [] }, ''],
    [{ cle: 'a', libelle: 'A', type: 'booleen' }, true],
    [{ cle: 'a', libelle: 'A', type: 'montant' }, ''],
    [{ cle: 'a', libelle: 'A', type: 'date', auto: () => 'auto' }, 'auto'],
  ] as Array<[FieldDefinition, unknown]>)('%j', (champ, attendu) => {
    expect(valeurParDefaut(champ, maintenant)).toBe(attendu);
  });

  it('fills every field of module 1, computed ones included', () => {
    const valeurs = valeursParDefaut(MODULES[0]);
    expect(Object.keys(valeurs)).toEqual(MODULES[0].champs.map((c) => c.cle));
    expect(valeurs).toMatchObject({ quantite: '', montant_total: 0, reste_a_payer: 0, mode_paiement: 'Espèces' });
    expect(valeurs.numero_chantier).toMatch(/^INT-\d{4}-\d{4}$/);
  });
});

describe('countries', () => {
  it('lists 13 countries and falls back to the Republic of the Congo', () => {
    expect(PAYS).toHaveLength(13);
    expect(trouverPays('ZZ').nom).toBe('République du Congo');
    expect(trouverPays(undefined).code).toBe('CG');
    expect(libelleOptionPays(trouverPays('SN'))).toBe('Sénégal (+221 — FCFA)');
    expect(prefixeTelephone('CD')).toBe('+243 ');
  });

  it.each([
    ['SN', { paysCode: 'SN', devise: 'FCFA', mentionsDroite: 'Sénégal\nDevise : FCFA (XOF)' }],
    ['CD', { paysCode: 'CD', devise: 'CDF', mentionsDroite: 'République démocratique du Congo\nDevise : CDF (CDF)' }],
    ['??', { paysCode: 'CG', devise: 'FCFA', mentionsDroite: 'République du Congo\nDevise : FCFA (XAF)' }],
  ])('choosing %s', (code, attendu) => {
    expect(choisirPays(code)).toEqual(attendu);
  });
});
