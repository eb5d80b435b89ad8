import { beforeAll, describe, expect, it } from 'vitest';
import {
  compteDeSession,
  comptePreselectionne,
  creerCompteProprietaire,
  filtrerSaisiePin,
  pinValide,
  pinAVider,
  verifierConnexion,
  type Compte,
} from './compte';
import { MESSAGES_ACCES } from './messages';

let proprietaire: Compte;
let revoque: Compte;

beforeAll(async () => {
  proprietaire = await creerCompteProprietaire('  Mamadou  ', '135790', '', new Date('2026-03-01T08:15:30.123Z'));
  revoque = {
    ...proprietaire,
    id: 'autre',
    identifiant: 'ancien',
    actif: false,
  };
});

describe('compte du propriétaire', () => {
  it('garde l’identifiant épuré, le rôle et seulement une empreinte du PIN', () => {
    expect(proprietaire).toMatchObject({
      identifiant: 'Mamadou',
      nom_affiche: 'Mamadou',
      nom_complet: 'Mamadou',
      role: 'proprietaire',
      actif: true,
      cree_le: '2026-03-01T08:15:30.123Z',
    });
    expect(proprietaire.sel_hex).toMatch(/^[0-9a-f]{32}$/);
    expect(proprietaire.pin_hash_hex).toMatch(/^[0-9a-f]{64}$/);
    expect(JSON.stringify(proprietaire)).not.toContain('135790');
    expect(proprietaire).not.toHaveProperty('mot_de_passe_hash_hex');
  });

  it('prend le nom du signataire comme nom complet quand il est donné', async () => {
    const compte = await creerCompteProprietaire('chef', '111111', ' Awa Diop ');
    expect(compte.nom_complet).toBe('Awa Diop');
  });
});

describe('saisie du PIN', () => {
  it.each([
    ['123456', true],
    ['12345', false],
    ['1234567', false],
    ['12a456', false],
    ['１２３４５６', false],
  ])('%s valide : %s', (pin, attendu) => expect(pinValide(pin)).toBe(attendu));

  it('ne garde que six chiffres', () => {
    expect(filtrerSaisiePin('12-a3 4٥5678')).toBe('123456');
  });
});

describe('connexion', () => {
  it.each([
    ['   ', '135790', MESSAGES_ACCES.identifiantVide, false],
    ['mamadou', '13579', MESSAGES_ACCES.pinConnexionInvalide, false],
    ['inconnu', '135790', MESSAGES_ACCES.identifiantIntrouvable, false],
    ['ANCIEN', '135790', MESSAGES_ACCES.compteRevoque, false],
    ['mamadou', '000000', MESSAGES_ACCES.pinIncorrect, true],
  ])('« %s » / %s refusé', async (identifiant, pin, message, viderPin) => {
    const resultat = await verifierConnexion([proprietaire, revoque], identifiant, pin);
    expect(resultat).toEqual({ ok: false, message });
    expect(pinAVider(resultat)).toBe(viderPin);
  });

  it('accepte l’identifiant en toutes casses avec le bon PIN', async () => {
    const resultat = await verifierConnexion([revoque, proprietaire], ' mAMADOU ', '135790');
    expect(resultat).toEqual({ ok: true, valeur: proprietaire });
  });

  it('refuse un compte sans empreinte comme un PIN faux', async () => {
    const sansEmpreinte = {
      ...proprietaire,
      pin_hash_hex: undefined,
    } as unknown as Compte;
    expect(await verifierConnexion([sansEmpreinte], 'mamadou', '135790')).toMatchObject({
      ok: false,
      message: MESSAGES_ACCES.pinIncorrect,
    });
  });
});

describe('comptes au démarrage', () => {
  it('reconnaît la session d’un compte actif seulement', () => {
    expect(compteDeSession([revoque, proprietaire], proprietaire.id)).toBe(proprietaire);
    expect(compteDeSession([revoque, proprietaire], 'autre')).toBeUndefined();
    expect(compteDeSession([proprietaire], null)).toBeUndefined();
  });

  it('présélectionne le premier compte actif, sinon le premier', () => {
    expect(comptePreselectionne([revoque, proprietaire])).toBe(proprietaire);
    expect(comptePreselectionne([revoque])).toBe(revoque);
  });
});
